// SPDX-License-Identifier: MIT
#include "display/digitart.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>

namespace {

// Segments a to g of a 13 x 23 cell; one dark pixel between neighbouring bars keeps the
// digits readable at this size.
const std::array<QRect, 7> Segments{{
    {3, 1, 7, 2},   // a, top
    {10, 3, 2, 7},  // b, upper right
    {10, 12, 2, 8}, // c, lower right
    {3, 20, 7, 2},  // d, bottom
    {1, 12, 2, 8},  // e, lower left
    {1, 3, 2, 7},   // f, upper left
    {3, 10, 7, 2},  // g, middle
}};

// Lit segments per digit, bit 0 for a up to bit 6 for g.
constexpr std::array<unsigned, 10> LitSegments{
    0b0111111, // 0
    0b0000110, // 1
    0b1011011, // 2
    0b1001111, // 3
    0b1100110, // 4
    0b1101101, // 5
    0b1111101, // 6
    0b0000111, // 7
    0b1111111, // 8
    0b1101111, // 9
};

QImage PaintDigit(int digit)
{
    QImage image(DigitPictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (size_t segment = 0; segment < Segments.size(); ++segment) {
        if (LitSegments[static_cast<size_t>(digit)] & (1u << segment))
            painter.fillRect(Segments[segment], DigitGreen);
    }
    painter.end();
    return image;
}

QImage PaintColon()
{
    QImage image(ColonPictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 7, 3, 3), ColonGreen);
    painter.fillRect(QRect(2, 15, 3, 3), ColonGreen);
    painter.end();
    return image;
}

} // namespace

const QImage& DigitImage(int digit)
{
    static const std::array<QImage, 10> pictures = [] {
        std::array<QImage, 10> painted;
        for (int d = 0; d < 10; ++d)
            painted[static_cast<size_t>(d)] = PaintDigit(d);
        return painted;
    }();
    static const QImage none;
    if (digit < 0 || digit > 9)
        return none;
    return pictures[static_cast<size_t>(digit)];
}

const QImage& ColonImage()
{
    static const QImage picture = PaintColon();
    return picture;
}
