// SPDX-License-Identifier: MIT
#pragma once

// The bytes of a connection, taken at each tick from the kernel's counters of the
// interfaces it runs on. Each tick adds what the counters grew by since the last one; a
// counter found lower (the interface made again, as ppp0 is at each dial) counts from its
// new value, and an interface seen for the first time counts from there on. Nothing is read
// while no connection is present or data is not counted. The interfaces whose bytes count are
// those of data/linkinterfaces.h.

#include "data/databytes.h"

// What becomes of the bytes a tick sees.
enum class DataUse {
    Count, // the connection is timed: they count
    Hold,  // the user is asked whether to time it: kept aside until the answer
    Drop,  // present but not timed (declined): they pass uncounted
};

// Reads the counters once and puts the growth where `use` says; tells nobody yet, so that
// the tick's own report (the tip) carries the new figures at once.
void SampleDataBytes(DataUse use);
// After the tick has counted: the view hears of the new figures, and the limits warn.
void ReportDataBytes();
// The connection's timing began, or a Yes came after it ended: a new session, with the
// bytes held while asking.
void DataSessionBegins();
// The question was answered No: the held bytes pass uncounted.
void DropHeldData();
// The connection ended: its interfaces are forgotten until the next one.
void DataConnectionEnded();

// Forgets the counters seen and the bytes held.
void ResetDataTickGlobals();
