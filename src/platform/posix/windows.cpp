// SPDX-License-Identifier: MIT
// Always-on-top switching and the help window.

#include "platform/platform_ui.h"
#include "platform/posix/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

constexpr int HELP_QUIT = 2;
constexpr int HelpWidth = 520;
constexpr int HelpHeight = 420;

QPointer<QTextBrowser> helpWindow;

// Esc and Ctrl+W close the help, as they close a document window.
class CloseByKeyboard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Cancel) || key->matches(QKeySequence::Close)) {
                static_cast<QWidget*>(watched)->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QTextBrowser* HelpWindow()
{
    if (!helpWindow) {
        helpWindow = new QTextBrowser;
        helpWindow->setObjectName(QStringLiteral("orvaneHelp"));
        helpWindow->setWindowTitle(QStringLiteral("Orvane Help"));
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->setProperty(ClassicLookProperty, true);
        helpWindow->setOpenExternalLinks(true);
        helpWindow->resize(HelpWidth, HelpHeight);
        helpWindow->installEventFilter(new CloseByKeyboard(helpWindow));
    }
    return helpWindow;
}

void ShowContents(const QString& file)
{
    QTextBrowser* browser = HelpWindow();
    if (QFileInfo(file).isFile()) {
        // Loaded as a source rather than as text, so links between pages of the help
        // resolve against its folder. Qt would keep showing an unchanged source as it
        // was; the file may have been changed since, so it is read again.
        const QUrl source = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        if (browser->source() == source)
            browser->reload();
        else
            browser->setSource(source, QTextDocument::HtmlResource);
    } else {
        qCDebug(lcPlatform) << "help file not found:" << file;
        browser->setPlainText(QCoreApplication::translate("Help", "The help file was not found:\n") + file);
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
}

} // namespace

void SetTopmost(QWidget* window, bool topmost)
{
    if (window == nullptr || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // Changing a window flag re-creates the native window and hides it; the main window
    // asks on every paint, so only a real change may pay for that.
    const bool visible = window->isVisible();
    const QPoint position = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    window->move(position);
    if (visible) {
        const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
}

void WinHelp(QWidget* /*window*/, const QString& file, int command, int /*data*/)
{
    if (command == HELP_CONTENTS)
        ShowContents(file);
    else if (command == HELP_QUIT && helpWindow)
        helpWindow->close();
}

} // namespace platform
