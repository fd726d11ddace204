// SPDX-License-Identifier: MIT
// The about box: the uptime line that follows the clock, and how it closes.

#include "dialogs/frmAboutBox.h"
#include "support/fixture.h"
#include "support/modalwatch.h"
#include "support/windowchecks.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class tst_About : public QObject {
    Q_OBJECT

private slots:
    void init();
    void uptimeLineFollowsTheClock();
    void onlyOkCloses();
    void showsALogo();
};

void tst_About::init()
{
    // Resets the fake clock and the OpenDialogs count, among the rest, so each test starts alike.
    ResetAllGlobals();
}

void tst_About::uptimeLineFollowsTheClock()
{
    // 3723 seconds is 1 hour, 2 minutes and 3 seconds.
    fake::SetTickMs(3723 * 1000);
    frmAboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QCOMPARE(about.lblWinSession->text(), "Windows has been running for  1 hour, 2 minutes and 3 seconds.");

    // Moving the clock alone does not change the label. Firing the one-second timer's timeout by
    // hand makes it read the clock again: 3725 s gives 5 seconds.
    fake::AdvanceMs(2000);
    QVERIFY(about.tmrWinTime->isActive());
    QCOMPARE(about.tmrWinTime->interval(), 1000);
    QMetaObject::invokeMethod(about.tmrWinTime, "timeout");
    QCOMPARE(about.lblWinSession->text(), "Windows has been running for  1 hour, 2 minutes and 5 seconds.");

    // Coming back to the front refreshes the line at once, before the next tick.
    fake::AdvanceMs(60 * 1000);
    // Another window takes the front and the box is activated again. At 3785 s, that is 1 h 3 min
    // 5 s, the line is already up to date without a timer tick.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QCOMPARE(about.lblWinSession->text(), "Windows has been running for  1 hour, 3 minutes and 5 seconds.");
}

void tst_About::onlyOkCloses()
{
    bool stayedAfterEscape = false;
    bool stayedAfterClose = false;
    int openWhileShown = -1;
    {
        // Inside its own block, so the box is destroyed before OpenDialogs is checked for 0.
        frmAboutBox about;
        ModalWatch watch;
        // Runs once the box is shown modally. Escape and close() must both leave it visible; only
        // the OK click ends exec() as Accepted.
        watch.Then<frmAboutBox>([&](frmAboutBox* shown) {
            openWhileShown = OpenDialogs;
            QTest::keyClick(shown, Qt::Key_Escape);
            stayedAfterEscape = shown->isVisible();
            shown->close();
            stayedAfterClose = shown->isVisible();
            shown->cmdOK->click();
        });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }
    QVERIFY(stayedAfterEscape);
    QVERIFY(stayedAfterClose);
    QCOMPARE(openWhileShown, 1);
    QCOMPARE(OpenDialogs, 0);
}

void tst_About::showsALogo()
{
    frmAboutBox about;
    VERIFY_NO_DIFFERENCE(DialogWindowDifferences(about, {QStringLiteral("About Orvane"), 6300, 5370}));
    const QImage logo = about.imgLogoORV->pixmap().toImage();
    QVERIFY(!logo.isNull());
    // The logo counts as drawn once any pixel differs from the top-left one; both loops stop at
    // the first difference.
    bool drawn = false;
    for (int y = 0; y < logo.height() && !drawn; ++y) {
        for (int x = 0; x < logo.width() && !drawn; ++x)
            drawn = logo.pixel(x, y) != logo.pixel(0, 0);
    }
    QVERIFY2(drawn, "the logo is blank");
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
