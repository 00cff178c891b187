/*
 * Holds the interface language in a file-level variable, and a table from Japanese names to
 * translations in a function-local static. translatedName, and dataText through it, look names up
 * only when the language is not Japanese.
 */
#include "resources/language.h"

#include <QFile>
#include <QHash>

#include "data/text_encoding.h"

namespace vellmora {
namespace {

Language currentLanguage = Language::Japanese;

QHash<QString, QString>& nameTable() {
    static QHash<QString, QString> names;
    return names;
}

}  // namespace

Language interfaceLanguage() {
    return currentLanguage;
}

void setInterfaceLanguage(Language language) {
    currentLanguage = language;
}

const char* languageCode(Language language) {
    return language == Language::English ? "en" : "ja";
}

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "ja") {
        return Language::Japanese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Language languageForLocale(const QString& localeName) {
    return localeName.startsWith(QStringLiteral("ja")) ? Language::Japanese : Language::English;
}

bool loadNameTable(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QHash<QString, QString> names;
    while (!file.atEnd()) {
        const QString line =
            QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A tab position of 0 or less drops lines with no tab and lines whose first character is a
        // tab, which would give an empty key.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || tab <= 0) {
            continue;
        }
        // QHash::insert replaces an existing key, so a later line for the same name wins.
        names.insert(line.left(tab), line.mid(tab + 1));
    }
    // The table in use changes only after the whole file is read; a file that fails to open leaves
    // it as it was.
    nameTable() = std::move(names);
    return true;
}

void clearNameTable() {
    nameTable().clear();
}

QString translatedName(const QString& name) {
    if (currentLanguage == Language::Japanese) {
        return name;
    }
    const auto found = nameTable().constFind(name);
    return found != nameTable().constEnd() ? *found : name;
}

QString dataText(std::string_view cp932) {
    return translatedName(QString::fromStdString(cp932ToUtf8(cp932)));
}

}  // namespace vellmora
