// SPDX-License-Identifier: MIT
#pragma once

// Files as a test puts them in place and reads them back: any file by its path, and the
// files of the program's folder by name.

#include "platform/platform.h"

#include <QFile>
#include <QString>
#include <QTest>

// The file's bytes: a null array when it cannot be read, an empty one when it is empty.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.isNull() ? QByteArray("") : bytes;
}

// Replaces the file with these bytes; a file that cannot be written fails the test.
inline void PutFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file of the program's folder by name, its path spelt out apart from the program's own.
inline QString ProgramFile(const QString& name)
{
    return platform::ProgramFolder() + QLatin1Char('/') + name;
}

inline void PutProgramFile(const QString& name, const QByteArray& bytes)
{
    PutFile(ProgramFile(name), bytes);
}

inline QByteArray ProgramFileBytes(const QString& name)
{
    return FileBytes(ProgramFile(name));
}
