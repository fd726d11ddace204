#pragma once

// Every ended month is kept in history/YYYY-MM.Log in the data folder, beside the black
// box and never instead of it: the old log is still replaced each month.

#include <QByteArray>
#include <QString>

// "2024-03" for the latest start date among the lines; empty when no line can be read.
// The lines' own dates name the month: after months away the rotation comes late, and
// ORV.DAT's month number has no year.
QString MonthOfLog(const QByteArray& bytes);

// Keeps a copy of the log set aside by a rotation, byte for byte, as history/<month>.Log:
// written beside it, synced, then given the name only when no file has it yet, so a
// month once kept is never replaced and a rotation finished again after a crash makes no
// second copy. True when the month is kept (now or before). A failure is only logged:
// the rotation goes on without it.
bool KeepMonth(const QString& logPath, const QString& dataFolder);
