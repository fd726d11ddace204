// SPDX-License-Identifier: MIT
#pragma once

// The limit warnings, of time and of data: modeless, topmost, at most one of each.

class QString;

// The data warnings come after the time ones, in Counter's order too.
enum class Warning { Session, Day, Month, DataSession, DataDay, DataMonth };
constexpr int WarningCount = 6;

class frmWarning;

// Opens the warning, or brings the open one forward; returns at once.
void OpenWarning(Warning which);
// The open window of that warning, or null.
frmWarning* OpenWarningWindow(Warning which);
// The warning's own sentence, e.g. "You have reached your maximum connect time for today!",
// "You have reached your data limit for today!".
QString WarningText(Warning which);
// Destroys every open warning at once.
void ResetWarnings();
