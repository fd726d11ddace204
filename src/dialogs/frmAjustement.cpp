// Placeholder: replaced by the window itself.
#include "dialogs/frmAjustement.h"
frmAjustement::frmAjustement(QWidget* parent) : QDialog(parent) {}
