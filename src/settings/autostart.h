// SPDX-License-Identifier: MIT
#pragma once

// Starting Orvane when the user logs in, through the desktop's autostart folders. The
// entries themselves are the setting: nothing about it is kept in Orvane.conf, so a change
// made by the desktop's own session settings is what the Options window shows.

#include <QByteArray>
#include <QString>

// $XDG_CONFIG_HOME/autostart/orvane.desktop (~/.config/autostart when unset).
QString UserAutostartFile();
// True when a folder of $XDG_CONFIG_DIRS (/etc/xdg when unset) starts Orvane for everyone.
bool SystemAutostartExists();
// The user's entry when there is one, else the system's.
bool StartsAtLogin();
// Ticked: a user entry that starts the program. Unticked: a user entry that turns the
// system's off when there is one, else no user entry. False when the entry could not be
// written or removed.
bool SetStartAtLogin(bool start);

// The user's entry as it stood, so that a Cancel can put it back byte for byte.
struct AutostartSnapshot {
    bool existed = false;
    QByteArray bytes;
};
AutostartSnapshot TakeAutostartSnapshot();
bool RestoreAutostart(const AutostartSnapshot& snapshot);
