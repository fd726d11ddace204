// SPDX-License-Identifier: MIT
#include "dialogs/warnings.h"

#include "dialogs/frmWarning.h"
#include "platform/platform_ui.h"

#include <QPointer>

namespace {

// One slot per Warning, in enum order; the QPointer empties itself when its window is destroyed on
// closing.
QPointer<frmWarning> OpenWindows[WarningCount];

QPointer<frmWarning>& Slot(Warning which)
{
    return OpenWindows[static_cast<int>(which)];
}

} // namespace

void OpenWarning(Warning which)
{
    QPointer<frmWarning>& slot = Slot(which);
    if (!slot) {
        // No window is open for this warning, so a new one is made; an open one is reused.
        slot = new frmWarning(which);
        platform::SetTopmost(slot, true);
    }
    slot->Announce();
}

frmWarning* OpenWarningWindow(Warning which)
{
    return Slot(which);
}

void ResetWarnings()
{
    // Empty slots delete a null pointer, which does nothing.
    for (QPointer<frmWarning>& window : OpenWindows)
        delete window.data();
}
