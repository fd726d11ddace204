// SPDX-License-Identifier: MIT
#include "display/outlineshape.h"

#include <QPainter>

OutlineShape::OutlineShape(QWidget* parent, const QColor& colour, int penWidth)
    : QWidget(parent), lineColour(colour), lineWidth(penWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OutlineShape::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect all = rect();
    // Filled bands rather than a pen: exact pixels whatever the width, no antialiasing.
    painter.fillRect(QRect(all.left(), all.top(), all.width(), lineWidth), lineColour);
    painter.fillRect(QRect(all.left(), all.bottom() - lineWidth + 1, all.width(), lineWidth), lineColour);
    painter.fillRect(QRect(all.left(), all.top(), lineWidth, all.height()), lineColour);
    painter.fillRect(QRect(all.right() - lineWidth + 1, all.top(), lineWidth, all.height()), lineColour);
}
