// SPDX-License-Identifier: MIT
#include "core/corelog.h"

Q_LOGGING_CATEGORY(lcCore, "orvane.core", QtInfoMsg)
