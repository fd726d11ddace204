// SPDX-License-Identifier: MIT
// ORV.DAT may hold anything: a file cut by a crash, a file of another program, junk.
// The reader must stay inside the bytes it is given, and what it reads must write back
// to a record that reads the same and fits the largest record.

#include "core/record_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Not copied: an over-read runs off the fuzzer's own buffer and is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    StateRecord first;
    ReadRecord(bytes, first);

    const QByteArray written = WriteRecord(first);
    if (written.size() < RecordFixedBytes || written.size() > RecordMaxBytes)
        std::abort();

    StateRecord second;
    ReadRecord(written, second);
    if (!(second == first))
        std::abort();

    // A whole record followed by anything reads as that record.
    StateRecord third;
    ReadRecord(written + bytes, third);
    if (!(third == first))
        std::abort();
    return 0;
}
