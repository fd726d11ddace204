// SPDX-License-Identifier: MIT
#pragma once

// The main window: the three counter rows (and their bytes while data is counted), the
// column of buttons that open the dialogs,
// the Top box and the menu bar that shows only while the pointer is at the window's top
// edge. Its load handler is the program's start-up and its quit handler the program's end.

#include "core/counterview.h"
#include "core/startup.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class DataStrip;
class DigitDisplay;
class frmDebug;

// What start-up ended with.
enum class LoadResult {
    Running,   // the program lives on in the notification area
    OtherCopy, // another copy runs already: this one ends
    NoWinsock, // the lookup service could not start: the program ends
    Ended,     // a quit (a termination signal) came while start-up was asking something
};

class frmOrvane : public QWidget, public CounterView {
    Q_OBJECT
public:
    explicit frmOrvane(QWidget* parent = nullptr);
    ~frmOrvane() override;

    // Start-up, with the program's arguments (without its own path).
    LoadResult Form_Load(const QStringList& arguments);
    // A request to close the main window. True when the program ends; false when the
    // request is refused (the close box, or a quit the user did not confirm).
    bool QueryUnload(QuitReason reason);

    // Places the controls for a menu bar shown or hidden; the menu bar procedures call it.
    // With keepControlsOnScreen the window's top edge moves instead of its controls, so
    // that nothing moves under the pointer.
    void LayOutMenuBar(bool shown, bool keepControlsOnScreen = false);

    // Made when the window first shows (BuildMenuBar): null until then.
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFichier = nullptr;
    QAction* mnuHistory = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuFileSeparator = nullptr;
    QAction* mnuQuit = nullptr;
    QMenu* mnuAide = nullptr;
    QAction* mnuContenu = nullptr;
    QAction* mnuSeparator = nullptr;
    QAction* mnuAbout = nullptr;
    // The notification area's menu: the File menu's items, Quit the default.
    QMenu* mnuTray = nullptr;

    QFrame* fraFrame = nullptr;
    QCheckBox* chkTop = nullptr;
    QPushButton* cmdDebug = nullptr;
    QPushButton* cmdAjuster = nullptr;
    QPushButton* cmdSetup = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdLimites = nullptr;
    QPushButton* cmdBlackBox = nullptr;
    QPushButton* cmdAbout = nullptr;
    DigitDisplay* digits = nullptr;
    // Under the frame, shown only while data is counted.
    DataStrip* fraData = nullptr;

    // The help file that Help, Contents opens; set at start-up.
    QString helpFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the counting reports: the digit rows, the caption and tip, the warnings.
    void CounterChanged(Counter counter, qint32 seconds) override;
    void TitleChanged() override;
    void LimitReached(Counter counter) override;
    void EarlyWarning(Counter counter, int percent) override;
    void ConnectionStarted() override;
    void ConnectionEnded(qint32 seconds) override;
    void ShowLogViewer(bool oldLog) override;
    void DataChanged() override;
    void DataLimitReached(Counter counter) override;
    void DataEarlyWarning(Counter counter, int percent) override;
    void MonthProjectedOverLimit(Measure measure, qint64 projected) override;
    void SourceNeverConnects(const QString& why) override;
    // The data strip shown, with the counts, while data is counted; the window's height
    // follows it.
    void FollowDataCounting();
    void ShowDataCounts();

    void BuildMenus();
    void BuildMenuBar();
    void BuildTrayMenu();
    void BuildButtons();
    void BuildTimers();
    void ConnectHandlers();

    void fraFrame_MouseMove(double yTwips);
    bool DeliverFromScreenPosition(QWidget* control, QMouseEvent* event);
    void KeepPlaceUntilRelease(const QPoint& place);
    bool FollowMovedPress(QObject* watched, QEvent* event);
    void PutBackAfterPress();
    void chkTop_Click(bool ticked);
    void mnuContenu_Click();
    void mnuQuit_Click();
    void Form_Resize();
    void ApplyTopmost(bool topmost);

    template <typename Dialog> void RunDialogButton(QPushButton* button);
    void cmdAjuster_Click();
    void cmdSetup_Click();
    void cmdReset_Click();
    void cmdLimites_Click();
    void cmdBlackBox_Click();
    void cmdAbout_Click();
    void cmdDebug_Click();

    // False when the program ended while the dialogs were open.
    bool FirstRunSetup();
    void PlaceFromState();
    void EndProgram();

    QPointer<frmDebug> debugWindow;
    // The always-on-top state last given to the window system; the paint handler calls
    // it only when the setting differs, so re-creating the native window cannot loop.
    std::optional<bool> appliedTopmost;
    bool resizedOnce = false;
    // Where the window was before a press moved it (its menu bar went away), while the
    // press lasts; empty otherwise.
    std::optional<QPoint> placeBeforePress;
};

// The one main window, while it exists.
extern frmOrvane* MainForm;
// Set once a confirmed quit has saved the record: nothing of the window runs after it.
extern bool ProgramEnded;

void ResetMainWindowGlobals();
