// Placeholder: replaced by the window itself.
#include "dialogs/frmSetup.h"
frmSetup::frmSetup(QWidget* parent) : QDialog(parent) {}
