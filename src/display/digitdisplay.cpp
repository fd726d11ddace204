// SPDX-License-Identifier: MIT
#include "display/digitdisplay.h"

#include "core/state.h"
#include "core/timetext.h"
#include "display/digitaccess.h"
#include "display/digitart.h"
#include "display/digits.h"
#include "display/outlineshape.h"
#include "display/twips.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Left edges of the six places and the two colons of a row, in twips.
constexpr std::array<int, 6> PlaceLeft{1080, 1290, 1560, 1775, 2045, 2250};
constexpr std::array<int, 2> ColonLeft{1485, 1965};
constexpr std::array<int, 3> RowTop{300, 750, 1200};
// Characters of a FormatHms text that hold the six digits.
constexpr std::array<int, 6> DigitPosition{0, 1, 3, 4, 6, 7};

// The display whose ShowRow is installed as the row listener; the destructor clears the listener
// only while this is still that display, so destroying an older display cannot drop a newer one's
// listener.
DigitDisplay* ListeningDisplay = nullptr;

// The frame becomes the label's Qt parent and owns it; top-left alignment keeps the pixmap at the
// label's corner rather than centred.
QLabel* MakePicture(QWidget* frame, const QString& name)
{
    auto* picture = new QLabel(frame);
    picture->setObjectName(name);
    MarkRowPart(picture);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

// For example ("imgNum", 7) gives "imgNum(7)".
QString IndexedName(const char* name, size_t index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

struct LastTimeMessage {
    const char* text;
    const char* title;
};

// Indexed by row, in the same order as lastTimes in ShowLastTime; QT_TRANSLATE_NOOP only marks the
// texts, and tr() in ShowLastTime translates them in the DigitDisplay context.
constexpr std::array<LastTimeMessage, 3> LastTimeMessages{{
    {QT_TRANSLATE_NOOP("DigitDisplay", "Last session time: "),
     QT_TRANSLATE_NOOP("DigitDisplay", "Session timer")},
    {QT_TRANSLATE_NOOP("DigitDisplay", "Last day time: "), QT_TRANSLATE_NOOP("DigitDisplay", "Day timer")},
    {QT_TRANSLATE_NOOP("DigitDisplay", "Last month time: "),
     QT_TRANSLATE_NOOP("DigitDisplay", "Month timer")},
}};

} // namespace

DigitDisplay::DigitDisplay(QWidget* frame, std::function<void()> anyPress)
    : QObject(frame), onAnyPress(std::move(anyPress))
{
    // The controls are built before the listener is set and the rows are shown, because ShowRow
    // reads imgNum, imgNumber and shpRect1 to shpRect3; a Qt child created later is drawn above
    // earlier siblings, so the pictures lie over the outlines.
    InstallAccessibility();
    BuildOutlines(frame);
    BuildLabels(frame);
    BuildPictures(frame);
    ListeningDisplay = this;
    SetDigitRowListener([this](int row) { ShowRow(row); });
    // Shows the texts ShowDigits kept before this display existed, so each row is right before its
    // next change.
    for (int row = 0; row < 3; ++row)
        ShowRow(row);
}

DigitDisplay::~DigitDisplay()
{
    if (ListeningDisplay == this) {
        ListeningDisplay = nullptr;
        SetDigitRowListener(nullptr);
    }
}

void DigitDisplay::BuildOutlines(QWidget* frame)
{
    struct Outline {
        OutlineShape** shape;
        const char* name;
        int left, top;
    };
    // Each entry holds the address of the member to fill, so the loop stores each new shape into
    // shpRect1, shpRect2 or shpRect3.
    const std::array<Outline, 3> rows{{
        {&shpRect1, "shpRect1", 1060, 285},
        {&shpRect2, "shpRect2", 1060, 735},
        {&shpRect3, "shpRect3", 1065, 1185},
    }};
    for (const Outline& row : rows) {
        *row.shape = new OutlineShape(frame, Colours::Grey, 1);
        (*row.shape)->setObjectName(QLatin1String(row.name));
        PlaceTwips(*row.shape, row.left, row.top, 1430, 405);
        // The entry's offset in the array is its row: &row - rows.data() gives 0, 1 and 2.
        MarkDigitRow(*row.shape, static_cast<int>(&row - rows.data()));
    }
    shpRectangle = new OutlineShape(frame, Qt::black, 2);
    shpRectangle->setObjectName(QStringLiteral("shpRectangle"));
    PlaceTwips(shpRectangle, 90, 210, 2490, 1470);
    MarkRowPart(shpRectangle);
}

void DigitDisplay::BuildLabels(QWidget* frame)
{
    struct Label {
        QLabel** label;
        const char* name;
        const char* caption;
        int left, top, width;
    };
    const std::array<Label, 3> labels{{
        {&lblSession, "lblSession", QT_TR_NOOP("Session:"), 135, 345, 915},
        {&lblJour, "lblJour", QT_TR_NOOP("Day:"), 315, 795, 735},
        {&lblMois, "lblMois", QT_TR_NOOP("Month:"), 315, 1245, 735},
    }};
    const QFont font = UiFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (const Label& row : labels) {
        // tr() translates the caption that QT_TR_NOOP only marked.
        auto* label = new QLabel(tr(row.caption), frame);
        label->setObjectName(QLatin1String(row.name));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setFont(font);
        SetColours(label, Colours::Navy, Colours::LightGrey);
        PlaceTwips(label, row.left, row.top, row.width, 240);
        // Presses on labels reach eventFilter, but RowOf gives -1 for them, so they only run
        // onAnyPress.
        label->installEventFilter(this);
        MarkRowPart(label);
        *row.label = label;
    }
}

void DigitDisplay::BuildPictures(QWidget* frame)
{
    // Every place later takes its pixmap from these hidden sources, so the places share their
    // pixmaps and ShowRow can compare cache keys; digit 3 lands at 270 + 540 = 810 twips.
    for (size_t digit = 0; digit < imgNumber.size(); ++digit) {
        QLabel* source = MakePicture(frame, IndexedName("imgNumber", digit));
        source->setPixmap(QPixmap::fromImage(DigitImage(static_cast<int>(digit))));
        PlaceTwips(source, 270 + 180 * static_cast<int>(digit), 2115, 195, 345);
        source->hide();
        imgNumber[digit] = source;
    }
    // Converted once and set on all six colons.
    const QPixmap colon = QPixmap::fromImage(ColonImage());
    for (size_t row = 0; row < RowTop.size(); ++row) {
        for (size_t k = 0; k < ColonLeft.size(); ++k) {
            // Row 1, colon 1 gives imgPT(3).
            const size_t index = 2 * row + k;
            QLabel* picture = MakePicture(frame, IndexedName("imgPT", index));
            picture->setPixmap(colon);
            PlaceTwips(picture, ColonLeft[k], RowTop[row], 105, 375);
            picture->installEventFilter(this);
            imgPT[index] = picture;
        }
        for (size_t k = 0; k < PlaceLeft.size(); ++k) {
            // Row 2, place 0 gives imgNum(12).
            const size_t index = 6 * row + k;
            QLabel* place = MakePicture(frame, IndexedName("imgNum", index));
            place->setFrameStyle(QFrame::Box | QFrame::Plain);
            place->setLineWidth(1);
            SetColours(place, Qt::black, Colours::LightGrey);
            // SetColours turns background filling on; it is turned off again so only the box and
            // the pixmap are drawn.
            place->setAutoFillBackground(false);
            PlaceTwips(place, PlaceLeft[k], RowTop[row], 225, 375);
            place->installEventFilter(this);
            imgNum[index] = place;
        }
    }
}

void DigitDisplay::ShowRow(int row)
{
    // DigitPosition skips the colons of "HH:MM:SS": for "12:34:56", place 2 reads position 3, the
    // digit 3. A short text, or a character that is not a digit, clears the place; an empty text
    // before the first ShowDigits clears all six.
    const QString text = DigitRowText(row);
    for (size_t k = 0; k < DigitPosition.size(); ++k) {
        QLabel* place = imgNum[6 * static_cast<size_t>(row) + k];
        const int position = DigitPosition[k];
        const int digit = position < text.size() ? text.at(position).unicode() - '0' : -1;
        // Each second changes one or two places of a row; the others are left alone, so
        // only what changed is laid out and repainted.
        if (digit >= 0 && digit <= 9) {
            const QPixmap picture = imgNumber[static_cast<size_t>(digit)]->pixmap();
            if (place->pixmap().cacheKey() != picture.cacheKey())
                place->setPixmap(picture);
        } else if (!place->pixmap().isNull()) {
            place->clear();
        }
    }
    const std::array<OutlineShape*, 3> outlines{shpRect1, shpRect2, shpRect3};
    TellDigitRowShown(outlines[static_cast<size_t>(row)], row);
}

// Picture index over six gives the row for places (imgNum(13) is row 2), over two for colons
// (imgPT(3) is row 1); labels and anything else give -1.
int DigitDisplay::RowOf(QObject* watched) const
{
    for (size_t index = 0; index < imgNum.size(); ++index) {
        if (imgNum[index] == watched)
            return static_cast<int>(index / 6);
    }
    for (size_t index = 0; index < imgPT.size(); ++index) {
        if (imgPT[index] == watched)
            return static_cast<int>(index / 2);
    }
    return -1;
}

bool DigitDisplay::eventFilter(QObject* watched, QEvent* event)
{
    // Every path returns the base result, so the press is never consumed and still reaches the
    // watched control.
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    if (onAnyPress)
        onAnyPress();
    const int row = RowOf(watched);
    // The type check above makes this event a QMouseEvent.
    if (row >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        ShowLastTime(row);
    return QObject::eventFilter(watched, event);
}

void DigitDisplay::ShowLastTime(int row)
{
    // The last values in row order, so row 1 shows LastDayTime under the day messages.
    const std::array<qint32, 3> lastTimes{State.LastSessionTime, State.LastDayTime, State.LastMonthTime};
    const LastTimeMessage& message = LastTimeMessages[static_cast<size_t>(row)];
    platform::MessageBeep(platform::MB_ICONINFORMATION);
    platform::MessageBox(tr(message.text) + FormatHmsWide(lastTimes[static_cast<size_t>(row)]),
                         tr(message.title), platform::MB_ICONINFORMATION);
}
