// SPDX-License-Identifier: MIT
#include "display/twips.h"

#include "platform/platform.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace {

int RoundHalfEven(double value)
{
    // In the default rounding mode std::nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

int TwipsToPixelsX(int twips)
{
    // At 15 twips per pixel, 1080 twips give 72 pixels.
    return RoundHalfEven(twips / platform::TwipsPerPixelX());
}

int TwipsToPixelsY(int twips)
{
    return RoundHalfEven(twips / platform::TwipsPerPixelY());
}

int PixelsToTwipsX(int pixels)
{
    return RoundHalfEven(pixels * platform::TwipsPerPixelX());
}

int PixelsToTwipsY(int pixels)
{
    return RoundHalfEven(pixels * platform::TwipsPerPixelY());
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Each value is converted on its own, so the right edge can differ by a pixel from converting
    // left plus width.
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height)};
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsRect(left, top, width, height));
}

void KeepWithinParent(QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    const QRect place = control->geometry();
    // How far the control reaches past the parent's right edge: a right edge at 110 in a parent
    // whose right is 99 moves it 11 pixels left.
    const int overRight = qMax(0, place.right() - parent->rect().right());
    const int overBottom = qMax(0, place.bottom() - parent->rect().bottom());
    control->move(place.topLeft() - QPoint(overRight, overBottom));
}

QFont UiFont(const QString& family, double points, bool bold)
{
    // Only "Arial" gets Liberation Sans; every other family, "MS Sans Serif" included, gets DejaVu
    // Sans.
    QFont font(family == QLatin1String("Arial") ? QStringLiteral("Liberation Sans")
                                                : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The old bitmap faces ran small; the desktop's faces at the same size would not fit
    // the fixed layouts, so they are taken one step down.
    font.setPointSizeF(points * 0.85);
    font.setBold(bold);
    return font;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        // The Windows style draws disabled text in this colour over a white copy one pixel
        // down and right (the palette's light colour).
        palette.setColor(QPalette::Disabled, role, Colours::Grey);
    }
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
    // Set without a group, so it holds for active, inactive and disabled alike.
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    widget->setPalette(palette);
    // Without this the Window colour set above would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

void SetUpDialogWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setFixedSize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
    window->setFont(UiFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    // Comes after setFixedSize, since centring reads the window's width and height.
    CentreOnScreen(window);
}

void CentreOnScreen(QWidget* window)
{
    // Worked in twips and converted back: with a 19200-twip screen and a 600-pixel window at 15
    // twips per pixel, left is 9600 - 4500 = 5100 twips, 340 pixels.
    const int left = platform::ScreenWidthTwips() / 2 - PixelsToTwipsX(window->width()) / 2;
    const int top = platform::ScreenHeightTwips() / 2 - PixelsToTwipsY(window->height()) / 2;
    window->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
}
