// SPDX-License-Identifier: MIT
#pragma once

// The black box: BlackBox.Log and OldBBox.Log in the program's folder, one CR LF line
// per timed connection.

#include <QString>

inline const QString CurrentLogName = QStringLiteral("BlackBox.Log");
inline const QString OldLogName = QStringLiteral("OldBBox.Log");

// Full name of a log file in the program's folder.
QString LogFilePath(const QString& name);

// " 30 min 45 sec."; "0 min 0 sec." for a negative count.
QString DurationText(qint32 seconds);
// The line without its CR LF, as AppendBlackBoxLine writes it.
QString BlackBoxLine(const QString& startDate, const QString& startTime, const QString& endTime,
                     qint32 seconds, bool stopped);
// Appends the line of a timed connection when BlackBox is "ON". A line that cannot be
// written is told to the user and kept in memory; the next append or save writes it.
void AppendBlackBoxLine(qint32 seconds, bool stopped);
// The same for a connection whose start and end were noted earlier (one that ended while
// the question whether to time it was open).
void AppendBlackBoxLineOf(const QString& startDate, const QString& startTime, const QString& endTime,
                          qint32 seconds);
// Writes the lines that earlier appends could not write, oldest first.
void WriteUnwrittenLines();

// Monthly rotation: may ask and show the viewer, then sets the current log aside as the
// next old log (moved when EraseMonthly is "ON", else copied). The old log is replaced
// only by FinishRotation, once the record that says the new month is saved; until then
// the rotation is pending, and a start after a crash finishes it instead of rotating
// again. Nothing is done while a rotation is pending.
void RotateBlackBox();
// The rotation of a month that turns while the program runs: the log is set aside at once,
// so the new month's lines never join the old one, and nothing waits for the user.
void RotateBlackBoxNow();
// Asks, without waiting, whether to look at the month that ended; Yes shows the viewer on
// the old log. One question at a time.
void AskToSeeEndedMonth();
bool RotationPending();
void FinishRotation();

// Truncates the file to zero length, creating it when missing.
bool EmptyLogFile(const QString& name);

// Forgets the lines waiting to be written.
void ResetBlackBoxGlobals();
