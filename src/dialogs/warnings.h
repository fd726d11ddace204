#pragma once

// The three limit warnings: modeless, topmost, at most one of each.

class QString;

enum class Warning { Session, Day, Month };

class frmWarning;

// Opens the warning, or brings the open one forward; returns at once.
void OpenWarning(Warning which);
// The open window of that warning, or null.
frmWarning* OpenWarningWindow(Warning which);
// The warning's own sentence, e.g. "You have reached your maximum connect time for today!".
QString WarningText(Warning which);
// Destroys every open warning at once.
void ResetWarnings();
