/*
 * Builds the Options dialog from controls placed in twips and keeps it live: each handler writes
 * straight into the global Options or into the autostart entry the moment its control changes. The
 * constructor first copies Options and takes a snapshot of the user's autostart entry. It then
 * builds the controls, loads their states and connects the handlers last, so loading triggers none
 * of them. OK calls SaveSettings and closes the dialog even when saving fails, after a warning.
 * Cancel, Esc and the window's close all go through reject, which puts Options back and restores
 * the autostart entry only if its box was clicked.
 */
#include "settings/frmOptions.h"

#include "display/twips.h"
#include "platform/platform.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString DialogFont = QStringLiteral("MS Sans Serif");

// Every frame shares the left edge of 135 twips and the width of 4455 twips; only top and height
// vary. Captions are bold, contents are not.
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, int top, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    PlaceTwips(frame, 135, top, 4455, height);
    frame->setFont(UiFont(DialogFont, 8.25, true));
    SetColours(frame, Colours::DarkBlue, Colours::LightGrey);
    return frame;
}

// Serves any widget type whose constructor takes a parent widget; the checkboxes, the spin box and
// the label are all made through it.
template <typename Control>
Control* AddControl(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    PlaceTwips(control, left, top, width, height);
    control->setFont(UiFont(DialogFont, 8.25, false));
    SetColours(control, Colours::Blue, Colours::LightGrey);
    return control;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // All buttons sit on one row at 2250 twips with the same size. Only the left edge differs: 135
    // for OK, 2775 for Cancel.
    PlaceTwips(button, left, 2250, 1815, 285);
    button->setFont(UiFont(DialogFont, 8.25, false));
    SetColours(button, Qt::black, Colours::LightGrey);
    return button;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    SetUpDialogWindow(this, QStringLiteral("Options"), 4725, 2670);
    // Both copies are taken before any control exists, so they hold the state from before the
    // window opened, which Cancel returns to.
    saved = Options;
    savedAutostart = TakeAutostartSnapshot();
    BuildControls();
    LoadFromSettings();
    ConnectControls();
}

void frmOptions::BuildControls()
{
    fraWinFrame = new QFrame(this);
    fraWinFrame->setObjectName(QStringLiteral("fraWinFrame"));
    // This takes the client rectangle set by SetUpDialogWindow in the constructor, so it relies on
    // that call coming first.
    fraWinFrame->setGeometry(rect());

    fraLogin = AddFrame(fraWinFrame, QStringLiteral("fraLogin"), QStringLiteral(" Login: "), 180, 675);
    chkStartAtLogin = AddControl<QCheckBox>(fraLogin, QStringLiteral("chkStartAtLogin"), 240, 315, 3975, 240);
    chkStartAtLogin->setText(QStringLiteral(" Start Orvane when I log in"));

    fraNotifications = AddFrame(fraWinFrame, QStringLiteral("fraNotifications"),
                                QStringLiteral(" Desktop notifications: "), 990, 1080);
    chkNotifications =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkNotifications"), 240, 315, 3975, 240);
    chkNotifications->setText(QStringLiteral(" Show desktop notifications"));
    chkEarlyWarning =
        AddControl<QCheckBox>(fraNotifications, QStringLiteral("chkEarlyWarning"), 240, 675, 1755, 240);
    chkEarlyWarning->setText(QStringLiteral(" Early warning at"));
    spnEarlyWarning =
        AddControl<QSpinBox>(fraNotifications, QStringLiteral("spnEarlyWarning"), 2040, 645, 615, 300);
    spnEarlyWarning->setRange(EarlyWarningLowest, EarlyWarningHighest);
    lblEarlyWarning =
        AddControl<QLabel>(fraNotifications, QStringLiteral("lblEarlyWarning"), 2715, 690, 1620, 240);
    lblEarlyWarning->setText(QStringLiteral("% of each limit"));

    cmdOK = AddButton(fraWinFrame, QStringLiteral("cmdOK"), QStringLiteral("OK"), 135);
    // Enter presses OK.
    cmdOK->setDefault(true);
    cmdCancel = AddButton(fraWinFrame, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 2775);
}

// Loaded before the handlers are connected: opening the window changes nothing.
void frmOptions::LoadFromSettings()
{
    chkStartAtLogin->setChecked(StartsAtLogin());
    chkNotifications->setChecked(Options.notifications);
    const bool early = Options.earlyWarningPercent != EarlyWarningOff;
    chkEarlyWarning->setChecked(early);
    // When early warning is off, the spin box shows EarlyWarningSuggested instead of the off
    // value, so ticking the box starts from a usable share.
    spnEarlyWarning->setValue(early ? Options.earlyWarningPercent : EarlyWarningSuggested);
    spnEarlyWarning->setEnabled(early);
}

void frmOptions::ConnectControls()
{
    connect(chkStartAtLogin, &QCheckBox::toggled, this, &frmOptions::chkStartAtLogin_Click);
    connect(chkNotifications, &QCheckBox::toggled, this, [](bool ticked) { Options.notifications = ticked; });
    connect(chkEarlyWarning, &QCheckBox::toggled, this, &frmOptions::chkEarlyWarning_Click);
    connect(spnEarlyWarning, &QSpinBox::valueChanged, this, &frmOptions::spnEarlyWarning_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    // This goes to the overridden reject, not QDialog's own, so Cancel undoes the changes.
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
}

void frmOptions::chkStartAtLogin_Click(bool ticked)
{
    // Set even when the write fails, since a failed attempt may still have changed the file;
    // reject then writes the snapshot back.
    autostartChanged = true;
    if (SetStartAtLogin(ticked))
        return;
    platform::MessageBox(
        QStringLiteral("The autostart entry %1 could not be changed.").arg(UserAutostartFile()),
        QStringLiteral("Options"), platform::MB_ICONWARNING);
    // The blocker keeps the re-check from triggering this handler again and writing the entry a
    // second time.
    const QSignalBlocker quiet(chkStartAtLogin);
    chkStartAtLogin->setChecked(StartsAtLogin());
}

void frmOptions::chkEarlyWarning_Click(bool ticked)
{
    spnEarlyWarning->setEnabled(ticked);
    // Ticking adopts whatever the spin box shows, because changes made while it was unticked were
    // not stored.
    Options.earlyWarningPercent = ticked ? spnEarlyWarning->value() : EarlyWarningOff;
}

void frmOptions::spnEarlyWarning_Change(int percent)
{
    // Changes made while the box is unticked leave the setting off.
    if (chkEarlyWarning->isChecked())
        Options.earlyWarningPercent = percent;
}

void frmOptions::cmdOK_Click()
{
    if (!SaveSettings()) {
        platform::MessageBox(QStringLiteral("The options could not be saved in %1.").arg(SettingsFile()),
                             QStringLiteral("Options"), platform::MB_ICONWARNING);
    }
    // The dialog closes even after a failed save; the new values stay in Options for this run.
    accept();
}

void frmOptions::reject()
{
    // Every change made live is undone by copying back the copy taken at construction.
    Options = saved;
    if (autostartChanged)
        RestoreAutostart(savedAutostart);
    QDialog::reject();
}

void RunOptionsWindow(QWidget* parent)
{
    // The dialog lives on the stack, and exec blocks until OK or Cancel.
    frmOptions options(parent);
    options.exec();
}
