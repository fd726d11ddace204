// SPDX-License-Identifier: MIT
#include "data/databytes.h"

#include <array>
#include <limits>

// Saturating sum: when a is above largest - b, the true sum would pass the qint64 maximum, so the
// maximum is returned instead. For example, a = max - 5 and b = 10 gives max, not a wrapped
// negative.
qint64 AddBytes(qint64 a, qint64 b)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    return a > largest - b ? largest : a + b;
}

qint64 DataBytes::Total() const
{
    return AddBytes(received, sent);
}

DataBytes& DataBytes::operator+=(const DataBytes& other)
{
    received = AddBytes(received, other.received);
    sent = AddBytes(sent, other.sent);
    return *this;
}

QString FormatBytes(qint64 bytes)
{
    // Below one kilobyte the count is shown whole, with no unit scaling; a negative count shows as
    // "0 B".
    if (bytes < BytesPerKB)
        return QStringLiteral("%1 B").arg(qMax<qint64>(bytes, 0));
    struct Unit {
        const char* name;
        double size;
    };
    static constexpr std::array<Unit, 5> units{{
        {"kB", 1e3},
        {"MB", 1e6},
        {"GB", 1e9},
        {"TB", 1e12},
        {"PB", 1e15},
    }};
    const double value = static_cast<double>(bytes);
    size_t unit = 0;
    // A figure that rounds up to 1000 reads in the next unit: 999.96 kB is 1.00 MB.
    while (unit + 1 < units.size() && value / units[unit].size >= 999.5)
        ++unit;
    const double figure = value / units[unit].size;
    // Picks decimals for three significant figures. The cut-offs sit where rounding adds a digit:
    // 9.999 kB (9999 bytes) is not below 9.995, so it takes one decimal and reads "10.0 kB", not
    // "10.00 kB".
    const int decimals = figure < 9.995 ? 2 : figure < 99.95 ? 1 : 0;
    return QStringLiteral("%1 %2").arg(figure, 0, 'f', decimals).arg(QLatin1String(units[unit].name));
}

// A limit is a round figure the user typed: "10 GB", "1.5 GB", not "10.0 GB".
QString FormatDataLimit(qint64 bytes)
{
    // Takes the figure before FormatBytes' space and strips the padding zeros after a decimal
    // point, then the point itself if nothing is left after it. For example, "1.50 GB" becomes
    // "1.5 GB" and "10.0 GB" becomes "10 GB"; "120 B" has no point and keeps its zero.
    const QString text = FormatBytes(bytes);
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    QString figure = text.left(space);
    if (figure.contains(QLatin1Char('.'))) {
        while (figure.endsWith(QLatin1Char('0')))
            figure.chop(1);
        if (figure.endsWith(QLatin1Char('.')))
            figure.chop(1);
    }
    return figure + text.mid(space);
}
