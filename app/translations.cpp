/*
 * Chooses the interface's language and swaps translators in and out of the application. Each
 * translator is a child of the application and is found again by its object name, so installing a
 * second time replaces the first rather than stacking on it. Qt's own translations are installed
 * for every language, while the game's translator and name table apply to all languages but
 * Japanese.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "data/program_folder.h"
#include "data/settings.h"

namespace vellmora {
namespace {

// Every child with this name is removed, duplicates included. Removing each one from the
// application before deleting it stops the application from translating through a freed object.
void removeTranslators(QCoreApplication& application, const QString& name) {
    for (QTranslator* old : application.findChildren<QTranslator*>(name)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
}

// Replaces the translator named `name` with one loaded from `file` in `folder`.
bool replaceTranslator(QCoreApplication& application, const QString& name, const QString& file,
                       const QString& folder) {
    // The old translator goes before the new one loads, so a failed load leaves none of that name
    // and the texts fall back to their source language.
    removeTranslators(application, name);
    auto* translator = new QTranslator(&application);
    translator->setObjectName(name);
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

Language chooseLanguage(const QString& commandLine, const Settings& settings,
                        const QString& localeName) {
    if (const auto chosen = languageFromCode(commandLine.toStdString())) {
        return *chosen;
    }
    // A stored value that names no language counts as no choice, and the locale decides.
    if (const std::string* stored = settings.get(kLanguageSection, kLanguageKey)) {
        if (const auto chosen = languageFromCode(*stored)) {
            return *chosen;
        }
    }
    return languageForLocale(localeName);
}

bool installQtTranslations(QCoreApplication& application, const QString& language) {
    return replaceTranslator(application, QStringLiteral("qtbase-translator"),
                             QStringLiteral("qtbase_") + language,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installInterfaceLanguage(QCoreApplication& application, Language language,
                              const std::string& programFolder) {
    setInterfaceLanguage(language);
    const QString code = QString::fromLatin1(languageCode(language));
    const QString gameTranslator = QStringLiteral("game-translator");
    const bool qt = installQtTranslations(application, code);
    // For Japanese the game's translator and name table are dropped, so only Qt's result counts.
    if (language == Language::Japanese) {
        removeTranslators(application, gameTranslator);
        clearNameTable();
        return qt;
    }
    const QString folder = QString::fromStdString(joinPath(programFolder, "translations"));
    // Both files are loaded before the results are combined, so a missing translation still lets
    // the name table load.
    const bool texts =
        replaceTranslator(application, gameTranslator, QStringLiteral("vellmora_") + code, folder);
    const bool names = loadNameTable(joinPath(
        programFolder, "translations/names_" + std::string(languageCode(language)) + ".txt"));
    return texts && names;
}

}  // namespace vellmora
