// SPDX-License-Identifier: MIT
#pragma once

// Acts on the program's modal windows from inside the event loops that show them: each
// time a new modal window comes up, the next queued action runs on it (look at it, click a
// button, close it). The action runs once the window is active, since that is when the
// program's windows read their data.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModalWatch : public QObject {
public:
    using Action = std::function<void(QWidget* modal)>;

    ModalWatch()
    {
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, &ModalWatch::Poll);
        timer.start();
    }

    void Then(Action action) { actions.append(std::move(action)); }

    // The next modal window must be a T: the action gets it as one. Any other window fails
    // the test and is closed.
    template <typename T, typename TypedAction> void Then(TypedAction action)
    {
        Then([action](QWidget* modal) {
            if (auto* window = qobject_cast<T*>(modal)) {
                action(window);
                return;
            }
            Dismiss(modal);
            QFAIL("the expected modal window is not shown");
        });
    }

    // Class names of the modal windows met, in order.
    QStringList seen;

    // Closes a dialog the way its user would: its named button when it has one, else done().
    static void Press(QWidget* modal, const char* buttonName)
    {
        if (auto* button = modal->findChild<QAbstractButton*>(QLatin1String(buttonName))) {
            button->click();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Accepted);
    }

private:
    static void Dismiss(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
    }

    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        seen.append(QString::fromLatin1(modal->metaObject()->className()));
        // A window nobody expected is closed, so that no test hangs on it; `seen` names it.
        if (actions.isEmpty()) {
            Dismiss(modal);
            return;
        }
        const QPointer<QWidget> shown = modal;
        if (!QTest::qWaitForWindowActive(modal))
            qWarning("modal window never became active");
        if (shown)
            actions.takeFirst()(shown);
    }

    QTimer timer;
    QList<Action> actions;
    QPointer<QWidget> last;
};
