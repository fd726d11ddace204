// Placeholder: replaced by the window itself.
#include "dialogs/frmTimeLimit.h"
frmTimeLimit::frmTimeLimit(QWidget* parent) : QDialog(parent) {}
