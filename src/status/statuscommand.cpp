// SPDX-License-Identifier: MIT
#include "status/statuscommand.h"

#include "core/record_file.h"
#include "platform/platform.h"
#include "status/barformats.h"
#include "status/statusclient.h"
#include "status/statusreport.h"
#include "status/statussocket.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Answers from the record file in the program folder when no running copy does. A record that does
// not exist (false with `problem` empty) is not an error: the snapshot is printed as it was
// constructed. A record that cannot be read prints the reason and exits 1, or CheckUnknown under
// --check.
int PrintSaved(const StatusOptions& options)
{
    StatusSnapshot status;
    const QString folder = platform::FindProgramFolder();
    const QString path = folder + QStringLiteral("/ORV.DAT");
    // Fields a cut record lacks keep these: no limits rather than limits of zero.
    StateRecord record;
    // Limits start at -1 so that fields missing from the record read as "no limit" rather than a
    // limit of zero.
    record.SessionLimit = record.DayLimit = record.MonthLimit = -1;
    QString problem;
    if (ReadExistingRecord(path, record, problem)) {
        status = SavedStatus(record);
        AddSavedData(status, folder);
        AddSavedPlan(status, folder);
    } else if (!problem.isEmpty()) {
        std::fprintf(stderr, "orvane: cannot read %s: %s\n", qPrintable(path), qPrintable(problem));
        return options.check ? CheckUnknown : 1;
    }
    std::fputs(FormatReply(status, options.format).constData(), stdout);
    return options.check ? CheckLevelOf(status) : 0;
}

} // namespace

// The parser and the socket client take std::string_view, so the arguments become local-8-bit
// std::strings first. `words` must outlive `views`, because `views` points into it.
int RunStatus(const QStringList& arguments)
{
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit().toStdString());
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::string error;
    const std::optional<StatusOptions> options = ParseStatusOptions(views, error);
    if (!options) {
        // On a usage error this prints the reason and then the usage lines. The exit status is 2,
        // or CheckUnknown when --check appears anywhere, so a script never reads a usage error as
        // a level.
        std::fprintf(stderr, "orvane: --status: %s\n%.*s", error.c_str(), int(StatusUsage.size()),
                     StatusUsage.data());
        return StatusUsageExit(views);
    }
    const std::string path = QFile::encodeName(StatusSocketPath()).toStdString();
    // The running copy answers first. Only when nothing listens at the socket (nullopt) does the
    // saved record answer.
    if (const std::optional<int> exitCode = AnswerLive(path, *options))
        return *exitCode;
    return PrintSaved(*options);
}
