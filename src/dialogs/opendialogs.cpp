#include "dialogs/opendialogs.h"

qint16 OpenDialogs = 0;
