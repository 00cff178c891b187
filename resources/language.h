// The interface's language. Japanese is the source of every text; English comes from the
// translation file built beside the program and from a name table for the data files' names.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace vellmora {

enum class Language { Japanese, English };

// The language the shell speaks; Japanese until setInterfaceLanguage is called at start-up.
Language interfaceLanguage();
// Set once before the first window is built; texts already on the screen do not change.
void setInterfaceLanguage(Language language);

// "ja" or "en": the settings' and the command line's spelling, and the files' suffix.
const char* languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);
// A locale name such as "ja_JP.UTF-8" or "de_DE": Japanese for "ja*", English for anything else.
Language languageForLocale(const QString& localeName);

// Reads a name table: UTF-8 lines "Japanese<TAB>translation"; empty lines and lines that start
// with "#" are skipped. Replaces the table in use. False when the file cannot be read; a line
// without a tab is skipped.
bool loadNameTable(const std::string& path);
// Forgets the name table: names show as their files have them.
void clearNameTable();

// Under English the name table's entry for `name`, else `name` itself.
QString translatedName(const QString& name);
// A text from a CP932 data or game file (a building, an account title, a company's or
// president's name) as the screen shows it: decoded, and under English replaced by its entry in
// the name table when it has one. Names a player typed usually have none and stay as they are.
QString dataText(std::string_view cp932);

}  // namespace vellmora
