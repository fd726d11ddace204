// SPDX-License-Identifier: MIT
#pragma once

// Where the running copy answers status requests: a socket beside the single-copy lock, in
// the user's private runtime folder, so that only this user can reach it.

#include <QString>

// "<runtime folder>/orvane-<uid>.status", or empty when there is no private runtime folder.
QString StatusSocketPath();
