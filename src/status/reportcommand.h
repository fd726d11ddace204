#pragma once

#include <QStringList>

// `orvane --report [options]`: prints connected time per day or month; returns the exit
// status. `arguments` are those after --report.
int RunReport(const QStringList& arguments);
