#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);
};
