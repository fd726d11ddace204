#pragma once
// Placeholder: replaced by the window itself.
#include <QDialog>
class frmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutBox(QWidget* parent = nullptr);
};
