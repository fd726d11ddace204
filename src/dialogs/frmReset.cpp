// Placeholder: replaced by the window itself.
#include "dialogs/frmReset.h"
frmReset::frmReset(QWidget* parent) : QDialog(parent) {}
