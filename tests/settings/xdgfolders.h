// SPDX-License-Identifier: MIT
#pragma once

// Autostart folders of the test's own: XDG_CONFIG_HOME, XDG_CONFIG_DIRS (two folders, the
// entry in the second) and PATH in a temporary folder for one test, then as they were.

#include "support/files.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

// Construction saves the three variables and points them into the temporary folder, and
// destruction writes the saved values back. Copying is deleted, so only one object restores them.
class XdgFolders {
public:
    XdgFolders()
    {
        for (const char* name : Names)
            saved.append(qgetenv(name));
        qputenv("XDG_CONFIG_HOME", user().toUtf8());
        // The first listed folder stays empty, so a system entry can only be found through the
        // second folder in the list.
        qputenv("XDG_CONFIG_DIRS", (root.path() + "/xdg1:" + system()).toUtf8());
        qputenv("PATH", (root.path() + "/bin").toUtf8());
    }
    ~XdgFolders()
    {
        // The three values are restored in the order of Names, the same order in which they were
        // saved.
        for (int i = 0; i < 3; ++i)
            qputenv(Names[i], saved[i]);
    }
    XdgFolders(const XdgFolders&) = delete;
    XdgFolders& operator=(const XdgFolders&) = delete;

    QString user() const { return root.path() + "/home-config"; }
    QString system() const { return root.path() + "/xdg2"; }
    QString userEntry() const { return user() + "/autostart/orvane.desktop"; }
    QString systemEntry() const { return system() + "/autostart/orvane.desktop"; }
    QString bin() const { return root.path() + "/bin"; }

private:
    static constexpr const char* Names[3] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "PATH"};
    QTemporaryDir root;
    QList<QByteArray> saved;
};

inline const QByteArray PlainEntry = "[Desktop Entry]\nType=Application\nName=Orvane\nExec=orvane\n";
inline const QByteArray HiddenEntry = PlainEntry + "Hidden=true\n";

inline void PutEntry(const QString& path, const QByteArray& bytes)
{
    if (bytes.isNull())
        return;
    // The autostart folder is created first, since the temporary tree starts empty.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    PutFile(path, bytes);
}
