// SPDX-License-Identifier: MIT
#include "mainwin/title.h"

#include "core/state.h"
#include "core/timetext.h"
#include "data/datacounts.h"
#include "platform/platform_ui.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

QString TitleText;
qint16 InTray = 0;

namespace {

QPointer<QWidget> TitleWindow;
// The tip as the tray was last given it.
QString TipShown;

// The counter the title shows, if any.
std::optional<Counter> TitleCounter()
{
    if (!InTray || State.TipTimer < 1 || State.TipTimer > 3)
        return std::nullopt;
    return static_cast<Counter>(State.TipTimer - 1);
}

void SetTip(const QString& tip)
{
    TipShown = tip;
    platform::TrayModify(ProgramIcon(), tip);
}

} // namespace

QString CurrentTitleText()
{
    if (!InTray)
        return ProductName;
    switch (State.TipTimer) {
    case 1:
        return QCoreApplication::translate("Counters", "S: ") + FormatHmsWide(SessionTime);
    case 2:
        return QCoreApplication::translate("Counters", "D: ") + FormatHmsWide(State.DayTime);
    case 3:
        return QCoreApplication::translate("Counters", "M: ") + FormatHmsWide(State.MonthTime);
    default:
        return ProductName;
    }
}

QString CounterName(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return QCoreApplication::translate("Counters", "Session");
    case Counter::Day:
        return QCoreApplication::translate("Counters", "Day");
    case Counter::Month:
        break;
    }
    return QCoreApplication::translate("Counters", "Month");
}

QString DataTipLine(Counter counter)
{
    QString line = CounterName(counter) + QLatin1Char(' ') + FormatBytes(DataOf(counter).Total());
    const qint64 limit = DataLimitOf(counter);
    if (limit >= 0)
        line += QCoreApplication::translate("Counters", " of ") + FormatDataLimit(limit);
    return line;
}

QString CurrentTipText()
{
    const QString title = CurrentTitleText();
    const std::optional<Counter> counter = TitleCounter();
    if (!counter || !DataCounting())
        return title;
    return title + QLatin1Char('\n') + DataTipLine(*counter);
}

void RefreshTitle()
{
    TitleText = CurrentTitleText();
    // Nothing reads the caption of a hidden window (the window system lists only the
    // windows it shows), and each new caption costs a round trip to the X server: while
    // the window is hidden, only the tip follows the counter, every second.
    if (TitleWindow && TitleWindow->isVisible())
        TitleWindow->setWindowTitle(TitleText);
    SetTip(CurrentTipText());
}

void RefreshTip()
{
    const QString tip = CurrentTipText();
    if (tip != TipShown)
        SetTip(tip);
}

void SetTitleWindow(QWidget* window)
{
    TitleWindow = window;
}

const QIcon& ProgramIcon()
{
    // Read as the PNG it is, by Qt's own reader: an icon made from a file name, or a reader left
    // to guess, asks every image plug-in whether it can read the file, and so loads the GIF, ICO
    // and JPEG readers (and libjpeg) at start-up.
    static const QIcon icon = [] {
        QImageReader reader(QStringLiteral(":/orvane/orvane.png"), "png");
        reader.setAutoDetectImageFormat(false);
        return QIcon(QPixmap::fromImage(reader.read()));
    }();
    return icon;
}

void ResetTitleGlobals()
{
    TitleText.clear();
    TipShown.clear();
    InTray = 0;
    OpenDialogs = 0;
}
