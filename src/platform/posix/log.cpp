// SPDX-License-Identifier: MIT
#include "platform/posix/log.h"

// Info messages and above show by default; debug ones need switching on.
Q_LOGGING_CATEGORY(lcPlatform, "orvane.platform", QtInfoMsg)
