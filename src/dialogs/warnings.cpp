// Placeholder: replaced by the limit warnings.
#include "dialogs/warnings.h"
void OpenWarning(Warning) {}
