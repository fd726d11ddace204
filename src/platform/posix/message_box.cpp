// SPDX-License-Identifier: MIT
// Beeps and message boxes in the styles the program asks for.

#include "platform/platform.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

// The style packs three separate bit groups, so each is masked out and compared whole, and bits in
// one group never change the reading of another.
constexpr int ButtonsMask = 0x000F;
constexpr int IconMask = 0x00F0;
constexpr int ModalityMask = 0x3000;

// Any icon value not listed, none included, gives a box without an icon.
QMessageBox::Icon IconOf(int style)
{
    switch (style & IconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Any button choice other than yes/no falls back to a single OK button, which Enter and Escape
// both press.
void SetButtons(QMessageBox& box, int style)
{
    if ((style & ButtonsMask) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box without choosing must never count as Yes.
        box.setEscapeButton(QMessageBox::No);
        return;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
}

void SetUpBox(QMessageBox& box, int style)
{
    SetButtons(box, style);
    // Qt has no system-wide modality: the nearest is a box that blocks the whole program
    // and stays above the other programs' windows.
    box.setWindowModality(Qt::ApplicationModal);
    if ((style & ModalityMask) == MB_SYSTEMMODAL)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// A box other than yes/no always answers OK, whichever way it was closed.
int AnswerOf(int style, QMessageBox::StandardButton button)
{
    if ((style & ButtonsMask) == MB_YESNO)
        return button == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

} // namespace

// The kind is ignored: every call gives the same beep.
void MessageBeep(int /*kind*/)
{
    QApplication::beep();
}

// Blocks in a nested event loop until the box closes, then maps the pressed standard button to the
// program's answer codes.
int MessageBox(const QString& text, const QString& title, int style)
{
    QMessageBox box(IconOf(style), title, text);
    SetUpBox(box, style);
    return AnswerOf(style, static_cast<QMessageBox::StandardButton>(box.exec()));
}

// Returns at once; the box deletes itself on closing, and the callback gets the answer from the
// clicked button when finished fires.
void AskLater(const QString& text, const QString& title, int style, Answered answered)
{
    auto* box = new QMessageBox(IconOf(style), title, text);
    SetUpBox(*box, style);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, style, answered = std::move(answered)] {
        answered(AnswerOf(style, box->standardButton(box->clickedButton())));
    });
    box->show();
}

void ShowNotice(const QString& text, const QString& title)
{
    // Non-modal and kept on top, so the program goes on while it shows; no caller learns when it
    // closes.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box->show();
}

} // namespace platform
