// SPDX-License-Identifier: MIT
#include "core/counterview.h"

namespace {

// Before the main window exists (a start-up that ends early) and in tools that run the
// core alone, nobody is watching.
class NoView final : public CounterView {
public:
    void CounterChanged(Counter, qint32) override {}
    void TitleChanged() override {}
    void LimitReached(Counter) override {}
    void EarlyWarning(Counter, int) override {}
    void ConnectionStarted() override {}
    void ConnectionEnded(qint32) override {}
    void ShowLogViewer(bool) override {}
};

NoView Nobody;
CounterView* Current = &Nobody;

} // namespace

CounterView& View()
{
    return *Current;
}

void SetView(CounterView* view)
{
    Current = view != nullptr ? view : &Nobody;
}
