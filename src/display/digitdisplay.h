// SPDX-License-Identifier: MIT
#pragma once

// The three counter rows of the main window (0 session, 1 day, 2 month) as digit pictures,
// with their labels and outlines. The rows show what ShowDigits keeps; a right-button
// press on a digit or a colon tells the row's last completed value.

#include <QObject>

#include <array>
#include <functional>

class QLabel;
class QWidget;
class OutlineShape;

class DigitDisplay : public QObject {
    Q_OBJECT
public:
    // Builds the controls inside `frame`. `anyPress` runs first on every mouse press on a
    // digit, a colon or a label, whatever the button.
    DigitDisplay(QWidget* frame, std::function<void()> anyPress);
    ~DigitDisplay() override;

    // The source pictures, never shown.
    std::array<QLabel*, 10> imgNumber{};
    // imgNum(6 x row + k): place k (tens of hours to seconds) of a row.
    std::array<QLabel*, 18> imgNum{};
    // imgPT(2 x row) between hours and minutes, imgPT(2 x row + 1) between minutes and seconds.
    std::array<QLabel*, 6> imgPT{};
    QLabel* lblSession = nullptr;
    QLabel* lblJour = nullptr;
    QLabel* lblMois = nullptr;
    OutlineShape* shpRect1 = nullptr;
    OutlineShape* shpRect2 = nullptr;
    OutlineShape* shpRect3 = nullptr;
    OutlineShape* shpRectangle = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOutlines(QWidget* frame);
    void BuildLabels(QWidget* frame);
    void BuildPictures(QWidget* frame);
    void ShowRow(int row);
    void ShowLastTime(int row);
    int RowOf(QObject* watched) const;

    std::function<void()> onAnyPress;
};
