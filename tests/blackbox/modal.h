#pragma once

// Drives a modal window from inside the event loop that shows it.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Once the event loop of the next modal window runs: finds that window as a T, waits for
// its activation (which is when the windows read their data) and runs action on it. The
// action must close it. A window of another kind is hidden, so no test hangs on it.
template <typename T, typename Action> void OnModal(Action action)
{
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<T*>(modal);
        if (!window) {
            if (modal)
                modal->hide();
            QFAIL("the expected modal window is not shown");
        }
        if (!QTest::qWaitForWindowActive(window))
            qWarning("modal window never became active");
        action(window);
    });
}
