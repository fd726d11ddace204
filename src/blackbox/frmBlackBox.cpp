// Placeholder: replaced by the window itself.
#include "blackbox/frmBlackBox.h"
frmBlackBox::frmBlackBox(QWidget* parent) : QDialog(parent) {}
