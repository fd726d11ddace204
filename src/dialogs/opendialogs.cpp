// SPDX-License-Identifier: MIT
#include "dialogs/opendialogs.h"

qint16 OpenDialogs = 0;
