// SPDX-License-Identifier: MIT
#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallTranslations(const QString& folder)
{
    // As gettext does: under C no language is looked for, not even one that LANGUAGE names.
    if (QLocale().language() == QLocale::C)
        return false;
    // A few names tried for each of the user's languages (orvane_de_DE.qm, orvane_de.qm):
    // no folder is listed.
    auto* orvane = new QTranslator(QCoreApplication::instance());
    if (!orvane->load(QLocale(), QStringLiteral("orvane"), QStringLiteral("_"), folder)) {
        delete orvane;
        return false;
    }
    QCoreApplication::installTranslator(orvane);
    // Qt's own only beside ours, so that a window is never half in one language, half in another.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(orvane->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}
