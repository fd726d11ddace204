// SPDX-License-Identifier: MIT
// Orvane.data and the kept months' .Data files may hold anything: a hand-edit, another
// program's file, junk. The readers must stay inside the bytes, never give a negative count,
// and what they read must write back to a file that reads the same.

#include "data/dataformat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckBytes(const DataBytes& bytes)
{
    if (bytes.received < 0 || bytes.sent < 0)
        std::abort();
}

void CheckCounts(const QByteArray& bytes)
{
    DataCounts first;
    if (!ParseDataCounts(bytes, first))
        return;
    for (const DataBytes& each :
         {first.session, first.day, first.monthTotal, first.lastSession, first.lastDay, first.lastMonth})
        CheckBytes(each);
    for (const DataDay& day : first.days)
        CheckBytes(day.bytes);
    // Counts without their day or month are not written by the program; those with both are.
    if (!first.dayDate.isValid() || !first.month.isValid())
        return;
    DataCounts second;
    if (!ParseDataCounts(FormatDataCounts(first), second) || !(second == first))
        std::abort();
}

void CheckMonth(const QByteArray& bytes)
{
    DataMonth first;
    if (!ParseDataMonth(bytes, first))
        return;
    CheckBytes(first.total);
    DataMonth second;
    if (!ParseDataMonth(FormatDataMonth(first), second) || second.month != first.month ||
        !(second.total == first.total) || second.days != first.days)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Not copied: an over-read runs off the fuzzer's own buffer and is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckCounts(bytes);
    CheckMonth(bytes);
    return 0;
}
