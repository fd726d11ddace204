// SPDX-License-Identifier: MIT
#include "core/record_bytes.h"

#include <QtEndian>

#include <cstring>

namespace {

// The one place that knows the order of the fields; reading and writing both walk it.
template <typename Record, typename Visitor> bool VisitFields(Record& r, Visitor& v)
{
    // `&&` stops at the first step that returns false, so a Reader that runs out of bytes leaves
    // the remaining fields untouched. Writer always returns true, so every field is written. This
    // order is the file layout: reordering it makes existing records read into the wrong fields.
    return v.Text(r.BlackBox) && v.Text(r.EraseMonthly) && v.Int16(r.MonthNumber) && v.Text(r.DayDate) &&
           v.Int32(r.MonthTime) && v.Int32(r.DayTime) && v.Int32(r.WindowLeft) && v.Int32(r.WindowTop) &&
           v.Text(r.OnTop) && v.Text(r.AskOnConnect) && v.Text(r.ComPort) && v.Int32(r.SessionLimit) &&
           v.Int32(r.DayLimit) && v.Int32(r.MonthLimit) && v.Int16(r.SessionWarned) && v.Int16(r.DayWarned) &&
           v.Int16(r.MonthWarned) && v.Int32(r.LastSessionTime) && v.Int32(r.LastDayTime) &&
           v.Int32(r.LastMonthTime) && v.Int32(r.TipTimer) && v.Text(r.Reserved1) && v.Text(r.Reserved2);
}

// Each step returns false once the bytes run out, which stops the walk: the fields from
// there on keep their values.
class Reader {
public:
    // The Reader points into `bytes`, so that array must outlive it.
    explicit Reader(const QByteArray& bytes) : data(bytes.constData()), left(bytes.size()) {}

    bool Int16(qint16& field)
    {
        if (left < 2)
            return false;
        field = qFromLittleEndian<qint16>(Take(2));
        return true;
    }

    bool Int32(qint32& field)
    {
        if (left < 4)
            return false;
        field = qFromLittleEndian<qint32>(Take(4));
        return true;
    }

    bool Text(QString& field)
    {
        if (left < 2)
            return false;
        // The length is read before anything is taken. For example, with 5 bytes left and a length
        // of 4, 5 - 2 < 4 gives false.
        const qsizetype length = qFromLittleEndian<quint16>(data);
        if (left - 2 < length)
            return false;
        Take(2);
        // Each byte becomes one character, so Latin-1 text written by Writer reads back unchanged.
        field = QString::fromLatin1(Take(length), length);
        return true;
    }

private:
    const char* Take(qsizetype count)
    {
        const char* at = data;
        data += count;
        left -= count;
        return at;
    }

    const char* data;
    qsizetype left;
};

class Writer {
public:
    explicit Writer(QByteArray& bytes) : out(bytes) {}

    bool Int16(qint16 field)
    {
        Put(qToLittleEndian(field));
        return true;
    }

    bool Int32(qint32 field)
    {
        Put(qToLittleEndian(field));
        return true;
    }

    bool Text(const QString& field)
    {
        // Cutting to 65535 characters keeps the count within a quint16. toLatin1 gives one byte
        // per character, so the prefix matches the bytes appended.
        const QByteArray text = field.left(65535).toLatin1();
        Put(qToLittleEndian(static_cast<quint16>(text.size())));
        out.append(text);
        return true;
    }

private:
    template <typename T> void Put(T littleEndian)
    {
        char bytes[sizeof(T)];
        // The value is already in little-endian order; its bytes are copied out exactly as they
        // lie in memory.
        std::memcpy(bytes, &littleEndian, sizeof(T));
        out.append(bytes, sizeof(T));
    }

    QByteArray& out;
};

} // namespace

void ReadRecord(const QByteArray& bytes, StateRecord& into)
{
    Reader reader(bytes);
    VisitFields(into, reader);
}

QByteArray WriteRecord(const StateRecord& record)
{
    QByteArray bytes;
    // Four 2-byte and eleven 4-byte integers plus eight 2-byte length prefixes make 8 + 44 + 16 =
    // 68 bytes. Longer texts grow the array beyond this.
    bytes.reserve(RecordFixedBytes);
    Writer writer(bytes);
    VisitFields(record, writer);
    return bytes;
}
