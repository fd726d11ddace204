// SPDX-License-Identifier: MIT
#pragma once

// The small text files kept beside ORV.DAT: a heading line that names the file and its
// version, then a line per fact, its words separated by spaces. A line that cannot be read
// is skipped by its reader, so a file cut short or edited by hand still gives what it can.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The pieces between separators, empty ones too.
QList<QByteArrayView> SplitText(QByteArrayView text, char separator);
// The file's lines after its heading, each split into words, blank lines left out; false
// when the first line is not `heading`.
bool SplitWordLines(const QByteArray& bytes, QByteArrayView heading, QList<QList<QByteArrayView>>& lines);
// A whole word of decimal digits, zero or more.
bool ParseCount(QByteArrayView text, qint64& value);
