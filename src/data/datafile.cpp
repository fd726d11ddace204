// SPDX-License-Identifier: MIT
#include "data/datafile.h"

#include "core/problems.h"
#include "core/record_file.h"
#include "core/regularfile.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcData, "orvane.data", QtWarningMsg)

namespace {

const QString MonthFormat = QStringLiteral("yyyy-MM");

QString DataFolder()
{
    return platform::ProgramFolder();
}

} // namespace

QString DataFilePath()
{
    return DataFolder() + QStringLiteral("/Orvane.data");
}

QString DataMonthPath(const QString& dataFolder, const QDate& month)
{
    return dataFolder + QStringLiteral("/history/") + month.toString(MonthFormat) + QStringLiteral(".Data");
}

bool ReadDataFile(const QString& path, QByteArray& bytes, QString& problem)
{
    problem.clear();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    return ReadSmallRegularFile(path, LargestDataFile, bytes, problem);
}

void LoadDataCounts()
{
    Data = {};
    if (!Options.data.count)
        return;
    QByteArray bytes;
    QString problem;
    if (ReadDataFile(DataFilePath(), bytes, problem)) {
        if (!ParseDataCounts(bytes, Data))
            problem = QCoreApplication::translate(
                "Problems", "It is not a data file of this program; counting starts again at zero");
    }
    if (!problem.isEmpty())
        ReportFileProblem(DataFilePath(), problem);
    // A start begins a new session, as the time counter's does; the one before is the last.
    if (Data.session.Total() > 0)
        Data.lastSession = std::exchange(Data.session, {});
    qCDebug(lcData) << "data counts loaded for" << Data.dayDate;
}

void SaveDataCounts()
{
    if (!DataCounting())
        return;
    ReplaceFileTellingProblems(DataFilePath(), FormatDataCounts(Data));
}

void KeepDataMonth(const DataCounts& counts)
{
    DataMonth month{counts.month, counts.monthTotal, counts.days};
    // A day that ended with the month is among the days already; one still running at the
    // month's turn (the billing day moved) is kept with it when it counted anything.
    if (counts.dayDate.isValid() && counts.day.Total() > 0)
        AddDataDay(month.days, {counts.dayDate, counts.day});
    const QString path = DataMonthPath(DataFolder(), counts.month);
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        error = QCoreApplication::translate("Problems", "Its folder could not be made");
    else if (ReplaceRecordFile(path, FormatDataMonth(month), error))
        return ClearFileProblem(path);
    ReportFileProblem(path, error);
}
