// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// orvane.core: the record file, the tick and the detection; silent unless switched on
// with QT_LOGGING_RULES="orvane.core.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCore)
