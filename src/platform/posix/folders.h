#pragma once

#include <QString>

namespace platform::posix {

// The data-folder rule without the process-wide cache, so tests can try its branches:
// `home` is the value of ORVANE_HOME (empty when unset), `exeFolder` the folder of the
// executable. The folder returned exists, unless even the per-user folder cannot be made.
QString ChooseProgramFolder(const QString& home, const QString& exeFolder);

// Folder of the running executable, also before a QCoreApplication exists.
QString ExecutableFolder();

} // namespace platform::posix
