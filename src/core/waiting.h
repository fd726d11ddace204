// SPDX-License-Identifier: MIT
#pragma once

// How the port monitor waits while no connection is timed: on the chosen source's events
// where the platform tells them, with a slow look now and then for what no event tells;
// on its ten-second period where it cannot. An event only brings the monitor's next look
// forward: the look itself decides, as it always has.

#include "core/timers.h"

#include <QtGlobal>

#include <optional>

// The monitor's period while the source is watched. It catches what no event tells: a
// holder in another container opening a node of its own for the same device; a lock taken on
// a descriptor opened before the watch began, or a lock file in a folder made after it; a
// holder this program cannot see turning exclusive; NetworkManager appearing on the system
// bus after a failed probe; a change of time zone while idle, and a midnight slept through.
constexpr int SafetyLookMs = 5 * 60'000;
// Looks that events bring are at least this far apart, and a burst of events is one look.
// A source that keeps moving with no connection to show stretches the gap, up to the
// monitor's own period.
constexpr int LookGapMs = 1000;
// An event's look waits this long, so a program that opens the port has its descriptor
// (and its lock) in place when the look comes.
constexpr int SettleMs = 100;

// Enables the monitor, watching the chosen source where it can be watched.
void StartMonitor();
// Called after each look of the monitor that found no connection: follows a change of the
// chosen source and puts the monitor's period back.
void LookTaken();
// Called when a window that chooses the source (Options, Setup) closes: a source chosen anew
// is watched at once and looked at soon, instead of at the old watch's next safety look.
void FollowChosenSource();
// The tick follows the connection itself: the watch is dropped.
void StopWaiting();
// When (TickCountMs) the first event since the monitor's last fruitless look came: a connection
// that the monitor's look finds has been there since then at most. Nothing when no event came
// (the look on the monitor's own period, the first look at start-up, a source chosen anew).
std::optional<qint64> RevealingEventMs();
// True when the chosen source is watched (the monitor's period is then SafetyLookMs).
bool WaitingOnEvents();

void ResetWaitingGlobals();
