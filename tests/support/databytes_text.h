// SPDX-License-Identifier: MIT
#pragma once

// Counts of bytes as a failed comparison shows them.

#include "data/databytes.h"

#include <QTest>

inline char* toString(const DataBytes& bytes)
{
    return QTest::toString(QStringLiteral("%1 received, %2 sent").arg(bytes.received).arg(bytes.sent));
}
