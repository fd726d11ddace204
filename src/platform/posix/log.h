// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// orvane.platform: why a port test, a lookup, a folder or the single-copy lock did what
// it did; silent unless switched on with QT_LOGGING_RULES="orvane.platform.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
