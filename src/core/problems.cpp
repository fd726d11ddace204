// SPDX-License-Identifier: MIT
#include "core/problems.h"

#include "core/corelog.h"
#include "core/record_file.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// The reason last told for each file.
QHash<QString, QString> ToldReasons;

QString ProblemText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("Problems",
                                       "Orvane cannot write the file\n%1\n\n%2.\n\n"
                                       "Counting goes on, and Orvane tries again at the next save.")
        .arg(path, reason);
}

} // namespace

void ReportFileProblem(const QString& path, const QString& reason)
{
    // Every failure is logged, including one whose warning is not shown again.
    qCWarning(lcCore) << "cannot write" << path << reason;
    // The warning is skipped only when the same path failed for the very same reason. A different
    // reason for that file is shown and replaces the stored one.
    const auto told = ToldReasons.constFind(path);
    if (told != ToldReasons.constEnd() && *told == reason)
        return;
    ToldReasons.insert(path, reason);
    platform::ShowNotice(ProblemText(path, reason), QStringLiteral("Orvane"));
}

void ClearFileProblem(const QString& path)
{
    ToldReasons.remove(path);
}

bool ReplaceFileTellingProblems(const QString& path, const QByteArray& bytes)
{
    QString error;
    // `error` carries ReplaceRecordFile's reason for the failure.
    if (!ReplaceRecordFile(path, bytes, error)) {
        ReportFileProblem(path, error);
        return false;
    }
    ClearFileProblem(path);
    return true;
}

void ResetFileProblems()
{
    // From here on, every file's next failure is shown again.
    ToldReasons.clear();
}
