// SPDX-License-Identifier: MIT
// Draws the program's pictures at build time: the 32 x 32 icon and the about box's logo
// (337 x 65), and the desktop's copies of the icon: one PNG per size asked for and a
// scalable SVG, all from the same stopwatch.
// Usage: drawart <output folder> [<icon size>...]
// writes orvane.png and logo.png, and per size <folder>/hicolor/<N>x<N>/apps/orvane.png
// and <folder>/hicolor/scalable/apps/orvane.svg when a size is given.

#include "display/digitart.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QColor Black{0, 0, 0};
const QColor Grey{128, 128, 128};
const QColor LightGrey{192, 192, 192};
const QColor White{255, 255, 255};
const QColor Navy{0, 0, 128};
const QColor Green{0, 255, 0};
const QColor DarkGreen{0, 128, 0};

// One piece of a picture in the icon's 32-unit square: an axis-aligned rectangle or
// ellipse, filled, with an optional outline centred on its edge.
struct Shape {
    enum class Kind { Rect, Ellipse };
    Kind kind;
    QRectF box;
    QColor fill;
    QColor outline = Qt::transparent;
    qreal outlineWidth = 0;
};

// A stopwatch: dark face with a grey rim, a crown on top and two green hands. The PNGs
// and the SVG are all made from this one list, so they cannot drift apart.
const std::vector<Shape>& Stopwatch()
{
    using Kind = Shape::Kind;
    static const std::vector<Shape> shapes{
        {Kind::Rect, QRectF(13, 1, 6, 3), Grey}, // crown
        {Kind::Rect, QRectF(15, 4, 2, 3), Grey},
        {Kind::Ellipse, QRectF(3, 6, 26, 25), Black, LightGrey, 2}, // rim
        {Kind::Ellipse, QRectF(5, 8, 22, 21), Black, Grey, 1},
        {Kind::Rect, QRectF(15, 9, 2, 2), DarkGreen}, // hour marks
        {Kind::Rect, QRectF(24, 18, 2, 2), DarkGreen},
        {Kind::Rect, QRectF(15, 26, 2, 2), DarkGreen},
        {Kind::Rect, QRectF(6, 18, 2, 2), DarkGreen},
        {Kind::Rect, QRectF(15, 11, 2, 8), Green}, // minute hand, to twelve
        {Kind::Rect, QRectF(16, 18, 6, 2), Green}, // second hand, towards three
        {Kind::Rect, QRectF(15, 18, 2, 2), White},
    };
    return shapes;
}

// The 32-pixel icon and the logo are drawn hard-edged, the way the program has always
// shown them; the desktop's larger sizes are smoothed.
void DrawStopwatch(QPainter& painter, const QRectF& square, bool smooth)
{
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / 32.0, square.height() / 32.0);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    for (const Shape& shape : Stopwatch()) {
        painter.setPen(shape.outlineWidth > 0 ? QPen(shape.outline, shape.outlineWidth) : QPen(Qt::NoPen));
        painter.setBrush(shape.fill);
        if (shape.kind == Shape::Kind::Rect)
            painter.drawRect(shape.box);
        else
            painter.drawEllipse(shape.box);
    }
    painter.restore();
}

QImage DrawIcon(int size, bool smooth)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    DrawStopwatch(painter, QRectF(0, 0, size, size), smooth);
    painter.end();
    return icon;
}

QString SvgNumber(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString SvgShape(const Shape& shape)
{
    const QRectF& box = shape.box;
    QString element = shape.kind == Shape::Kind::Rect
                          ? QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                                .arg(SvgNumber(box.x()), SvgNumber(box.y()), SvgNumber(box.width()),
                                     SvgNumber(box.height()))
                          : QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
                                .arg(SvgNumber(box.center().x()), SvgNumber(box.center().y()),
                                     SvgNumber(box.width() / 2), SvgNumber(box.height() / 2));
    element += QStringLiteral(" fill=\"%1\"").arg(shape.fill.name());
    if (shape.outlineWidth > 0)
        element += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                       .arg(shape.outline.name(), SvgNumber(shape.outlineWidth));
    return element + QStringLiteral("/>\n");
}

QByteArray StopwatchSvg()
{
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                                 "viewBox=\"0 0 32 32\">\n"
                                 "<title>Orvane</title>\n");
    for (const Shape& shape : Stopwatch())
        svg += SvgShape(shape);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

void DrawDigitPanel(QPainter& painter, const QPoint& topLeft, const QString& text)
{
    int width = 4;
    for (const QChar c : text)
        width += c == QLatin1Char(':') ? ColonPictureSize.width() : DigitPictureSize.width() + 2;
    const QRect panel(topLeft, QSize(width + 2, ColonPictureSize.height() + 6));
    painter.fillRect(panel, Black);
    painter.setPen(Grey);
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    int x = topLeft.x() + 4;
    for (const QChar c : text) {
        if (c == QLatin1Char(':')) {
            painter.drawImage(QPoint(x, topLeft.y() + 3), ColonImage());
            x += ColonPictureSize.width();
        } else {
            painter.drawImage(QPoint(x, topLeft.y() + 4), DigitImage(c.unicode() - '0'));
            x += DigitPictureSize.width() + 2;
        }
    }
}

QImage DrawLogo()
{
    QImage logo(337, 65, QImage::Format_RGB32);
    logo.fill(LightGrey);
    QPainter painter(&logo);
    DrawStopwatch(painter, QRectF(4, 1, 64, 64), false);

    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(34);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Grey);
    painter.drawText(QPoint(79, 40), QStringLiteral("Orvane"));
    painter.setPen(Navy);
    painter.drawText(QPoint(77, 38), QStringLiteral("Orvane"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(11);
    painter.setFont(line);
    painter.setPen(Black);
    painter.drawText(QPoint(79, 57), QStringLiteral("connected time, counted"));

    DrawDigitPanel(painter, QPoint(222, 17), QStringLiteral("00:02:02"));
    painter.end();
    return logo;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The icon theme's layout: hicolor/<N>x<N>/apps/orvane.png and hicolor/scalable/apps/orvane.svg.
bool WriteThemeIcons(const QDir& folder, const std::vector<int>& sizes)
{
    for (const int size : sizes) {
        const QString apps = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        // Below 32 pixels smoothing turns the thin rim and hands into grey smudges.
        const QImage icon = DrawIcon(size, size > 32);
        if (!folder.mkpath(apps) || !icon.save(folder.filePath(apps + QStringLiteral("/orvane.png"))))
            return false;
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps");
    const QString svg = folder.filePath(scalable + QStringLiteral("/orvane.svg"));
    return folder.mkpath(scalable) && WriteFile(svg, StopwatchSvg());
}

// The icon sizes after the folder; nothing when one of them is not a sensible size.
std::optional<std::vector<int>> ReadSizes(int argc, char* argv[])
{
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024)
            return std::nullopt;
        sizes.push_back(size);
    }
    return sizes;
}

} // namespace

int main(int argc, char* argv[])
{
    // Text needs a font database, which needs an application object; no screen is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<std::vector<int>> sizes = ReadSizes(argc, argv);
    if (argc < 2 || !sizes) {
        std::fprintf(stderr, "usage: drawart <output folder> [<icon size>...]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!DrawIcon(32, false).save(folder.filePath(QStringLiteral("orvane.png"))) ||
        !DrawLogo().save(folder.filePath(QStringLiteral("logo.png"))) ||
        (!sizes->empty() && !WriteThemeIcons(folder, *sizes))) {
        std::fprintf(stderr, "drawart: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
