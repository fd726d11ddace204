// Placeholder: replaced by the black box log files.
#include "blackbox/blackboxlog.h"
#include "platform/platform.h"
QString LogFilePath(const QString& name) { return platform::ProgramFolder() + QLatin1Char('/') + name; }
QString DurationText(qint32) { return {}; }
QString BlackBoxLine(const QString&, const QString&, const QString&, qint32, bool) { return {}; }
void AppendBlackBoxLine(qint32, bool) {}
void RotateBlackBox() {}
bool EmptyLogFile(const QString&) { return false; }
