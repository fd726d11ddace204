#pragma once

// The three limit warnings: modeless, topmost, at most one of each.

enum class Warning { Session, Day, Month };

void OpenWarning(Warning which);
