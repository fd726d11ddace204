# SPDX-License-Identifier: MIT
"""ORV.DAT as the end-to-end tests read and write it: one packed little-endian record."""

import struct

# (name, kind): "t" text (16-bit length + bytes), "h" signed 16-bit, "i" signed 32-bit.
FIELDS = [
    ("BlackBox", "t"), ("EraseMonthly", "t"), ("MonthNumber", "h"), ("DayDate", "t"),
    ("MonthTime", "i"), ("DayTime", "i"), ("WindowLeft", "i"), ("WindowTop", "i"),
    ("OnTop", "t"), ("AskOnConnect", "t"), ("ComPort", "t"), ("SessionLimit", "i"),
    ("DayLimit", "i"), ("MonthLimit", "i"), ("SessionWarned", "h"), ("DayWarned", "h"),
    ("MonthWarned", "h"), ("LastSessionTime", "i"), ("LastDayTime", "i"),
    ("LastMonthTime", "i"), ("TipTimer", "i"), ("Reserved1", "t"), ("Reserved2", "t"),
]


def new_record(**values):
    record = {name: ("" if kind == "t" else 0) for name, kind in FIELDS}
    record.update(values)
    return record


def encode(record):
    out = bytearray()
    for name, kind in FIELDS:
        value = record[name]
        if kind == "t":
            data = value.encode("latin-1")
            out += struct.pack("<H", len(data)) + data
        else:
            out += struct.pack("<" + kind, value)
    return bytes(out)


def decode(data):
    record, offset = {}, 0
    for name, kind in FIELDS:
        if kind == "t":
            (length,) = struct.unpack_from("<H", data, offset)
            offset += 2
            record[name] = data[offset:offset + length].decode("latin-1")
            offset += length
        else:
            size = struct.calcsize(kind)
            (record[name],) = struct.unpack_from("<" + kind, data, offset)
            offset += size
    return record
