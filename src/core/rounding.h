// SPDX-License-Identifier: MIT
#pragma once

// Wherever a real number becomes a whole one, a half goes to the even neighbour
// (1.5 and 2.5 both give 2), whatever rounding mode the floating-point unit is in.

#include <QtGlobal>

#include <cmath>

inline double RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Milliseconds to whole seconds, half to even, without going through a double so that
// no count of a 64-bit clock loses precision.
inline qint64 MsToSecondsHalfEven(qint64 ms)
{
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    if (rest > 500 || (rest == 500 && seconds % 2 != 0))
        ++seconds;
    return seconds;
}
