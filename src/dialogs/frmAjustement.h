#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmAjustement : public QDialog {
    Q_OBJECT
public:
    explicit frmAjustement(QWidget* parent = nullptr);
};
