// SPDX-License-Identifier: MIT
#pragma once

// A newcomer is rarely online through a modem: at the first run, the connection the machine
// is online through now, when it is not a modem's, is found here and offered to be counted.

#include <QString>

struct FoundConnection {
    enum class Kind {
        None,      // offline, or online through a modem: the first run stays the modem's
        Interface, // online through this interface (the default route's)
        Metered,   // the system calls its primary connection metered or cellular
    };
    Kind kind = Kind::None;
    // The interface it goes through ("eth0", "wwan0"); for a metered connection the first of
    // its devices, where the system told them.
    QString interfaceName;
    bool operator==(const FoundConnection&) const = default;
};

// A metered connection first, then the default route's interface. A `ppp*` link is a modem's,
// which the serial port already counts: it is never offered.
FoundConnection FindConnectionToOffer();
// Counts the connection from now on: the detection follows it and, when `countData`, its
// bytes are counted too. Written into Orvane.conf; false when that could not be written (the
// choice holds for this run all the same).
bool TakeFoundConnection(const FoundConnection& found, bool countData);
