// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// `orvane --status [--json | --format F] [--check | --follow [--once]]`: prints the running
// copy's live counters, or the saved ones when no copy runs; returns the exit status.
// `arguments` are those after --status.
int RunStatus(const QStringList& arguments);
