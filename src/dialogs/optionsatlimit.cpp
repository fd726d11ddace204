// SPDX-License-Identifier: MIT
#include "dialogs/optionsatlimit.h"

#include "data/linkinterfaces.h"
#include "dialogs/optionscontrols.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>

namespace {

// Index of "Warn and disconnect" in cboAtLimit, with Warn at 0; both the saved setting and the
// enabling of that item go through it.
constexpr int DisconnectIndex = 1;

// An empty text goes with Manages, where the label is hidden; Silent, and any value no case
// matches, fall through to the "does not answer" sentence.
QString Reason(platform::LinkManager answer, const QString& link)
{
    switch (answer) {
    case platform::LinkManager::Manages:
        return {};
    case platform::LinkManager::Unmanaged:
        // An empty link means no interface carries the connection, so the sentence names none.
        return link.isEmpty()
                   ? QCoreApplication::translate(
                         "AtLimitChoice",
                         "No network interface carries the connection now: it cannot be disconnected.")
                   : QCoreApplication::translate(
                         "AtLimitChoice", "NetworkManager does not manage %1: Orvane cannot disconnect it.")
                         .arg(link);
    case platform::LinkManager::Absent:
        return QCoreApplication::translate("AtLimitChoice",
                                           "NetworkManager is not running: Orvane cannot disconnect.");
    case platform::LinkManager::Silent:
        break;
    }
    return QCoreApplication::translate("AtLimitChoice",
                                       "NetworkManager does not answer: Orvane cannot disconnect.");
}

} // namespace

AtLimitChoice::AtLimitChoice(QWidget* parent, int top, int width) : QGroupBox(tr(" Limits: "), parent)
{
    setObjectName(QStringLiteral("fraAtLimit"));
    PlaceTwips(this, 135, top, width, Height);
    setFont(UiFont(OptionsFont, 8.25, true));

    lblAtLimit = AddControl<QLabel>(this, QStringLiteral("lblAtLimit"), 240, 345, 1755, 240);
    lblAtLimit->setText(tr("When a limit is reached:"));
    cboAtLimit = AddControl<QComboBox>(this, QStringLiteral("cboAtLimit"), 2040, 300, 3375, 315);
    cboAtLimit->addItem(tr("Warn"));
    cboAtLimit->addItem(tr("Warn and disconnect"));
    lblAtLimit->setBuddy(cboAtLimit);
    lblAtLimitReason =
        AddControl<QLabel>(this, QStringLiteral("lblAtLimitReason"), 240, 690, width - 480, 240);

    // Set before the signal is connected, so showing the stored setting does not write Options
    // back through cboAtLimit_Change.
    cboAtLimit->setCurrentIndex(Options.atLimit == LimitAction::Disconnect ? DisconnectIndex : 0);
    connect(cboAtLimit, &QComboBox::currentIndexChanged, this, &AtLimitChoice::cboAtLimit_Change);
    // Until the answer comes, the disconnect item is greyed, and the combo stays usable only if
    // Disconnect is already chosen.
    Offer(false, tr("Asking NetworkManager whether it can disconnect..."));
    AskNetworkManager();
}

void AtLimitChoice::AskNetworkManager()
{
    // The link is worked out once, from the interfaces' byte counts as the window opens, and the
    // same name goes into the reason text.
    const QString link = LinkToDisconnect(platform::ReadInterfaceBytes());
    // The answer may arrive after this section is destroyed; the QPointer is then null and the
    // answer is dropped.
    QPointer<AtLimitChoice> self(this);
    platform::AskLinkManager(link, [self, link](platform::LinkManager answer) {
        if (self)
            self->Offer(answer == platform::LinkManager::Manages, Reason(answer, link));
    });
}

// A disconnect already chosen stays shown while it cannot be offered, so nothing changes
// unseen; Warn can always be taken back.
void AtLimitChoice::Offer(bool offered, const QString& reason)
{
    auto* items = qobject_cast<QStandardItemModel*>(cboAtLimit->model());
    if (items != nullptr)
        items->item(DisconnectIndex)->setEnabled(offered);
    // E.g. an Unmanaged answer with Warn chosen greys the whole combo; with Disconnect chosen the
    // combo stays usable so Warn can still be picked, though Disconnect cannot be picked again.
    cboAtLimit->setEnabled(offered || cboAtLimit->currentIndex() == DisconnectIndex);
    lblAtLimitReason->setText(reason);
    lblAtLimitReason->setVisible(!offered);
}

void AtLimitChoice::cboAtLimit_Change(int index)
{
    // Any index other than DisconnectIndex, including -1 for no selection, stores Warn.
    Options.atLimit = index == DisconnectIndex ? LimitAction::Disconnect : LimitAction::Warn;
}
