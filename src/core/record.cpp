// Placeholder: replaced by the record reader and writer.
#include "core/record.h"
void ReadRecord(const QByteArray&, StateRecord&) {}
QByteArray WriteRecord(const StateRecord&) { return {}; }
QString RecordFilePath() { return platform::ProgramFolder() + QStringLiteral("/ORV.DAT"); }
bool LoadState() { return false; }
void SaveState() {}
