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
// Appends the line of a timed connection when BlackBox is "ON"; a failure loses the line.
void AppendBlackBoxLine(qint32 seconds, bool stopped);
// Monthly rotation at start-up: may ask, show the viewer, then copies and may empty.
void RotateBlackBox();
// Truncates the file to zero length, creating it when missing.
bool EmptyLogFile(const QString& name);
