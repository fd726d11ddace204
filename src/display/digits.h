// SPDX-License-Identifier: MIT
#pragma once

// The three digit rows (0 session, 1 day, 2 month). ShowDigits keeps each row's text,
// so the rows follow the counters while the main window is hidden; the digit display
// widget shows what is kept here.

#include <QString>

#include <functional>

// Puts a FormatHms text into one row.
void ShowDigits(const QString& text, qint16 row);
// The row's current text, as last given to ShowDigits; empty before the first call.
QString DigitRowText(int row);
// Called after each ShowDigits with the row that changed; the digit display sets it.
void SetDigitRowListener(std::function<void(int row)> listener);
void ResetDigitRows();
