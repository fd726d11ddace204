// SPDX-License-Identifier: MIT
#pragma once

// What every window test starts from: the model's start (model_fixture.h), and the windows'
// globals back at their start values too.

#include "dialogs/disconnectcountdown.h"
#include "dialogs/warnings.h"
#include "display/digits.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "mainwin/tray.h"
#include "support/model_fixture.h"

inline void ResetAllGlobals()
{
    ResetModelGlobals();
    ResetTitleGlobals();
    ResetDigitRows();
    ResetMenuBarGlobals();
    ResetTrayGlobals();
    ResetMainWindowGlobals();
    ResetWarnings();
    ResetDisconnectCountdown();
}
