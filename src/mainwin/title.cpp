#include "mainwin/title.h"

#include "core/state.h"
#include "core/timetext.h"
#include "platform/platform_ui.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

QString TitleText;
qint16 InTray = 0;

namespace {

QPointer<QWidget> TitleWindow;

} // namespace

QString CurrentTitleText()
{
    if (!InTray)
        return ProductName;
    switch (State.TipTimer) {
    case 1:
        return QStringLiteral("S: ") + FormatHmsWide(SessionTime);
    case 2:
        return QStringLiteral("D: ") + FormatHmsWide(State.DayTime);
    case 3:
        return QStringLiteral("M: ") + FormatHmsWide(State.MonthTime);
    default:
        return ProductName;
    }
}

void RefreshTitle()
{
    TitleText = CurrentTitleText();
    // Nothing reads the caption of a hidden window (the window system lists only the
    // windows it shows), and each new caption costs a round trip to the X server: while
    // the window is hidden, only the tip follows the counter, every second.
    if (TitleWindow && TitleWindow->isVisible())
        TitleWindow->setWindowTitle(TitleText);
    platform::TrayModify(ProgramIcon(), TitleText);
}

void SetTitleWindow(QWidget* window)
{
    TitleWindow = window;
}

const QIcon& ProgramIcon()
{
    static const QIcon icon(QStringLiteral(":/orvane/orvane.png"));
    return icon;
}

void ResetTitleGlobals()
{
    TitleText.clear();
    InTray = 0;
    OpenDialogs = 0;
}
