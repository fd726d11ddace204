// SPDX-License-Identifier: MIT
// Dates that only Orvane shows, in each language's form: the History window's tips and the
// text of `orvane --status`; the JSON keeps ISO 8601 whatever the language.

#include "core/language.h"
#include "historywin/usagechart.h"
#include "status/statusreport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <QtTest>

namespace {

// Builds a live status with timing on; both dates are given month-day-year, so the JSON checks can
// see them rewritten to ISO 8601 and the text check can see the day moved first.
StatusSnapshot TimingSince(const QString& since)
{
    StatusSnapshot status;
    status.source = StatusSource::Live;
    status.timing = true;
    status.timingSince = since;
    status.dayDate = QStringLiteral("12-13-2026");
    return status;
}

// Deletes every translator that is a child of the application object, so one row's language does
// not carry over into the next row.
void RemoveTranslations()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        delete translator;
}

} // namespace

class TstDatesLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void datesInTheLanguagesForm_data();
    void datesInTheLanguagesForm();
};

void TstDatesLanguage::cleanup()
{
    RemoveTranslations();
    // Puts the default locale back to C, so each row starts untranslated and in the English date
    // order.
    QLocale::setDefault(QLocale::c());
}

// The C row keeps month-day-year order, as in 03-01-2026 for the first of March; the other rows
// put the day first.
void TstDatesLanguage::datesInTheLanguagesForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("timing");
    QTest::newRow("C") << "C"
                       << "Sun 03-01-2026: 01:02:03, 4 connections"
                       << "March 2026: 01:02:03, 4 connections"
                       << "Timing since 12-13-2026 20:01:05";
    QTest::newRow("French") << "fr"
                            << "dim. 01/03/2026: 01:02:03, 4 connexions"
                            << "mars 2026: 01:02:03, 4 connexions"
                            << "Chronométrage depuis le 13/12/2026 20:01:05";
    QTest::newRow("German") << "de"
                            << "So. 01.03.2026: 01:02:03, 4 Verbindungen"
                            << "März 2026: 01:02:03, 4 Verbindungen"
                            << "Zählt seit 13.12.2026 20:01:05";
    QTest::newRow("Spanish") << "es"
                             << "dom 01/03/2026: 01:02:03, 4 conexiones"
                             << "marzo de 2026: 01:02:03, 4 conexiones"
                             << "Contando desde 13/12/2026 20:01:05";
}

void TstDatesLanguage::datesInTheLanguagesForm()
{
    QFETCH(QString, language);
    QLocale::setDefault(QLocale(language));
    // Under C no translation is expected to load, so the call must return false; for every other
    // language it must return true.
    QCOMPARE(InstallTranslations(QStringLiteral(ORVANE_TRANSLATIONS)), language != QLatin1String("C"));

    // 3723 seconds is 3600 + 120 + 3, which is the 01:02:03 the rows expect, and 4 gives the "4
    // connections".
    const ChartBar bar{QDate(2026, 3, 1), 3723, 4, 0, 0};
    QTEST(ChartBarText(ChartPeriod::Day, bar), "day");
    QTEST(ChartBarText(ChartPeriod::Month, bar), "month");

    const StatusSnapshot status = TimingSince(QStringLiteral("12-13-2026 20:01:05"));
    QFETCH(QString, timing);
    const QString text = QString::fromUtf8(FormatStatusText(status));
    // Only one line of the status text has to match; the whole text is printed when none does.
    QVERIFY2(text.split(QLatin1Char('\n')).contains(timing), qPrintable(text));

    // JSON dates stay ISO under every locale: "12-13-2026 20:01:05" becomes 2026-12-13T20:01:05,
    // and the day becomes 2026-12-13.
    const QJsonObject json = QJsonDocument::fromJson(FormatStatusJson(status)).object();
    QCOMPARE(json.value(QStringLiteral("timingSince")).toString(), QStringLiteral("2026-12-13T20:01:05"));
    QCOMPARE(json.value(QStringLiteral("dayDate")).toString(), QStringLiteral("2026-12-13"));
}

QTEST_MAIN(TstDatesLanguage)
#include "tst_dates_language.moc"
