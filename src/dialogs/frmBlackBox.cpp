// SPDX-License-Identifier: MIT
#include "dialogs/frmBlackBox.h"

#include "blackbox/blackboxlog.h"
#include "blackbox/logreader.h"
#include "display/classiclook.h"
#include "display/twips.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Translated where they are shown, once the language is chosen.
const char* const CurrentTooBig =
    QT_TRANSLATE_NOOP("frmBlackBox", "** The Black box is too big to be shown entirely **");
// QT_TRANSLATE_NOOP only marks these for extraction under the frmBlackBox context; tr() in this
// class looks them up in that same context at use.
const char* const OldTooBig =
    QT_TRANSLATE_NOOP("frmBlackBox", "** The old Black box is too big to be shown entirely **");
const char* const CurrentOpenFailed = QT_TRANSLATE_NOOP("frmBlackBox", "Couldn't open the Black box");
const char* const OldOpenFailed = QT_TRANSLATE_NOOP("frmBlackBox", "Couldn't open the old Black box");

void ShowError(const QString& text)
{
    // A beep and then a modal box with one OK button and the error icon.
    platform::MessageBeep(platform::MB_ICONERROR);
    platform::MessageBox(text, QCoreApplication::translate("frmBlackBox", "Error"),
                         platform::MB_OK | platform::MB_ICONERROR);
}

// The object name is set so that each control can be found by the name the form gives it.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

frmBlackBox::frmBlackBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBlackBox"));
    // The size is in twips; the separator lines below take width() from it, so they must be built
    // after this call.
    SetUpDialogWindow(this, tr("Black box"), 5445, 3885);
    BuildControls();

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdEffacer, &QPushButton::clicked, this, &frmBlackBox::cmdEffacer_Click);
    connect(cmdOld, &QPushButton::clicked, this, &frmBlackBox::cmdOld_Click);
    connect(cmdCurrent, &QPushButton::clicked, this, &frmBlackBox::cmdCurrent_Click);
    KeepClassicLook(this);
}

void frmBlackBox::BuildControls()
{
    lblheureTemps = AddLabel(this, QStringLiteral("lblheureTemps"), tr("Total time of connections:"));
    PlaceTwips(lblheureTemps, 135, 180, 4200, 240);
    lblheureTemps->setFont(UiFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    SetColours(lblheureTemps, Colours::Blue, Colours::LightGrey);

    lblNote =
        AddLabel(this, QStringLiteral("lblNote"), tr("Note: An * means that Orvane has been stopped during"));
    PlaceTwips(lblNote, 135, 540, 4605, 195);
    lblNoteSuite = AddLabel(this, QStringLiteral("lblNoteSuite"),
                            tr("this connection. The connection time is probably higher."));
    PlaceTwips(lblNoteSuite, 585, 765, 4425, 195);
    lblHeader = AddLabel(this, QStringLiteral("lblHeader"), tr("  Date         Start       End      Lenght"));
    PlaceTwips(lblHeader, 135, 1080, 5145, 240);

    AddLine(0, QStringLiteral("linTop"));
    AddLine(495, QStringLiteral("linNote"));
    AddLine(1035, QStringLiteral("linHeader"));

    lstLog = new QListWidget(this);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    PlaceTwips(lstLog, 135, 1305, 5190, 1815);
    lstLog->setUniformItemSizes(true);

    cmdOK = AddButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    PlaceTwips(cmdOK, 135, 3195, 1320, 285);
    cmdOK->setDefault(true);
    cmdEffacer = AddButton(this, QStringLiteral("cmdEffacer"), tr("Erase"));
    PlaceTwips(cmdEffacer, 135, 3555, 1320, 285);
    cmdOld = AddButton(this, QStringLiteral("cmdOld"), tr("Old"));
    PlaceTwips(cmdOld, 4005, 3195, 1320, 285);
    cmdCurrent = AddButton(this, QStringLiteral("cmdCurrent"), tr("Current"));
    PlaceTwips(cmdCurrent, 4005, 3555, 1320, 285);
}

QFrame* frmBlackBox::AddLine(int topTwips, const QString& name)
{
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line spans the dialog's full width at a top given in twips, 2 pixels high for the sunken
    // look.
    line->setGeometry(0, TwipsToPixelsY(topTwips), width(), 2);
    return line;
}

void frmBlackBox::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore from minimised. Only a show
    // the program asks for marks the log for reading.
    if (!event->spontaneous())
        readPending = true;
    QDialog::showEvent(event);
}

void frmBlackBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && readPending) {
        // Cleared before reading, so the activations that follow message boxes opened during or
        // after the read find nothing pending.
        readPending = false;
        Form_Activate();
    }
}

void frmBlackBox::Form_Activate()
{
    // The old log goes through cmdOld_Click: its failure shows an error but leaves the viewer
    // open. A failure to read the current log closes the viewer.
    if (OpenOnOldLog) {
        cmdOld_Click();
        return;
    }
    OldLogShown = false;
    if (!ReadLogIntoList(CurrentLogName, tr(CurrentTooBig))) {
        // The message box is not opened from inside the activation itself: the window
        // system is still handing the activation over when this runs.
        QMetaObject::invokeMethod(this, &frmBlackBox::OpenFailedOnActivation, Qt::QueuedConnection);
    }
}

void frmBlackBox::OpenFailedOnActivation()
{
    ShowError(tr(CurrentOpenFailed));
    // The viewer closes with exec() returning Rejected once the error box is dismissed.
    reject();
}

void frmBlackBox::cmdCurrent_Click()
{
    // OldLogShown changes only when the file opens, so after a failed switch Erase still names the
    // log shown before it.
    if (ReadLogIntoList(CurrentLogName, tr(CurrentTooBig)))
        OldLogShown = false;
    else
        ShowError(tr(CurrentOpenFailed));
}

void frmBlackBox::cmdOld_Click()
{
    if (ReadLogIntoList(OldLogName, tr(OldTooBig)))
        OldLogShown = true;
    else
        ShowError(tr(OldOpenFailed));
}

void frmBlackBox::cmdEffacer_Click()
{
    // Erase works on whichever log the list was last filled from, and asks first in words that
    // name it.
    const QString question = OldLogShown ? tr("Are you sure you want to erase the old Black box ?")
                                         : tr("Are you sure you want to erase the Black box ?");
    platform::MessageBeep(platform::MB_ICONQUESTION);
    const int answer =
        platform::MessageBox(question, tr("Erase"), platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Any answer but Yes, including closing the box, leaves both files as they are.
    if (answer != platform::IDYES)
        return;
    if (!EmptyLogFile(OldLogShown ? OldLogName : CurrentLogName))
        ShowError(tr("The specified Black box cannot be erased"));
    lstLog->clear();
}

bool frmBlackBox::ReadLogIntoList(const QString& name, const QString& tooBigLine)
{
    // The list is cleared first, so a read that fails leaves it holding only what the reader
    // returned.
    lstLog->clear();
    const LogListing listing = ReadLogLines(LogFilePath(name), tooBigLine, ListCap);
    lstLog->addItems(listing.lines);
    // Reports whether the file opened, not whether it fit. A log cut at ListCap still counts as
    // read.
    return listing.opened;
}
