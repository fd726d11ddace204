// SPDX-License-Identifier: MIT
#include "mainwin/mainwinlog.h"

// Defines the category that mainwinlog.h declares; any other file reaches it through that header.
Q_LOGGING_CATEGORY(lcMainWin, "orvane.mainwin", QtWarningMsg)
