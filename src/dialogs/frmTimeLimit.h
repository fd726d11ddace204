#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmTimeLimit : public QDialog {
    Q_OBJECT
public:
    explicit frmTimeLimit(QWidget* parent = nullptr);
};
