#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmDebug : public QDialog {
    Q_OBJECT
public:
    explicit frmDebug(QWidget* parent = nullptr);
};
