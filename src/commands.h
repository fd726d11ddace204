// SPDX-License-Identifier: MIT
#pragma once

// The commands that need no display (--help, --version, --report, --status and a mistyped
// option), answered before QApplication exists. The `orvane` executable loads them from
// liborvane-commands.so, which needs Qt Core alone; the program proper answers them too,
// for command lines the executable leaves to it.

// The exit status, or -1 when the program is to start.
int AnswerEarlyCommand(int argc, char* argv[]);
