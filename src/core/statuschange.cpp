// SPDX-License-Identifier: MIT
#include "core/statuschange.h"

namespace {

StatusListener Listener = nullptr;

} // namespace

void SetStatusListener(StatusListener listener)
{
    Listener = listener;
}

void NoteStatusChanged()
{
    // The listener runs synchronously, before this call returns.
    if (Listener)
        Listener();
}
