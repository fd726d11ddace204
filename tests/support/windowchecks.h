// SPDX-License-Identifier: MIT
#pragma once

// How the windows sit on the fake screen (1024 x 768 pixels at 15 twips a pixel): the
// places of controls in twips, and the conventions every dialog window of the program
// follows. The checks return what differs, empty when nothing does, so that a failure
// names every difference at once; VERIFY_NO_DIFFERENCE turns that into the test's verdict.

#include "display/twips.h"
#include "mainwin/title.h"
#include "platform/platform.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

#define VERIFY_NO_DIFFERENCE(differences)                                                                    \
    do {                                                                                                     \
        const QString found = (differences);                                                                 \
        QVERIFY2(found.isEmpty(), qPrintable(found));                                                        \
    } while (false)

// The control's place and size within its parent, in twips.
inline QRect TwipsGeometry(const QWidget* control)
{
    const QRect pixels = control->geometry();
    return {PixelsToTwipsX(pixels.x()), PixelsToTwipsY(pixels.y()), PixelsToTwipsX(pixels.width()),
            PixelsToTwipsY(pixels.height())};
}

// A place given in twips that is no whole number of pixels lands on the nearest pixel, so
// it may stand up to half a pixel away; each edge that stands further off is named.
inline QString TwipsDifferences(const QWidget* control, const QRect& twips)
{
    const QRect actual = TwipsGeometry(control);
    const QRect pixels = control->geometry();
    const int slackX = static_cast<int>(platform::TwipsPerPixelX() / 2);
    const int slackY = static_cast<int>(platform::TwipsPerPixelY() / 2);
    const struct {
        const char* edge;
        int actual;
        int twips;
        int slack;
        int pixels;
    } edges[] = {{"left", actual.x(), twips.x(), slackX, pixels.x()},
                 {"top", actual.y(), twips.y(), slackY, pixels.y()},
                 {"width", actual.width(), twips.width(), slackX, pixels.width()},
                 {"height", actual.height(), twips.height(), slackY, pixels.height()}};
    QStringList differences;
    for (const auto& e : edges) {
        if (qAbs(e.actual - e.twips) > e.slack)
            differences << QStringLiteral("%1 %2: %3 px is not %4 twips")
                               .arg(control->objectName(), QLatin1String(e.edge))
                               .arg(e.pixels)
                               .arg(e.twips);
    }
    return differences.join(QLatin1Char('\n'));
}

// What a dialog window shows of itself: its caption and fixed client size, no close box
// and no system menu, the middle of the screen (or a place of its own), and its count in
// OpenDialogs while it exists.
struct DialogWindow {
    QString caption;
    int widthTwips = 0;
    int heightTwips = 0;
    std::optional<QPoint> placeTwips = std::nullopt; // top left corner; none: centred
    int openDialogs = 1;
};

inline QString DialogWindowDifferences(const QWidget& window, const DialogWindow& expected)
{
    QStringList differences;
    const auto differ = [&differences](const QString& what, const QString& actual, const QString& wanted) {
        if (actual != wanted)
            differences << QStringLiteral("%1 is %2, not %3").arg(what, actual, wanted);
    };
    const auto text = [](int number) { return QString::number(number); };
    differ(QStringLiteral("caption"), window.windowTitle(), expected.caption);
    differ(QStringLiteral("client width in twips"), text(PixelsToTwipsX(window.width())),
           text(expected.widthTwips));
    differ(QStringLiteral("client height in twips"), text(PixelsToTwipsY(window.height())),
           text(expected.heightTwips));
    if (window.minimumSize() != window.maximumSize())
        differences << QStringLiteral("the size is not fixed");
    if (window.windowFlags() & Qt::WindowCloseButtonHint)
        differences << QStringLiteral("it has a close box");
    if (window.windowFlags() & Qt::WindowSystemMenuHint)
        differences << QStringLiteral("it has a system menu");
    if (expected.placeTwips) {
        differ(QStringLiteral("left in twips"), text(PixelsToTwipsX(window.pos().x())),
               text(expected.placeTwips->x()));
        differ(QStringLiteral("top in twips"), text(PixelsToTwipsY(window.pos().y())),
               text(expected.placeTwips->y()));
    } else {
        // The middle of the 1024 x 768 fake screen, give or take the odd pixel of a halving.
        // The place is the one the program gave, before any frame the window system adds.
        const QPoint centre = QRect(window.pos(), window.size()).center();
        if (qAbs(centre.x() - 512) > 1 || qAbs(centre.y() - 384) > 1)
            differences << QStringLiteral("its centre (%1, %2) is not the screen's (512, 384)")
                               .arg(centre.x())
                               .arg(centre.y());
    }
    differ(QStringLiteral("OpenDialogs"), text(OpenDialogs), text(expected.openDialogs));
    return differences.join(QLatin1Char('\n'));
}
