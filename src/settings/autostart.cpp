// SPDX-License-Identifier: MIT
#include "settings/autostart.h"

#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Joined straight after a config folder with no slash between, so "/etc/xdg" gives
// "/etc/xdg/autostart/orvane.desktop".
const QString EntryName = QStringLiteral("/autostart/orvane.desktop");

// Kept in the order XDG_CONFIG_DIRS lists them, so the first folder holding an entry is the one
// StartsAtLogin reads. Empty pieces, as in "a::b", are dropped.
QStringList SystemConfigFolders()
{
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        return {QStringLiteral("/etc/xdg")};
    return dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// An entry that exists and is not hidden starts the program.
bool EntryStarts(const QString& path)
{
    QFile file(path);
    // An entry that cannot be opened counts as not starting the program.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Only lines inside the [Desktop Entry] group count. The flag is reset at every group heading,
    // so a Hidden=true under any other group is ignored.
    bool inEntry = false;
    while (!file.atEnd()) {
        // Spaces are stripped before the comparison, so "Hidden = true" matches. The comparison is
        // case sensitive, so "hidden=true" does not.
        QByteArray line = file.readLine().trimmed();
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.replace(' ', "") == "Hidden=true")
            return false;
    }
    return true;
}

// The bare name when the copy that runs is the one the desktop finds in PATH: the entry
// then follows upgrades and moves of the package. Otherwise (a build tree, a copy kept
// in a folder of its own) the running binary's own path, quoted for the desktop.
QString ExecLine()
{
    // Both paths are made canonical, so a link in PATH that points at the running binary counts as
    // the same copy.
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString inPath = QStandardPaths::findExecutable(QStringLiteral("orvane"));
    if (!inPath.isEmpty() && QFileInfo(inPath).canonicalFilePath() == running)
        return QStringLiteral("orvane");
    // The backslash is escaped first, so the backslashes added for the other characters are not
    // doubled. For example, /opt/a$b/orvane is written as "/opt/a\$b/orvane".
    QString quoted = running;
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray EntryText(bool hidden)
{
    QByteArray text = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Orvane\n"
                      "Comment=Counts connected time in the notification area\n"
                      "Icon=orvane\n"
                      "Terminal=false\n";
    // Exec is worked out afresh on every write, so ticking the box again after the binary has
    // moved writes its new place.
    text += "Exec=" + ExecLine().toUtf8() + "\n";
    if (hidden)
        text += "Hidden=true\n";
    return text;
}

bool WriteEntry(const QByteArray& bytes)
{
    const QString path = UserAutostartFile();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        qCWarning(lcSettings) << "cannot make the autostart folder of" << path;
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the old entry whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    qCWarning(lcSettings) << "cannot write" << path << file.errorString();
    return false;
}

bool RemoveEntry()
{
    QFile file(UserAutostartFile());
    // A missing entry is already the state wished for, so it counts as success.
    if (!file.exists() || file.remove())
        return true;
    qCWarning(lcSettings) << "cannot remove" << file.fileName() << file.errorString();
    return false;
}

} // namespace

QString UserAutostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + EntryName;
}

bool SystemAutostartExists()
{
    for (const QString& folder : SystemConfigFolders()) {
        if (QFileInfo::exists(folder + EntryName))
            return true;
    }
    return false;
}

bool StartsAtLogin()
{
    const QString user = UserAutostartFile();
    // A user entry, even a hidden one, decides alone; the system folders are read only when the
    // user has none.
    if (QFileInfo::exists(user))
        return EntryStarts(user);
    for (const QString& folder : SystemConfigFolders()) {
        if (QFileInfo::exists(folder + EntryName))
            return EntryStarts(folder + EntryName);
    }
    return false;
}

bool SetStartAtLogin(bool start)
{
    if (start)
        return WriteEntry(EntryText(false));
    // A user entry with Hidden=true masks the system entry of the same name. Simply removing the
    // user's entry would let the system entry start the program again.
    if (SystemAutostartExists())
        return WriteEntry(EntryText(true));
    return RemoveEntry();
}

AutostartSnapshot TakeAutostartSnapshot()
{
    AutostartSnapshot snapshot;
    QFile file(UserAutostartFile());
    // A file that exists but cannot be opened is recorded as absent, so restoring this snapshot
    // would remove it.
    if (file.open(QIODevice::ReadOnly)) {
        snapshot.existed = true;
        snapshot.bytes = file.readAll();
    }
    return snapshot;
}

bool RestoreAutostart(const AutostartSnapshot& snapshot)
{
    return snapshot.existed ? WriteEntry(snapshot.bytes) : RemoveEntry();
}
