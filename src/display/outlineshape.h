// SPDX-License-Identifier: MIT
#pragma once

// An unfilled rectangle outline drawn inside its own rectangle, as the display's frames
// around the digit rows. It takes no mouse events, so the pointer over it counts as over
// whatever lies beneath.

#include <QColor>
#include <QWidget>

class OutlineShape : public QWidget {
    Q_OBJECT
public:
    OutlineShape(QWidget* parent, const QColor& colour, int penWidth);

    QColor colour() const { return lineColour; }
    int penWidth() const { return lineWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor lineColour;
    int lineWidth;
};
