// SPDX-License-Identifier: MIT
// The Options window's choice of what a limit does: offered only once NetworkManager says it
// manages the counted link, greyed with a plain reason otherwise (and while it is asked), and
// applied, saved and taken back like the rest of Options.

#include "dialogs/frmOptions.h"
#include "dialogs/optionsatlimit.h"
#include "settings/xdgfolders.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// Name of the settings file that the tests write with PutProgramFile before LoadSettings, and read
// back with ProgramFileBytes to see what OK saved.
const QString ConfName = QStringLiteral("Orvane.conf");

// The disconnect choice counts as offered only when the combo box is enabled, its model is a
// QStandardItemModel, and that model's second row (index 1, which okSavesCancelTakesBack shows to
// be Disconnect) is enabled. The && stops at a null model, so item(1) is never called on it.
bool DisconnectOffered(const frmOptions& options)
{
    const auto* items = qobject_cast<QStandardItemModel*>(options.fraAtLimit->cboAtLimit->model());
    return options.fraAtLimit->cboAtLimit->isEnabled() && items != nullptr && items->item(1)->isEnabled();
}

} // namespace

class TstOptionsAtLimit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offeredOnlyWhereNetworkManagerManagesTheLink_data();
    void offeredOnlyWhereNetworkManagerManagesTheLink();
    void asksAboutTheLinkTheDetectionFollows_data();
    void asksAboutTheLinkTheDetectionFollows();
    void waitsGreyedForTheAnswer();
    void answerAfterTheWindowClosedIsDropped();
    void chosenDisconnectStaysShownWhereItCannotWork();
    void okSavesCancelTakesBack_data();
    void okSavesCancelTakesBack();

private:
    std::unique_ptr<XdgFolders> folders;
};

// Each test starts from reset globals and settings and a fresh XdgFolders. The fake also holds a
// ppp0 link with zero bytes, the link that the serial-port rows expect to be asked about.
void TstOptionsAtLimit::init()
{
    ResetAllGlobals();
    ResetSettingsGlobals();
    folders = std::make_unique<XdgFolders>();
    fake::SetInterfaceBytes(QStringLiteral("ppp0"), 0, 0);
}

void TstOptionsAtLimit::cleanup()
{
    // Destroying the XdgFolders before the settings reset means the next init builds new folders
    // from scratch.
    folders.reset();
    ResetSettingsGlobals();
}

void TstOptionsAtLimit::offeredOnlyWhereNetworkManagerManagesTheLink_data()
{
    // Each NetworkManager answer is paired with whether disconnect is offered and the exact reason
    // shown. Only Manages offers it, and it has no reason.
    QTest::addColumn<platform::LinkManager>("answer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("reason");
    QTest::newRow("managed") << platform::LinkManager::Manages << true << QString();
    QTest::newRow("pppd alone") << platform::LinkManager::Unmanaged << false
                                << "NetworkManager does not manage ppp0: Orvane cannot disconnect it.";
    QTest::newRow("no NetworkManager") << platform::LinkManager::Absent << false
                                       << "NetworkManager is not running: Orvane cannot disconnect.";
    QTest::newRow("never answers") << platform::LinkManager::Silent << false
                                   << "NetworkManager does not answer: Orvane cannot disconnect.";
}

void TstOptionsAtLimit::offeredOnlyWhereNetworkManagerManagesTheLink()
{
    QFETCH(platform::LinkManager, answer);
    QFETCH(bool, offered);
    QFETCH(QString, reason);
    fake::SetLinkManager(answer);
    frmOptions options;
    // Warn is the starting choice whatever the answer is.
    QCOMPARE(options.fraAtLimit->cboAtLimit->currentText(), QStringLiteral("Warn"));
    QCOMPARE(DisconnectOffered(options), offered);
    // The window is never shown, so isVisible would be false for every child. isVisibleTo the
    // frame checks only the label's own shown or hidden state. The reason shows exactly when
    // disconnect is not offered.
    QCOMPARE(options.fraAtLimit->lblAtLimitReason->isVisibleTo(options.fraAtLimit), !offered);
    if (!offered)
        QCOMPARE(options.fraAtLimit->lblAtLimitReason->text(), reason);
}

void TstOptionsAtLimit::asksAboutTheLinkTheDetectionFollows_data()
{
    // Which interface the window asks about. Serial detection always asks about ppp0, even when
    // data is counted on eth0. Interface detection asks about its own interface, unless [Data]
    // counts on an interface of its own, which then wins (usb0 over wwan0).
    QTest::addColumn<QString>("conf");
    QTest::addColumn<QString>("asked");
    QTest::newRow("serial port: the ppp link") << "[Options]\nDetection=serial\n"
                                               << "ppp0";
    QTest::newRow("serial port, data counted on eth0: still the ppp link")
        << "[Options]\nDetection=serial\n[Data]\nCount=true\nInterface=eth0\n"
        << "ppp0";
    QTest::newRow("interface detection") << "[Options]\nDetection=interface\nInterface=wwan0\n"
                                         << "wwan0";
    QTest::newRow("data's own interface wins")
        << "[Options]\nDetection=interface\nInterface=wwan0\n[Data]\nCount=true\nInterface=usb0\n"
        << "usb0";
}

void TstOptionsAtLimit::asksAboutTheLinkTheDetectionFollows()
{
    QFETCH(QString, conf);
    QFETCH(QString, asked);
    PutProgramFile(ConfName, conf.toUtf8());
    LoadSettings();
    frmOptions options;
    // Exactly one question is expected per window, naming the interface.
    QCOMPARE(fake::LinkManagerQuestions(), QStringList{asked});
}

// The window opens at once, the choice greyed while NetworkManager is asked.
void TstOptionsAtLimit::waitsGreyedForTheAnswer()
{
    // The fake holds its answer until AnswerLinkManager, which returns how many answers it
    // delivered. Meanwhile the combo box is disabled and the reason starts with "Asking
    // NetworkManager"; once the answer lands, disconnect is offered and the reason hides.
    fake::SetLinkManagerPending(true);
    frmOptions options;
    QVERIFY(!DisconnectOffered(options));
    QVERIFY(!options.fraAtLimit->cboAtLimit->isEnabled());
    QVERIFY(options.fraAtLimit->lblAtLimitReason->text().startsWith(QStringLiteral("Asking NetworkManager")));
    QCOMPARE(fake::AnswerLinkManager(), 1);
    QVERIFY(DisconnectOffered(options));
    QVERIFY(!options.fraAtLimit->lblAtLimitReason->isVisibleTo(options.fraAtLimit));
}

void TstOptionsAtLimit::answerAfterTheWindowClosedIsDropped()
{
    fake::SetLinkManagerPending(true);
    {
        // The window is destroyed while the question is still pending.
        frmOptions options;
    }
    // The held answer is still delivered once, after its window is gone; the test passes only if
    // that delivery does no harm.
    QCOMPARE(fake::AnswerLinkManager(), 1);
}

// A disconnect chosen before (NetworkManager since gone) is shown as it is, and Warn can
// still be taken; the disconnect cannot be taken again once left.
void TstOptionsAtLimit::chosenDisconnectStaysShownWhereItCannotWork()
{
    // A saved disconnect choice with NetworkManager absent. The combo box stays enabled and shows
    // the choice, but its disconnect row is disabled.
    PutProgramFile(ConfName, "[Plan]\nAtLimit=disconnect\n");
    LoadSettings();
    fake::SetLinkManager(platform::LinkManager::Absent);
    frmOptions options;
    QComboBox* choice = options.fraAtLimit->cboAtLimit;
    QCOMPARE(choice->currentText(), QStringLiteral("Warn and disconnect"));
    QVERIFY(choice->isEnabled());
    QVERIFY(!DisconnectOffered(options));
    // Choices apply to Options at once, before OK, so taking Warn is visible in Options.atLimit
    // straight away.
    choice->setCurrentIndex(0);
    QCOMPARE(Options.atLimit, LimitAction::Warn);
}

void TstOptionsAtLimit::okSavesCancelTakesBack_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Picking row 1 sets Disconnect live. OK keeps it and writes "[Plan]\nAtLimit=disconnect\n" into
// the conf file. Cancel puts back Warn and leaves that text out of the file.
void TstOptionsAtLimit::okSavesCancelTakesBack()
{
    QFETCH(bool, ok);
    frmOptions options;
    options.fraAtLimit->cboAtLimit->setCurrentIndex(1);
    QCOMPARE(Options.atLimit, LimitAction::Disconnect);
    QTest::mouseClick(ok ? options.cmdOK : options.cmdCancel, Qt::LeftButton);
    QCOMPARE(Options.atLimit, ok ? LimitAction::Disconnect : LimitAction::Warn);
    QCOMPARE(ProgramFileBytes(ConfName).contains("[Plan]\nAtLimit=disconnect\n"), ok);
}

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstOptionsAtLimit)
#include "tst_optionsatlimit.moc"
