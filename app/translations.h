// Choosing the interface's language at start-up and installing its translations: the game's own
// texts and data names for English, Qt's own texts (standard buttons, file dialogs) for Japanese.
#pragma once

#include <QString>
#include <string>

#include "resources/language.h"

class QCoreApplication;

namespace vellmora {

class Settings;

// Where the choice is kept in the settings file, as "ja" or "en".
inline constexpr const char* kLanguageSection = "interface";
inline constexpr const char* kLanguageKey = "language";

// The command line's choice when there is one, else the stored choice when it names a language,
// else the locale's.
Language chooseLanguage(const QString& commandLine, const Settings& settings,
                        const QString& localeName);

// Installs Qt's translations for `language` ("ja"), read from Qt's translations folder, in
// place of any installed before. False when they are not there (Debian's
// qt6-translations-l10n); Qt's texts then stay English.
bool installQtTranslations(QCoreApplication& application, const QString& language);

// Makes `language` the interface's language and installs what it needs: for English the
// translation "translations/vellmora_en.qm" and the name table "translations/names_en.txt" from
// the program folder, for Japanese Qt's own Japanese texts. False when a file is missing; the
// texts it would have given then stay in their source language.
bool installInterfaceLanguage(QCoreApplication& application, Language language,
                              const std::string& programFolder);

}  // namespace vellmora
