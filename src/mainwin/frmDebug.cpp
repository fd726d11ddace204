// Placeholder: replaced by the window itself.
#include "mainwin/frmDebug.h"
frmDebug::frmDebug(QWidget* parent) : QDialog(parent) {}
