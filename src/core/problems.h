// SPDX-License-Identifier: MIT
#pragma once

// Files that could not be written are told to the user, once for each cause: the file
// and the reason. The program goes on counting in memory and tries again later; a file
// that is written again may be told about again when it next fails.

#include <QString>

// Shows a warning that names the file and the reason, unless this very cause was told
// already. The warning does not wait for an answer.
void ReportFileProblem(const QString& path, const QString& reason);
// The file was written: its next failure is news again.
void ClearFileProblem(const QString& path);
// Replaces the file whole (ReplaceRecordFile); a failure is reported as above, a success
// clears the report. False when it failed.
bool ReplaceFileTellingProblems(const QString& path, const QByteArray& bytes);

void ResetFileProblems();
