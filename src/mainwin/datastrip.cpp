// SPDX-License-Identifier: MIT
#include "mainwin/datastrip.h"

#include "core/state.h"
#include "data/datacounts.h"
#include "display/twips.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr int RowTopTwips = 60;
constexpr int RowStepTwips = 240;
constexpr int RowHeightTwips = 240;
// The captions end where the digit rows' names end, so the two columns line up.
constexpr int CaptionLeftTwips = 135;
constexpr int CaptionWidthTwips = 915;
constexpr int ValueLeftTwips = 1110;
constexpr int ValueWidthTwips = MainWindowWidthTwips - ValueLeftTwips - 90;

// "received 10.1 MB, sent 2.20 MB": the two directions the total is made of.
QString DirectionsText(const DataBytes& bytes)
{
    return QCoreApplication::translate("DataStrip", "received %1, sent %2")
        .arg(FormatBytes(bytes.received), FormatBytes(bytes.sent));
}

} // namespace

DataStrip::DataStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraData"));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAccessibleName(tr("Data"));

    struct Row {
        QLabel** value;
        const char* name;
        const char* caption;
        const char* accessible;
    };
    const std::array<Row, 3> rows{{
        {&lblDataSession, "lblDataSession", QT_TR_NOOP("Session:"), QT_TR_NOOP("Session data")},
        {&lblDataDay, "lblDataDay", QT_TR_NOOP("Day:"), QT_TR_NOOP("Day data")},
        {&lblDataMonth, "lblDataMonth", QT_TR_NOOP("Month:"), QT_TR_NOOP("Month data")},
    }};
    const QFont font = UiFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int top = RowTopTwips + static_cast<int>(i) * RowStepTwips;
        auto* caption = new QLabel(tr(rows[i].caption), this);
        caption->setObjectName(QLatin1String(rows[i].name) + QStringLiteral("Name"));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(font);
        SetColours(caption, Colours::Navy, Colours::LightGrey);
        PlaceTwips(caption, CaptionLeftTwips, top, CaptionWidthTwips, RowHeightTwips);
        captions[i] = caption;

        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(rows[i].name));
        value->setAccessibleName(tr(rows[i].accessible));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setFont(font);
        SetColours(value, Colours::DarkBlue, Colours::LightGrey);
        PlaceTwips(value, ValueLeftTwips, top, ValueWidthTwips, RowHeightTwips);
        caption->setBuddy(value);
        *rows[i].value = value;
    }
}

void DataStrip::ShowCounts()
{
    const std::array<QLabel*, 3> values{lblDataSession, lblDataDay, lblDataMonth};
    for (size_t i = 0; i < values.size(); ++i) {
        const DataBytes& bytes = DataOf(static_cast<Counter>(i));
        const QString total = FormatBytes(bytes.Total());
        const QString directions = DirectionsText(bytes);
        // The name says which counter; a listener hears the figure in the description, as a
        // digit row gives its time as its value. Each tick comes here: only a new figure is
        // announced.
        const QString description = total + QStringLiteral(": ") + directions;
        if (values[i]->accessibleDescription() == description)
            continue;
        values[i]->setText(total);
        values[i]->setAccessibleDescription(description);
        values[i]->setToolTip(directions.left(1).toUpper() + directions.mid(1));
    }
}
