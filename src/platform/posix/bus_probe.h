// SPDX-License-Identifier: MIT
#pragma once

// Whether a D-Bus bus answers, asked without Qt and within a bound.
//
// Qt opens a bus in its own thread and waits for it without end: a bus socket that accepts
// a connection and then says nothing holds every later D-Bus call, the caller's thread and
// the program's exit. So a bus is handed to Qt only once it has shown, here, that it
// authenticates and answers a Hello.

#include <QByteArray>

#include <chrono>

namespace platform {

enum class BusAnswer {
    Answers,  // authenticated and answered Hello (and the service its call) in time
    Silent,   // reached, but no answer in time, or a refusal
    NoBus,    // no address, or nothing listens there
    Unprobed, // a transport that is not a local socket: left to Qt as it is
};

// A service on the bus that must answer too (or be missing) for the bus to count as answering:
// one Qt itself calls and waits for, on the bus's own thread.
struct BusService {
    QByteArray name;
    QByteArray path;
};

// Tries the address's entries in their order, as libdbus does, and answers for the first
// socket that takes the connection.
BusAnswer ProbeBus(const QByteArray& address, std::chrono::milliseconds bound,
                   const BusService& service = {});

} // namespace platform
