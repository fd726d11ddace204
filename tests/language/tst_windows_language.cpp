// SPDX-License-Identifier: MIT
// Every window and dialog in each shipped language: no text a person reads is left in
// English, and none is cut off by the fixed size of its control (German runs long); under C
// nothing is translated and the windows read as they always did.

#include "core/language.h"
#include "dialogs/frmAboutBox.h"
#include "dialogs/frmAjustement.h"
#include "dialogs/frmBlackBox.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmReset.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTimeLimit.h"
#include "dialogs/frmWarning.h"
#include "historywin/frmHistory.h"
#include "mainwin/frmOrvane.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// One text a person reads, where it is.
struct Text {
    // Key of the form window/object:kind, for example frmReset/fraZero:title; the English and
    // translated runs are matched on it.
    QString where;
    // Held as drawn, with its mnemonic ampersands already removed.
    QString text;
};

struct Windows {
    std::vector<std::unique_ptr<QWidget>> all;
    QStringList clipped;
};

// The text as drawn: without the mnemonic's ampersand.
QString Drawn(const QString& text)
{
    // Removes each ampersand that no other ampersand follows: "&File" becomes "File", and "A&&B"
    // becomes "A&B", because only the second ampersand matches.
    QString drawn = text;
    return drawn.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Names the window by its object name, or by its class name when that is empty. An unnamed child
// is named by its index, so a key only matches between two runs when both builds create the same
// objects in the same order. The window itself gives "name/name".
QString Where(const QWidget* window, const QObject* object, int index)
{
    const QString windowName = window->objectName().isEmpty()
                                   ? QLatin1String(window->metaObject()->className())
                                   : window->objectName();
    if (object == window)
        return windowName + QLatin1Char('/') + windowName;
    return windowName + QLatin1Char('/') +
           (object->objectName().isEmpty() ? QString::number(index) : object->objectName());
}

// The box or circle, the space after it and the text, within the control's width. (Its size
// hint adds room for the focus frame that the text never takes.)
bool FitsBeside(const QAbstractButton* button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing)
{
    // Adds the indicator's width, the spacing and the drawn text's advance, and compares the sum
    // with the button's current width rather than with its size hint.
    const QStyle* style = button->style();
    return style->pixelMetric(indicator, nullptr, button) + style->pixelMetric(spacing, nullptr, button) +
               button->fontMetrics().horizontalAdvance(Drawn(button->text())) <=
           button->width();
}

// A control of fixed size shows all of its text on one line, or wraps within its height.
bool Fits(const QWidget* widget)
{
    // Empty and rich-text labels always pass. A wrapping label passes when the height it needs at
    // its width is no more than its height. Any other label passes when its size hint's width
    // fits.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return true;
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->sizeHint().width() <= label->width();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(widget))
        return FitsBeside(box, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing);
    if (const auto* option = qobject_cast<const QRadioButton*>(widget))
        return FitsBeside(option, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing);
    // A text 60 pixels wide needs a button at least 64 pixels wide.
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // The style's bevel takes about two pixels on each side.
        return button->fontMetrics().horizontalAdvance(Drawn(button->text())) + 4 <= button->width();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        // The title starts a few pixels past the frame's corner.
        return frame->fontMetrics().horizontalAdvance(frame->title()) + 16 <= frame->width();
    }
    // Each item must fit in the viewport; a 100-pixel item needs a viewport of at least 108
    // pixels.
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        for (int row = 0; row < list->count(); ++row) {
            // The item's margins take a few pixels on each side.
            if (list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 8 >
                list->viewport()->width())
                return false;
        }
    }
    // Any other kind of widget counts as fitting.
    return true;
}

// An object can add several texts: its tip, its accessible name, its title when it is a window,
// and then one main text chosen by type. Labels are tested before buttons, and every
// QAbstractButton, check box, radio and push button alike, gives its text under the kind "text".
void AddTexts(const QWidget* window, const QObject* object, int index, QList<Text>& texts)
{
    const QString where = Where(window, object, index);
    const auto add = [&](const QString& kind, const QString& text) {
        // Blank or whitespace-only texts are left out, so an empty tip never counts as
        // untranslated and never adds to the count.
        if (!text.trimmed().isEmpty())
            texts.append({where + QLatin1Char(':') + kind, Drawn(text)});
    };
    if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        add(QStringLiteral("tip"), widget->toolTip());
        add(QStringLiteral("name"), widget->accessibleName());
        if (widget->isWindow())
            add(QStringLiteral("title"), widget->windowTitle());
    }
    if (const auto* label = qobject_cast<const QLabel*>(object))
        add(QStringLiteral("text"), label->text());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        add(QStringLiteral("text"), button->text());
    else if (const auto* frame = qobject_cast<const QGroupBox*>(object))
        add(QStringLiteral("title"), frame->title());
    else if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
        // Each combo entry gets its own kind, item0, item1 and so on, so entries are matched by
        // position.
        for (int item = 0; item < combo->count(); ++item)
            add(QStringLiteral("item%1").arg(item), combo->itemText(item));
    } else if (const auto* list = qobject_cast<const QListWidget*>(object)) {
        for (int row = 0; row < list->count(); ++row)
            add(QStringLiteral("item%1").arg(row), list->item(row)->text());
    } else if (const auto* action = qobject_cast<const QAction*>(object)) {
        add(QStringLiteral("action"), action->text());
    }
}

// The window itself takes index 0. Every QObject below it, not only widgets, is numbered from 1 in
// findChildren order, so actions inside menus are reached too.
QList<Text> TextsOf(const QWidget* window)
{
    QList<Text> texts;
    AddTexts(window, window, 0, texts);
    int index = 0;
    for (const QObject* child : window->findChildren<QObject*>())
        AddTexts(window, child, ++index, texts);
    return texts;
}

QStringList ClippedIn(const QWidget* window)
{
    QStringList clipped;
    int index = 0;
    // Numbers only QWidget children, so an unnamed widget's index here can differ from the one
    // TextsOf gives it. Widgets hidden inside the window, such as the Options sections not shown,
    // are skipped.
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        ++index;
        if (child->isVisibleTo(window) && !Fits(child))
            clipped << Where(window, child, index);
    }
    return clipped;
}

// Every window of the program, built as the program builds it; the warnings with a
// disconnect pending show their Cancel button too.
std::vector<std::unique_ptr<QWidget>> OpenEveryWindow()
{
    // The main window is given an explicit object name, so its keys read frmOrvane/... and do not
    // fall back to the class name.
    std::vector<std::unique_ptr<QWidget>> windows;
    auto main = std::make_unique<frmOrvane>();
    main->setObjectName(QStringLiteral("frmOrvane"));
    windows.push_back(std::move(main));
    windows.push_back(std::make_unique<frmAjustement>());
    windows.push_back(std::make_unique<frmTimeLimit>());
    windows.push_back(std::make_unique<frmReset>());
    windows.push_back(std::make_unique<frmSetup>());
    windows.push_back(std::make_unique<frmBlackBox>());
    windows.push_back(std::make_unique<frmAboutBox>());
    // Each section of Options in turn: only the one shown is looked at for clipped texts.
    for (int section = 0; section < frmOptions::SectionCount; ++section) {
        auto options = std::make_unique<frmOptions>();
        // Selecting the section before the window is polished makes that section's page the
        // visible one that ClippedIn measures.
        options->lstSections->setCurrentRow(section);
        // The section number is added from the second copy on, so each copy of Options has its own
        // keys while the first keeps its plain name.
        if (section > 0)
            options->setObjectName(options->objectName() + QString::number(section));
        windows.push_back(std::move(options));
    }
    windows.push_back(std::make_unique<frmHistory>());
    // These two calls must come before the warnings are built. The globals stay set until the next
    // ResetAllGlobals, so the English and translated builds see the same state.
    Options.atLimit = LimitAction::Disconnect;
    DisconnectCountdown::Instance().LimitReached();
    for (const Warning which : {Warning::Session, Warning::Day, Warning::Month, Warning::DataSession,
                                Warning::DataDay, Warning::DataMonth}) {
        auto warning = std::make_unique<frmWarning>(which);
        // Adds the Warning value to the name, so the six warnings do not share keys.
        warning->setObjectName(warning->objectName() + QString::number(int(which)));
        windows.push_back(std::move(warning));
    }
    // Polishing applies the style and fonts first, so the font metrics used by Fits are the ones
    // the widgets would draw with.
    for (const auto& window : windows)
        window->ensurePolished();
    return windows;
}

QList<Text> EveryText(const std::vector<std::unique_ptr<QWidget>>& windows)
{
    QList<Text> texts;
    for (const auto& window : windows)
        texts += TextsOf(window.get());
    return texts;
}

void RemoveTranslations()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        delete translator;
}

// Words the same in English and in that language, and names that no language changes.
bool SameInEveryLanguage(const QString& text)
{
    // Matches texts with at most one ASCII letter, such as "12:30", "%" or "1 h", which need no
    // translation. "MB" has two letters and so fails here.
    static const QRegularExpression noWords(QStringLiteral("^[^A-Za-z]*([A-Za-z][^A-Za-z]*)?$"));
    // Accepts, with any surrounding whitespace, OK, the program name with or without a version,
    // COM1 to COM4 with an optional colon, a /dev path, ORVANE_COM1 to ORVANE_COM4, the byte
    // units, and anything starting "S:".
    static const QRegularExpression names(QStringLiteral(
        "^\\s*(OK|Orvane|Orvane [0-9.]+|COM[1-4]:?|/dev/\\S+|ORVANE_COM[1-4]|[kMG]?B|S:.*)\\s*$"));
    return noWords.match(text).hasMatch() || names.match(text).hasMatch();
}

// Trimmed texts that a language keeps as in English. German lists none, so every German text equal
// to its English one fails unless the general patterns accept it. value() gives an empty list for
// any language not listed.
const QHash<QString, QStringList> SameWords{
    {QStringLiteral("fr"),
     {QStringLiteral("Options"), QStringLiteral("Options..."), QStringLiteral("Session"),
      QStringLiteral("Annuler"), QStringLiteral("Session:")}},
    {QStringLiteral("de"), {}},
    {QStringLiteral("es"), {QStringLiteral("Error"), QStringLiteral("General")}},
};

} // namespace

class TstWindowsLanguage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void underCNothingIsTranslated();
    void everyTextIsTranslatedAndFits_data();
    void everyTextIsTranslatedAndFits();

private:
    QList<Text> English();
};

void TstWindowsLanguage::init()
{
    // Every test starts from reset globals under the C locale, so English() builds untranslated
    // windows.
    ResetAllGlobals();
    QLocale::setDefault(QLocale::c());
}

void TstWindowsLanguage::cleanup()
{
    RemoveTranslations();
    QLocale::setDefault(QLocale::c());
    ResetAllGlobals();
}

QList<Text> TstWindowsLanguage::English()
{
    // The windows are destroyed when this returns; only the copied texts are kept.
    const auto windows = OpenEveryWindow();
    return EveryText(windows);
}

void TstWindowsLanguage::underCNothingIsTranslated()
{
    // Under C no translation loads, and the untranslated windows must still not clip.
    QVERIFY(!InstallTranslations(QStringLiteral(ORVANE_TRANSLATIONS)));
    const auto windows = OpenEveryWindow();
    QStringList clipped;
    for (const auto& window : windows)
        clipped += ClippedIn(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

    // A few of the texts as they always read, to the byte.
    QHash<QString, QString> shown;
    for (const Text& text : EveryText(windows))
        shown.insert(text.where, text.text);
    QCOMPARE(shown.value(QStringLiteral("frmReset/frmReset:title")), QStringLiteral("Reset"));
    QCOMPARE(shown.value(QStringLiteral("frmReset/fraZero:title")), QStringLiteral(" Reset what ? "));
    QCOMPARE(shown.value(QStringLiteral("frmOrvane/cmdAjuster:text")), QStringLiteral("Adjust"));
    QCOMPARE(shown.value(QStringLiteral("frmBlackBox/lblHeader:text")),
             QStringLiteral("  Date         Start       End      Lenght"));
    // Under C this Cancel button already reads "Annuler"; that is why "Annuler" is in the French
    // list.
    QCOMPARE(shown.value(QStringLiteral("frmTimeLimit/cmdAnnuler:text")), QStringLiteral("Annuler"));
}

void TstWindowsLanguage::everyTextIsTranslatedAndFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << QStringLiteral("fr");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Spanish") << QStringLiteral("es");
}

void TstWindowsLanguage::everyTextIsTranslatedAndFits()
{
    QFETCH(QString, language);
    // Taken before the locale changes or any translator is installed, so it is the English
    // reference for this row.
    const QList<Text> english = English();
    QHash<QString, QString> englishAt;
    for (const Text& text : english)
        englishAt.insert(text.where, text.text);

    QLocale::setDefault(QLocale(language));
    QVERIFY(InstallTranslations(QStringLiteral(ORVANE_TRANSLATIONS)));
    const auto windows = OpenEveryWindow();
    const QList<Text> translated = EveryText(windows);
    // Equal counts show that no text appeared or vanished between the two builds, for example a
    // tip that is empty in one language only.
    QCOMPARE(translated.size(), english.size());

    QStringList untranslated;
    for (const Text& text : translated) {
        // A text counts as untranslated only when it equals the English at the same key, matches
        // no general pattern, and its trimmed form is not in that language's list.
        if (text.text == englishAt.value(text.where) && !SameInEveryLanguage(text.text) &&
            !SameWords.value(language).contains(text.text.trimmed()))
            untranslated << text.where + QStringLiteral(": \"") + text.text + QLatin1Char('"');
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));

    QStringList clipped;
    // Clipping is measured in the translated windows, where longer texts such as the German ones
    // show up.
    for (const auto& window : windows)
        clipped += ClippedIn(window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstWindowsLanguage)
#include "tst_windows_language.moc"
