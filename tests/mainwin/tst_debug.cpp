// SPDX-License-Identifier: MIT
// The diagnostics window: its lines, the trimming of the lookup service's fixed fields,
// and its layout.

#include "mainwin/frmDebug.h"
#include "support/fixture.h"
#include "support/windowchecks.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// Splits the diagnostics text into its lines. The QVERIFY runs inside an immediately called lambda
// because QVERIFY returns void on failure and this function returns a list; a failed check is
// recorded and the split still goes ahead.
QStringList Lines(const QString& text)
{
    // Every line ends with CR LF, the last one too.
    [&] { QVERIFY(text.endsWith(QStringLiteral("\r\n"))); }();
    // Dropping the final CR LF first keeps split from adding an empty last element: "a\r\nb\r\n"
    // becomes "a\r\nb", then ["a", "b"].
    return text.chopped(2).split(QStringLiteral("\r\n"));
}

} // namespace

class TestDebug : public QObject {
    Q_OBJECT

private slots:
    void init();

    void trimApiText_data();
    void trimApiText();
    void linesOfTheWindow();
    void lookupServiceFieldsShownWhole();
    void timerLines_data();
    void timerLines();
    void windowLayout_data();
    void windowLayout();
    void enterAndEscapeClose();
};

// Runs before each test slot.
void TestDebug::init()
{
    // The tests below write globals such as ConnectOverride, State.ComPort and WinsockData, so
    // each test starts from reset values.
    ResetAllGlobals();
}

void TestDebug::trimApiText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only blanks") << QStringLiteral("     ") << QString();
    // Trailing NUL characters are fill just as blanks are, so a field holding only NULs trims to
    // empty.
    QTest::newRow("only NULs") << QString(3, QChar(0)) << QString();
    QTest::newRow("letters, blanks, NULs")
        << QStringLiteral("ab  ") + QString(2, QChar(0)) << QStringLiteral("ab");
    QTest::newRow("NULs and blanks mixed")
        << QStringLiteral("ab") + QChar(0) + QStringLiteral(" ") + QChar(0) << QStringLiteral("ab");
    // Only the end is trimmed: the leading blank and the inner blank stay.
    QTest::newRow("inner blanks kept") << QStringLiteral(" a b ") << QStringLiteral(" a b");
    QTest::newRow("nothing to trim") << QStringLiteral("Running") << QStringLiteral("Running");
    // Only blanks and NULs count as fill, so a trailing tab stays.
    QTest::newRow("tab is not a blank") << QStringLiteral("x\t") << QStringLiteral("x\t");
}

void TestDebug::trimApiText()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    // The copy shows that TrimApiText leaves its argument as it was.
    const QString before = text;
    QCOMPARE(TrimApiText(text), trimmed);
    QCOMPARE(text, before);
}

void TestDebug::linesOfTheWindow()
{
    // Started with /C: the lookup service was never started, its fields hold their fill.
    auto window = std::make_unique<frmOrvane>();
    ConnectOverride = 1;
    Connected = 0;
    UseCommMonitoring = -1;
    State.ComPort = QStringLiteral("COM2");

    const QStringList lines = Lines(DebugInfoText());

    // Numbers keep a sign position, blank when not negative: 1 prints as " 1" after the colon's
    // space, while -1 prints as "-1".
    const QStringList expected{
        QStringLiteral("TCP/IP Info: "),         QStringLiteral("TCP/IP Status: "),
        QStringLiteral("tmrTimer: Disabled"),    QStringLiteral("tmrComMonitor: Disabled"),
        QStringLiteral("ConnectOverride:  1"),   QStringLiteral("Connected:  0"),
        QStringLiteral("UseCommMonitoring: -1"), QStringLiteral("COM Port: COM2"),
    };
    QCOMPARE(lines, expected);

    // The window shows the same lines.
    frmDebug debug;
    // The text box shows LF line ends with one trailing newline, so the CR LF lines are compared
    // joined by '\n' plus a final '\n'.
    QCOMPARE(debug.txtDebugInfo->toPlainText(), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestDebug::lookupServiceFieldsShownWhole()
{
    // The description is filled with blanks, then "Resolver 11" is written followed by three NULs
    // (14 bytes). The field therefore ends in NULs followed by blanks, which trim away together.
    std::memset(WinsockData.szDescription, ' ', sizeof WinsockData.szDescription);
    std::memcpy(WinsockData.szDescription, "Resolver 11\0\0\0", 14);
    // "Running" is copied without a terminating NUL, so the line depends on the trimming of the
    // field's remaining fill.
    std::memcpy(WinsockData.szSystemStatus, "Running", 7);

    const QStringList lines = Lines(DebugInfoText());

    QCOMPARE(lines.at(0), QStringLiteral("TCP/IP Info: Resolver 11"));
    QCOMPARE(lines.at(1), QStringLiteral("TCP/IP Status: Running"));
}

void TestDebug::timerLines_data()
{
    QTest::addColumn<bool>("tickRuns");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("line4");
    // With no port busy, the tick timer stays off and the port monitor runs. With COM2 busy, the
    // first port check starts the tick timer, stops the monitor and counts the program as
    // connected.
    QTest::newRow("waiting for a connection") << false << "tmrTimer: Disabled"
                                              << "tmrComMonitor: Enabled";
    QTest::newRow("following a connection") << true << "tmrTimer: Enabled"
                                            << "tmrComMonitor: Disabled";
}

void TestDebug::timerLines()
{
    QFETCH(bool, tickRuns);
    QFETCH(QString, line3);
    QFETCH(QString, line4);
    WriteRecordFile(SetUpRecord());
    // The busy port must be in place before Form_Load and the first port check read it.
    if (tickRuns)
        fake::SetPortBusy(QStringLiteral("COM2"), 1);
    auto window = std::make_unique<frmOrvane>();
    QCOMPARE(window->Form_Load({}), LoadResult::Running);
    RunFirstPortCheck();

    const QStringList lines = Lines(DebugInfoText());

    QCOMPARE(lines.at(2), line3);
    QCOMPARE(lines.at(3), line4);
    QCOMPARE(lines.at(0), QStringLiteral("TCP/IP Info: Fake lookup service"));
    QCOMPARE(lines.at(5), tickRuns ? QStringLiteral("Connected:  1") : QStringLiteral("Connected:  0"));
}

void TestDebug::windowLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("txtDebugInfo") << "txtDebugInfo" << QRect(45, 45, 5010, 2175);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(2070, 2295, 915, 285);
}

void TestDebug::windowLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    frmDebug debug;

    // Not counted among the dialogs, and always at the same place rather than centred.
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(
        debug, {QStringLiteral("Orvane 2.02 Debug Info"), 5100, 2625, QPoint(1335, 1680), 0}));
    // The control is looked up by the object name from the data row.
    auto* control = debug.findChild<QWidget*>(name);
    QVERIFY(control);
    VERIFY_NO_DIFFERENCE(TwipsDifferences(control, twips));
    QVERIFY(debug.txtDebugInfo->isReadOnly());
    QCOMPARE(debug.txtDebugInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(debug.cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(debug.cmdOK->isDefault());
}

void TestDebug::enterAndEscapeClose()
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QPointer<frmDebug> debug = new frmDebug;
        debug->show();
        QVERIFY(QTest::qWaitForWindowExposed(debug));
        QTest::keyClick(debug, key);
        QVERIFY(!debug->isVisible());
        // Deferred deletions run only when flushed, so this makes any deleteLater from closing
        // take effect before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(debug.isNull(), "closed but not unloaded");
    }
}

QTEST_MAIN(TestDebug)
#include "tst_debug.moc"
