// Placeholder: replaced by the window itself.
#include "dialogs/frmAboutBox.h"
frmAboutBox::frmAboutBox(QWidget* parent) : QDialog(parent) {}
