// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace platform::posix {

// The data-folder rule without the process-wide cache, so tests can try its branches:
// `home` is the value of ORVANE_HOME (empty when unset), `exeFolder` the folder of the
// executable, `perUserFolder` the per-user data folder (AppDataLocation).
// The order: `home` when set (made when missing); else `exeFolder` only when it already
// holds ORV.DAT (a portable copy); else `perUserFolder`. A chosen `home` or `exeFolder`
// that cannot be written gives way to `perUserFolder`, never to `exeFolder`; ORV.DAT
// read there is then copied to `perUserFolder` when that has none of its own yet.
// The folder returned exists, unless even the per-user folder cannot be made.
QString ChooseProgramFolder(const QString& home, const QString& exeFolder, const QString& perUserFolder);

// Folder of the running executable, also before a QCoreApplication exists.
QString ExecutableFolder();

} // namespace platform::posix
