// Draws the program's pictures at build time: the 32 x 32 icon and the about box's logo
// (337 x 65). Usage: drawart <output folder>

#include "display/digitart.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor Black{0, 0, 0};
const QColor Grey{128, 128, 128};
const QColor LightGrey{192, 192, 192};
const QColor White{255, 255, 255};
const QColor Navy{0, 0, 128};
const QColor Green{0, 255, 0};
const QColor DarkGreen{0, 128, 0};

// A stopwatch: dark face with a grey rim, a crown on top and two green hands, drawn in a
// 32 x 32 square scaled to `size`.
void DrawStopwatch(QPainter& painter, const QRectF& square)
{
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / 32.0, square.height() / 32.0);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Grey);
    painter.drawRect(QRectF(13, 1, 6, 3));
    painter.drawRect(QRectF(15, 4, 2, 3));

    painter.setBrush(Black);
    painter.setPen(QPen(LightGrey, 2));
    painter.drawEllipse(QRectF(3, 6, 26, 25));
    painter.setPen(QPen(Grey, 1));
    painter.drawEllipse(QRectF(5, 8, 22, 21));

    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkGreen);
    for (const QRectF& mark :
         {QRectF(15, 9, 2, 2), QRectF(24, 18, 2, 2), QRectF(15, 26, 2, 2), QRectF(6, 18, 2, 2)})
        painter.drawRect(mark);

    painter.setBrush(Green);
    painter.drawRect(QRectF(15, 11, 2, 8)); // minute hand, to twelve
    painter.drawRect(QRectF(16, 18, 6, 2)); // second hand, towards three
    painter.setBrush(White);
    painter.drawRect(QRectF(15, 18, 2, 2));
    painter.restore();
}

QImage DrawIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    DrawStopwatch(painter, QRectF(0, 0, 32, 32));
    painter.end();
    return icon;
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
    DrawStopwatch(painter, QRectF(4, 1, 64, 64));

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

} // namespace

int main(int argc, char* argv[])
{
    // Text needs a font database, which needs an application object; no screen is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawart <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!DrawIcon().save(folder.filePath(QStringLiteral("orvane.png"))) ||
        !DrawLogo().save(folder.filePath(QStringLiteral("logo.png")))) {
        std::fprintf(stderr, "drawart: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
