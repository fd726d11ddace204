// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Installs the translations for the user's language (QLocale(): LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG): Orvane's own from `folder`, and Qt's for its buttons and dialogs.
// Under C or English nothing is found and nothing changes. Needs the application object;
// call it before the first window or text. Returns true when Orvane's translation is loaded.
bool InstallTranslations(const QString& folder);
