// SPDX-License-Identifier: MIT
// The request lines the running copy reads and the options `orvane --status` takes: the
// small client and the program must read them alike.

#include "status/statusprotocol.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

// Registering these optional types lets QTest data columns hold them, so that QFETCH can hand back
// "no result" as a value to compare against.
Q_DECLARE_METATYPE(std::optional<StatusRequest>)
Q_DECLARE_METATYPE(std::optional<StatusOptions>)

namespace {

// Wraps a request in an optional so that a row's expected value compares directly with what
// ParseRequestLine returns. An empty optional stands for a refused line.
std::optional<StatusRequest> Request(RequestKind kind, StatusFormat format)
{
    return StatusRequest{kind, format};
}

// The defaults leave follow, once and check off. The arguments fill StatusOptions in its field
// order, so Options(F::Json, true, true) means follow and once.
std::optional<StatusOptions> Options(StatusFormat format, bool follow = false, bool once = false,
                                     bool check = false)
{
    return StatusOptions{format, follow, once, check};
}

} // namespace

class tst_status_protocol : public QObject {
    Q_OBJECT

private slots:
    void parsesRequestLine_data();
    void parsesRequestLine();
    void requestLinesReadBack();
    void parsesOptions_data();
    void parsesOptions();
};

void tst_status_protocol::parsesRequestLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::optional<StatusRequest>>("expected");
    // An empty optional is what every row expecting the parser to refuse the line is compared
    // with.
    const std::optional<StatusRequest> refused;
    using K = RequestKind;
    using F = StatusFormat;
    QTest::newRow("status alone is the text") << QByteArray("status") << Request(K::Status, F::Text);
    QTest::newRow("status json") << QByteArray("status json") << Request(K::Status, F::Json);
    QTest::newRow("status waybar") << QByteArray("status waybar") << Request(K::Status, F::Waybar);
    QTest::newRow("check i3bar") << QByteArray("check i3bar") << Request(K::Check, F::I3bar);
    QTest::newRow("follow text") << QByteArray("follow text") << Request(K::Follow, F::Text);
    // The test passes the line without its newline, so one CR left from a CR LF ending is
    // accepted. Two CRs are refused.
    QTest::newRow("follow waybar, CR LF") << QByteArray("follow waybar\r") << Request(K::Follow, F::Waybar);
    QTest::newRow("follow needs a format") << QByteArray("follow") << refused;
    QTest::newRow("check needs a format") << QByteArray("check") << refused;
    QTest::newRow("unknown format") << QByteArray("follow xml") << refused;
    QTest::newRow("format in capitals") << QByteArray("follow WAYBAR") << refused;
    QTest::newRow("two spaces") << QByteArray("follow  json") << refused;
    QTest::newRow("trailing space") << QByteArray("follow json ") << refused;
    QTest::newRow("more words") << QByteArray("follow json now") << refused;
    // The explicit length of 11 keeps the NUL and the "json" after it. Built from the C string
    // alone, the array would stop at the NUL and hold only "follow".
    QTest::newRow("NUL after the verb") << QByteArray("follow\0json", 11) << refused;
    QTest::newRow("two CRs") << QByteArray("follow json\r\r") << refused;
    QTest::newRow("show alone") << QByteArray("show") << Request(K::Show, F::Text);
    QTest::newRow("show, CR LF") << QByteArray("show\r") << Request(K::Show, F::Text);
    QTest::newRow("show takes no format") << QByteArray("show json") << refused;
    QTest::newRow("unknown verb") << QByteArray("watch json") << refused;
    QTest::newRow("empty") << QByteArray() << refused;
}

void tst_status_protocol::parsesRequestLine()
{
    QFETCH(QByteArray, line);
    QFETCH(std::optional<StatusRequest>, expected);
    // The view is built from the data and size, not from a C string, so an embedded NUL reaches
    // the parser.
    QCOMPARE(ParseRequestLine(std::string_view(line.constData(), size_t(line.size()))), expected);
}

void tst_status_protocol::requestLinesReadBack()
{
    // Show is left out because it takes no format: "show json" is refused, so a Show request with
    // a format could not read back.
    for (const RequestKind kind : {RequestKind::Status, RequestKind::Check, RequestKind::Follow}) {
        for (const StatusFormat format :
             {StatusFormat::Text, StatusFormat::Json, StatusFormat::Waybar, StatusFormat::I3bar}) {
            const std::string line = RequestLine({kind, format});
            // RequestLine gives the line with its trailing newline. The parser is given it without
            // one, so the last character is cut before parsing.
            QVERIFY(line.ends_with('\n'));
            QCOMPARE(ParseRequestLine(std::string_view(line).substr(0, line.size() - 1)),
                     std::optional(StatusRequest{kind, format}));
        }
    }
}

void tst_status_protocol::parsesOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<StatusOptions>>("expected");
    // The exit status of a usage error.
    QTest::addColumn<int>("usageExit");
    const std::optional<StatusOptions> refused;
    using F = StatusFormat;
    QTest::newRow("nothing") << QStringList{} << Options(F::Text) << 2;
    QTest::newRow("--json") << QStringList{"--json"} << Options(F::Json) << 2;
    QTest::newRow("--format waybar") << QStringList{"--format", "waybar"} << Options(F::Waybar) << 2;
    QTest::newRow("--format=i3bar") << QStringList{"--format=i3bar"} << Options(F::I3bar) << 2;
    QTest::newRow("follow, once, any order")
        << QStringList{"--once", "--format", "json", "--follow"} << Options(F::Json, true, true) << 2;
    // Once --check appears, a usage error exits with 3 rather than 2, even when the fault lies in
    // another word, as in the "--formt" row.
    QTest::newRow("check with a format")
        << QStringList{"--format", "text", "--check"} << Options(F::Text, false, false, true) << 3;
    QTest::newRow("--format without a name") << QStringList{"--format"} << refused << 2;
    QTest::newRow("--format= empty") << QStringList{"--format="} << refused << 2;
    QTest::newRow("unknown format") << QStringList{"--format", "xml"} << refused << 2;
    QTest::newRow("--json twice") << QStringList{"--json", "--json"} << refused << 2;
    QTest::newRow("--json and a format") << QStringList{"--json", "--format", "waybar"} << refused << 2;
    QTest::newRow("--follow twice") << QStringList{"--follow", "--follow"} << refused << 2;
    QTest::newRow("--once alone") << QStringList{"--once"} << refused << 2;
    QTest::newRow("check and follow") << QStringList{"--check", "--follow"} << refused << 3;
    QTest::newRow("a mistake beside --check") << QStringList{"--check", "--formt", "json"} << refused << 3;
    QTest::newRow("a bare word") << QStringList{"json"} << refused << 2;
    QTest::newRow("an extra word") << QStringList{"--json", "extra"} << refused << 2;
}

void tst_status_protocol::parsesOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<StatusOptions>, expected);
    QFETCH(int, usageExit);
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    // The views point into the strings in words, so they are made only after every push_back. A
    // later push_back could move short strings and leave the views dangling.
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::string error;
    const std::optional<StatusOptions> options = ParseStatusOptions(views, error);
    QCOMPARE(options, expected);
    // The error text is empty exactly when options come back, and is filled whenever the arguments
    // are refused.
    QCOMPARE(error.empty(), expected.has_value());
    // StatusUsageExit is asked only for refused arguments, giving 3 where --check is among them
    // and 2 otherwise.
    if (!expected)
        QCOMPARE(StatusUsageExit(views), usageExit);
}

QTEST_GUILESS_MAIN(tst_status_protocol)
#include "tst_status_protocol.moc"
