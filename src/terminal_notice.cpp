// SPDX-License-Identifier: MIT
// The commands without a display (liborvane-commands.so) link this in place of the
// platform's message box: a problem they meet (a file that cannot be read) is told on
// standard error, where their user looks, and no window library is loaded for a box that
// could never open in a terminal.

#include "platform/platform.h"

#include <cstdio>

namespace platform {

void ShowNotice(const QString& text, const QString& title)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

} // namespace platform
