// SPDX-License-Identifier: MIT
#pragma once

// Bytes received and sent, and how people read them: in the units providers bill by
// (1 MB = 1,000,000 bytes).

#include <QString>
#include <QtGlobal>

// Counts of bytes, never negative; a sum stops at the largest count instead of wrapping.
struct DataBytes {
    qint64 received = 0;
    qint64 sent = 0;

    qint64 Total() const;
    DataBytes& operator+=(const DataBytes& other);
    bool operator==(const DataBytes&) const = default;
};

// a + b for counts of bytes, held at the largest count.
qint64 AddBytes(qint64 a, qint64 b);

constexpr qint64 BytesPerKB = 1000;
constexpr qint64 BytesPerMB = 1000 * BytesPerKB;
constexpr qint64 BytesPerGB = 1000 * BytesPerMB;

// Three figures and an SI unit: "0 B", "999 B", "1.50 kB", "12.3 MB", "3.21 GB", "1.05 TB".
QString FormatBytes(qint64 bytes);
// A data limit without the zeros FormatBytes pads its three figures with: "10 GB", "1.5 GB".
QString FormatDataLimit(qint64 bytes);
