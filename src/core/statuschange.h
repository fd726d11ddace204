// SPDX-License-Identifier: MIT
#pragma once

// Someone outside the windows (the status server's followers) wants to hear when what the
// counters show may have changed: after a tick and after a save of the record or the
// settings. One listener at most; with none, telling it costs a pointer test.

using StatusListener = void (*)();

// Null removes the listener.
void SetStatusListener(StatusListener listener);
void NoteStatusChanged();
