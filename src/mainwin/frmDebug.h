// SPDX-License-Identifier: MIT
#pragma once

// The diagnostics window: what the lookup service reported at start-up, which timer runs,
// the detection flags and the watched port. Reached by the main window's "S" button;
// modeless, read-only, and not counted among the open dialogs.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmDebug : public QDialog {
    Q_OBJECT
public:
    explicit frmDebug(QWidget* parent = nullptr);

    QPlainTextEdit* txtDebugInfo;
    QPushButton* cmdOK;
};

// The text without its trailing blanks and NULs.
QString TrimApiText(const QString& text);
// The window's lines as they stand now, each ended by CR LF.
QString DebugInfoText();
