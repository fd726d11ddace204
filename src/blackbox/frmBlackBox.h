#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmBlackBox : public QDialog {
    Q_OBJECT
public:
    explicit frmBlackBox(QWidget* parent = nullptr);
};
