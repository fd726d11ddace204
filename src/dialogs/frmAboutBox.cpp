// SPDX-License-Identifier: MIT
#include "dialogs/frmAboutBox.h"

#include "core/commandline.h"
#include "core/tick.h"
#include "core/timetext.h"
#include "display/classiclook.h"
#include "display/twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

// A Qt resource path; QFile::exists tells whether the image was built into the program.
const QString LogoResource = QStringLiteral(":/orvane/logo.png");

// The shipped logo scaled into the image's place, or the product name drawn in its stead
// when the program was built without it.
QPixmap LogoPixmap(const QSize& size)
{
    if (QFile::exists(LogoResource)) {
        const QPixmap logo(LogoResource);
        // A resource that exists but does not decode falls through to the drawn name as well.
        if (!logo.isNull())
            return logo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The fallback is a transparent pixmap of the label's size with the product name centred in
    // bold italic navy.
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    QFont font = UiFont(QStringLiteral("Arial"), 26, true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Colours::Navy);
    painter.drawText(drawn.rect(), Qt::AlignCenter, ProductName);
    return drawn;
}

} // namespace

QString UptimeLine()
{
    // Translated under the dialog's context. The uptime itself comes from the tick count in
    // seconds, formatted by UptimeText.
    return QCoreApplication::translate("frmAboutBox", "Windows has been running for ") +
           UptimeText(TickSeconds());
}

frmAboutBox::frmAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    // The size is given in twips; the frame built next takes rect(), so it must follow this call.
    SetUpDialogWindow(this, tr("About Orvane"), 6300, 5370);
    BuildControls();

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(tmrWinTime, &QTimer::timeout, this, &frmAboutBox::tmrWinTime_Timer);
    // Started here and parented to the dialog, so it refreshes the line every second for as long
    // as the box exists.
    tmrWinTime->start();
    // Filled now as well as on activation, so the line is never empty under a window
    // manager that does not activate the box.
    ShowUptime();
    KeepClassicLook(this);
}

void frmAboutBox::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    fraWinFrame->setGeometry(rect());

    imgLogoORV = new QLabel(fraWinFrame);
    imgLogoORV->setObjectName(QStringLiteral("imgLogoORV"));
    PlaceTwips(imgLogoORV, 675, 180, 5055, 975);
    imgLogoORV->setAlignment(Qt::AlignCenter);
    // Made after PlaceTwips, so the pixmap is scaled to the label's placed size.
    imgLogoORV->setPixmap(LogoPixmap(imgLogoORV->size()));

    lblWinSession = new QLabel(fraWinFrame);
    lblWinSession->setObjectName(QStringLiteral("lblWinSession"));
    PlaceTwips(lblWinSession, 0, 2160, 6315, 195);
    lblWinSession->setAlignment(Qt::AlignCenter);
    lblWinSession->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    lblWinSession->setAutoFillBackground(false);

    cmdOK = new QPushButton(QStringLiteral("OK"), fraWinFrame);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    PlaceTwips(cmdOK, 90, 5040, 1770, 285);
    cmdOK->setDefault(true);

    tmrWinTime = new QTimer(this);
    tmrWinTime->setObjectName(QStringLiteral("tmrWinTime"));
    tmrWinTime->setInterval(1000);
}

// OK is wired straight to accept(), which this override does not touch, so it stays the only way
// to close the box.
void frmAboutBox::reject() {}

void frmAboutBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only a gain of activation refreshes the line; losing the focus also sends ActivationChange.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmAboutBox::Form_Activate()
{
    ShowUptime();
}

void frmAboutBox::tmrWinTime_Timer()
{
    ShowUptime();
}

void frmAboutBox::ShowUptime()
{
    lblWinSession->setText(UptimeLine());
}
