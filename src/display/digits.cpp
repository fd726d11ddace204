// SPDX-License-Identifier: MIT
#include "display/digits.h"

#include <array>

namespace {

std::array<QString, 3> RowTexts;
std::function<void(int)> RowListener;

} // namespace

void ShowDigits(const QString& text, qint16 row)
{
    // A row outside 0 to 2 is dropped, neither kept nor told.
    if (row < 0 || row > 2)
        return;
    RowTexts[static_cast<size_t>(row)] = text;
    if (RowListener)
        RowListener(row);
}

QString DigitRowText(int row)
{
    return row >= 0 && row <= 2 ? RowTexts[static_cast<size_t>(row)] : QString();
}

void SetDigitRowListener(std::function<void(int row)> listener)
{
    RowListener = std::move(listener);
}

void ResetDigitRows()
{
    // The listener is not called, so the shown pictures stay until the next ShowDigits.
    RowTexts = {};
}
