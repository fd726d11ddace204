// Placeholder: replaced by the hours, minutes and seconds bars of a dialog row.
#include "dialogs/timebars.h"
