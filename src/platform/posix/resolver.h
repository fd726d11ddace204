// SPDX-License-Identifier: MIT
#pragma once

// Internals of the host-name lookups that the resolver tests reach.

#include <QtGlobal>

#include <functional>

namespace platform::posix {

constexpr qint32 LastLookupHandle = 32767;

// The handle that follows `last`: 1 to 32767, so that it fits the 16-bit variable the
// caller keeps it in, wrapping to 1 and skipping handles still in use.
qint32 NextLookupHandle(qint32 last, const std::function<bool(qint32)>& inUse);

// Test hook: while held, lookup workers wait before they ask the system resolver, so a
// test can cancel a lookup that is certainly still pending.
void HoldLookups(bool hold);
// Test hook: lookups whose worker has ended, replied or dropped, since the start.
int EndedLookups();

} // namespace platform::posix
