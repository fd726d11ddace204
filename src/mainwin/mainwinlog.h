// SPDX-License-Identifier: MIT
#pragma once

// Logging of the main window and the program's start and end: orvane.mainwin, whose
// information messages are off unless QT_LOGGING_RULES switches them on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMainWin)
