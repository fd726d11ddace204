// SPDX-License-Identifier: MIT
#include "dialogs/frmFirstConnection.h"

#include "core/state.h"
#include "display/classiclook.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// NetworkManager's first answer, asked for as the first run began, usually came long before the
// setup was saved; one that is slow must not keep the newcomer waiting.
constexpr int NetworkInformationWaitMs = 3000;

// Two wordings, the metered one with or without the interface name. Any other kind is shown as a
// plain interface, for example "through the network interface eth0, not through a modem." The None
// kind never reaches this, because OfferFoundConnection returns first.
QString FoundText(const FoundConnection& found)
{
    if (found.kind == FoundConnection::Kind::Metered) {
        const QString through =
            found.interfaceName.isEmpty()
                ? frmFirstConnection::tr("This computer is online through a metered connection.")
                : frmFirstConnection::tr("This computer is online through a metered connection "
                                         "(%1).")
                      .arg(found.interfaceName);
        return through + QStringLiteral("\n\n") +
               frmFirstConnection::tr("Count the time this connection is up? Orvane will then count it "
                                      "instead of the modem's serial port.");
    }
    return frmFirstConnection::tr("This computer is online through the network interface %1, not "
                                  "through a modem.")
               .arg(found.interfaceName) +
           QStringLiteral("\n\n") +
           frmFirstConnection::tr("Count the time %1 is up? Orvane will then count it instead of the "
                                  "modem's serial port.")
               .arg(found.interfaceName);
}

void WaitForNetworkInformation()
{
    // Returns at once when the service has already answered, so most first runs never enter the
    // loop.
    if (platform::MeteredInfoSettled())
        return;
    QEventLoop loop;
    QTimer poll;
    // The deadline starts before the loop. With no answer, the poll about 3000 ms in, roughly the
    // 60th, quits it, so the wait is bounded near three seconds.
    const QDeadlineTimer deadline(NetworkInformationWaitMs);
    // A nested event loop keeps the program handling events, so the service's answer can arrive;
    // the check runs every 50 ms.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (platform::MeteredInfoSettled() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
}

} // namespace

frmFirstConnection::frmFirstConnection(const FoundConnection& found, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFirstConnection"));
    setWindowTitle(QStringLiteral("Orvane"));
    BuildControls(found);
    FollowDesktopLook(this);
    connect(cmdTake, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdKeepModem, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFirstConnection::BuildControls(const FoundConnection& found)
{
    lblFound = new QLabel(FoundText(found), this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setWordWrap(true);
    // Wide enough for the sentence to read as two or three lines, not a column of words.
    lblFound->setMinimumWidth(lblFound->fontMetrics().averageCharWidth() * 50);

    chkCountData = new QCheckBox(tr("Count its data too (bytes received and sent)"), this);
    chkCountData->setObjectName(QStringLiteral("chkCountData"));
    // The box is ticked and shown only for a metered connection. For an interface it stays hidden
    // and unticked.
    chkCountData->setChecked(found.kind == FoundConnection::Kind::Metered);
    chkCountData->setVisible(found.kind == FoundConnection::Kind::Metered);

    cmdTake = new QPushButton(tr("Count this connection"), this);
    cmdTake->setObjectName(QStringLiteral("cmdTake"));
    cmdTake->setDefault(true);
    cmdKeepModem = new QPushButton(tr("Keep the modem (%1)").arg(State.ComPort), this);
    cmdKeepModem->setObjectName(QStringLiteral("cmdKeepModem"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTake);
    buttons->addWidget(cmdKeepModem);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFound);
    layout->addWidget(chkCountData);
    layout->addLayout(buttons);
    // The dialog takes its layout's preferred size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cmdTake->setFocus();
}

bool frmFirstConnection::CountData() const
{
    // A hidden box reads false whatever its check state, so an interface offer never turns on data
    // counting.
    return !chkCountData->isHidden() && chkCountData->isChecked();
}

void OfferFoundConnection()
{
    WaitForNetworkInformation();
    const FoundConnection found = FindConnectionToOffer();
    if (found.kind == FoundConnection::Kind::None)
        return;
    bool countData = false;
    {
        frmFirstConnection offer(found);
        // Keep the modem and Esc both reject, which leaves the setup's choice untouched.
        if (offer.exec() != QDialog::Accepted)
            return;
        countData = offer.CountData();
    }
    if (!TakeFoundConnection(found, countData)) {
        // The wording is the options window's own, translated under its context, naming the
        // settings file that could not be written.
        platform::MessageBox(
            QCoreApplication::translate("frmOptions", "The options could not be saved in %1.")
                .arg(SettingsFile()),
            QCoreApplication::translate("frmOptions", "Options"), platform::MB_ICONWARNING);
    }
}
