#pragma once

// Where the running copy answers status requests: a socket beside the single-copy lock, in
// the user's private runtime folder, so that only this user can reach it.

#include <QString>

// "<runtime folder>/orvane-<uid>.status", or empty when there is no private runtime folder.
QString StatusSocketPath();
// True when `folder` is a folder that belongs to this user and that nobody else may enter.
bool IsPrivateFolder(const QString& folder);
