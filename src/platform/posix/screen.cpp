// SPDX-License-Identifier: MIT
// Screen size and twips per pixel.

#include "platform/platform.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {
namespace {

constexpr double TwipsPerInch = 1440.0;
// Without a screen (no display, or before the application exists) the program still
// lays out its windows as on an ordinary 96 DPI, 1024 x 768 desktop.
constexpr double FallbackDpi = 96.0;
constexpr int FallbackWidth = 1024;
constexpr int FallbackHeight = 768;

QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

double TwipsPerPixel(double dpi)
{
    return TwipsPerInch / (dpi > 0.0 ? dpi : FallbackDpi);
}

int ToTwips(int pixels, double twipsPerPixel)
{
    return static_cast<int>(std::nearbyint(pixels * twipsPerPixel));
}

} // namespace

double TwipsPerPixelX()
{
    const QScreen* screen = PrimaryScreen();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchX() : FallbackDpi);
}

double TwipsPerPixelY()
{
    const QScreen* screen = PrimaryScreen();
    return TwipsPerPixel(screen ? screen->logicalDotsPerInchY() : FallbackDpi);
}

int ScreenWidthTwips()
{
    const QScreen* screen = PrimaryScreen();
    return ToTwips(screen ? screen->geometry().width() : FallbackWidth, TwipsPerPixelX());
}

int ScreenHeightTwips()
{
    const QScreen* screen = PrimaryScreen();
    return ToTwips(screen ? screen->geometry().height() : FallbackHeight, TwipsPerPixelY());
}

} // namespace platform
