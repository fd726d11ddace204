#include "history/logline.h"

#include <QRegularExpression>
#include <QString>
#include <QTime>

#include <limits>

namespace {

// The end time is only the wall clock at the end; the length is the counted time.
const QRegularExpression& LinePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^- (\d\d)-(\d\d)-(\d{4})   (\d\d):(\d\d):(\d\d)   (\d\d):(\d\d):(\d\d) {2,3})"
                       R"((\d{1,9}) min (\d\d?) sec\.( \*)?$)"));
    return pattern;
}

} // namespace

bool ParseLogLine(QByteArrayView line, LoggedConnection& connection)
{
    const QRegularExpressionMatch match = LinePattern().match(QString::fromLatin1(line.trimmed()));
    if (!match.hasMatch())
        return false;
    auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate day(number(3), number(1), number(2));
    const QTime start(number(4), number(5), number(6));
    const QTime end(number(7), number(8), number(9));
    const qint64 seconds = match.capturedView(10).toLongLong() * 60 + number(11);
    if (!day.isValid() || !start.isValid() || !end.isValid() || number(11) >= 60 ||
        seconds > std::numeric_limits<qint32>::max())
        return false;
    connection = {day, start.msecsSinceStartOfDay() / 1000, seconds};
    return true;
}
