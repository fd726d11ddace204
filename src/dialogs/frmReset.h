#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmReset : public QDialog {
    Q_OBJECT
public:
    explicit frmReset(QWidget* parent = nullptr);
};
