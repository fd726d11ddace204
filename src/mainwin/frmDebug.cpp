// SPDX-License-Identifier: MIT
#include "mainwin/frmDebug.h"

#include "core/state.h"
#include "core/tick.h"
#include "display/classiclook.h"
#include "display/twips.h"
#include "mainwin/title.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A fixed-width text field of the lookup service, read whole, NULs included.
template <size_t N> QString FieldText(const char (&field)[N])
{
    return QString::fromLatin1(field, static_cast<qsizetype>(N));
}

// A flag as the old number formatting wrote it: a blank where a minus sign would go.
QString FlagText(qint16 flag)
{
    return flag < 0 ? QString::number(flag) : QLatin1Char(' ') + QString::number(flag);
}

QString TimerText(const char* name, const QTimer* timer)
{
    return QLatin1String(name) +
           (timer && timer->isActive() ? QLatin1String(": Enabled") : QLatin1String(": Disabled"));
}

} // namespace

QString TrimApiText(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QChar(0)))
        --end;
    return text.left(end);
}

QString DebugInfoText()
{
    const QStringList lines{
        QCoreApplication::translate("frmDebug", "TCP/IP Info: ") +
            TrimApiText(FieldText(WinsockData.szDescription)),
        QCoreApplication::translate("frmDebug", "TCP/IP Status: ") +
            TrimApiText(FieldText(WinsockData.szSystemStatus)),
        TimerText("tmrTimer", tmrTimer),
        TimerText("tmrComMonitor", tmrComMonitor),
        QStringLiteral("ConnectOverride: ") + FlagText(ConnectOverride),
        QStringLiteral("Connected: ") + FlagText(Connected),
        QStringLiteral("UseCommMonitoring: ") + FlagText(UseCommMonitoring),
        QCoreApplication::translate("frmDebug", "COM Port: ") + State.ComPort,
    };
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

frmDebug::frmDebug(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDebug"));
    SetUpDialogWindow(this, ProductName + tr(" Debug Info"), 5100, 2625);
    // Always opens at the same place, not centred like the dialogs.
    move(TwipsToPixelsX(1335), TwipsToPixelsY(1680));

    txtDebugInfo = new QPlainTextEdit(this);
    txtDebugInfo->setObjectName(QStringLiteral("txtDebugInfo"));
    txtDebugInfo->setReadOnly(true);
    txtDebugInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDebugInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = txtDebugInfo->palette();
    palette.setColor(QPalette::Base, Colours::LightGrey);
    txtDebugInfo->setPalette(palette);
    PlaceTwips(txtDebugInfo, 45, 45, 5010, 2175);
    // The text box breaks lines at LF alone; a CR would add an empty line.
    txtDebugInfo->setPlainText(DebugInfoText().remove(QLatin1Char('\r')));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 2070, 2295, 915, 285);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Unloaded whichever way it closes (OK, Enter, Escape): the next opening reads afresh.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    KeepClassicLook(this);
}
