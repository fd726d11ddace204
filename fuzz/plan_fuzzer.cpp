// SPDX-License-Identifier: MIT
// Orvane.plan may hold anything: a hand-edit, another program's file, junk. Its reader must
// stay inside the bytes, keep only shares from 1 to 99 and counts that are not negative, and
// what it read must write back to text that reads the same.

#include "plan/planformat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A mark never read keeps its defaults; one read has a period, counts and a share.
void CheckMark(const ThresholdMark& mark)
{
    if (mark.fired.isEmpty()) {
        if (!(mark == ThresholdMark{}))
            std::abort();
        return;
    }
    if (mark.period.isEmpty() || mark.limit < 0 || mark.seen < 0)
        std::abort();
    for (qsizetype at = 0; at < mark.fired.size(); ++at) {
        if (mark.fired[at] < 1 || mark.fired[at] > 99 || (at > 0 && mark.fired[at] <= mark.fired[at - 1]))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Not copied: an over-read runs off the fuzzer's own buffer and is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PlanState first;
    if (!ParsePlanState(bytes, first))
        return 0;
    for (const auto& marks : first.marks) {
        for (const ThresholdMark& mark : marks)
            CheckMark(mark);
    }
    PlanState second;
    if (!ParsePlanState(FormatPlanState(first), second) || !(second == first))
        std::abort();
    return 0;
}
