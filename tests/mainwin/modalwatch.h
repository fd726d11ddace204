#pragma once

// Answers the program's modal windows in a test: every time a new modal window becomes the
// active one, the next queued action runs on it (click a button, close it, look at it).

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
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
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        seen.append(QString::fromLatin1(modal->metaObject()->className()));
        if (!actions.isEmpty())
            actions.takeFirst()(modal);
    }

    QTimer timer;
    QList<Action> actions;
    QPointer<QWidget> last;
};
