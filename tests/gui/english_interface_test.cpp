// The English interface: every text of the string table has a finished English translation with
// the same place holders, every name the shipped data shows has its English name, the language
// is chosen as the command line, the settings and the locale say, and a scripted game in English
// shows no Japanese but where a language names itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/screenshots.h"
#include "app/translations.h"
#include "data/settings.h"
#include "resources/language.h"
#include "resources/string_table.h"
#include "support/temp_dir.h"

namespace vellmora {
namespace {

// Any single character in CJK punctuation, hiragana and katakana (U+3000 to U+30FF), CJK
// ideographs (U+3400 to U+9FFF) or full- and half-width forms (U+FF00 to U+FFEF) counts; empty
// text gives false.
bool hasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

// The language menu names each language in both, so that either can be found from the other.
bool namesALanguage(const QString& text) {
    // Texts passing this are let through by the translation and screen checks even when they hold
    // Japanese.
    return text.contains(QStringLiteral("Language")) || text.contains(QStringLiteral("Japanese"));
}

std::string folderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A trailing slash is added so callers can append file names directly; an unset variable gives
    // an empty string.
    return value != nullptr ? std::string(value) + "/" : std::string();
}

// printf conversions in order, and Qt's numbered place holders as a set.
QStringList placeHolders(const QString& text) {
    QStringList found;
    // Matches flags, width, optional precision and a lowercase conversion letter or %, e.g. "%5.2f
    // items, 50%%" yields "%5.2f" and "%%"; these stay in order because printf arguments are
    // positional.
    static const QRegularExpression printf(QStringLiteral("%[-+ 0#]*[0-9]*(?:\\.[0-9]+)?[a-z%]"));
    for (const auto& match : printf.globalMatch(text)) {
        found << match.captured();
    }
    // Qt's numbered holders may appear in any order or repeat in a translation, so they are sorted
    // and deduplicated: "%2 of %1, %1" gives "%1" and "%2".
    static const QRegularExpression numbered(QStringLiteral("%[1-9]"));
    QStringList numbers;
    for (const auto& match : numbered.globalMatch(text)) {
        numbers << match.captured();
    }
    numbers.sort();
    numbers.removeDuplicates();
    // Comparing these lists checks the printf sequence and the numbered set together.
    return found + numbers;
}

class EnglishTest : public ::testing::Test {
protected:
    void SetUp() override {
        programFolder = folderFromEnvironment("VELLMORA_PROGRAM_DIR");
        sourceFolder = folderFromEnvironment("VELLMORA_SOURCE_DIR");
        // Without a program folder English cannot be installed, so every test of this fixture
        // stops here.
        ASSERT_FALSE(programFolder.empty());
        ASSERT_TRUE(installInterfaceLanguage(*qApp, Language::English, programFolder));
    }
    void TearDown() override {
        (void)installInterfaceLanguage(*qApp, Language::Japanese, programFolder);
    }

    std::string programFolder;
    std::string sourceFolder;
};

TEST_F(EnglishTest, EveryStringHasAFinishedTranslationWithTheSamePlaceHolders) {
    // The .ts source is read from the source tree; no entry may still be marked unfinished or
    // vanished.
    QFile source(QString::fromStdString(sourceFolder + "resources/translations/vellmora_en.ts"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(source.readAll());
    EXPECT_FALSE(ts.contains(QStringLiteral("type=\"unfinished\"")));
    EXPECT_FALSE(ts.contains(QStringLiteral("type=\"vanished\"")));

    const std::vector<int> ids = stringIds();
    // Requiring over 200 ids keeps an empty or truncated table from passing the loop without
    // checking anything.
    ASSERT_GT(ids.size(), 200u);
    for (const int id : ids) {
        const QString japanese = sourceString(id);
        const QString english = loadString(id);
        SCOPED_TRACE(testing::Message() << "string " << id << ": " << english.toStdString());
        EXPECT_FALSE(english.isEmpty());
        // Strings with no Japanese, such as bare formats, may stay identical; any with Japanese
        // must change and lose all Japanese, unless the English names a language.
        if (hasJapanese(japanese) && !namesALanguage(english)) {
            EXPECT_NE(english, japanese);
            EXPECT_FALSE(hasJapanese(english));
        }
        EXPECT_EQ(placeHolders(english), placeHolders(japanese));
    }
}

TEST_F(EnglishTest, AnUnknownIdStaysEmptyAndJapaneseComesBack) {
    // An id outside the table yields an empty string rather than an error.
    EXPECT_TRUE(loadString(99999).isEmpty());
    EXPECT_EQ(loadString(116), QStringLiteral("One-man management"));
    // A CP932 data name is translated, while an ASCII name comes back as it is.
    EXPECT_EQ(dataText("\x8e\x91\x96\x7b\x8b\xe0"), QStringLiteral("Capital"));  // 資本金
    EXPECT_EQ(dataText("root"), QStringLiteral("root"));
    // Going back to Japanese may fail only when Qt's own Japanese translation file is absent at
    // that path; afterwards both the string table and the data names return their Japanese source
    // texts.
    ASSERT_TRUE(installInterfaceLanguage(*qApp, Language::Japanese, programFolder) ||
                !QFile::exists(QStringLiteral("/usr/share/qt6/translations/qtbase_ja.qm")));
    EXPECT_EQ(loadString(116), QStringLiteral("ワンマン経営"));
    EXPECT_EQ(dataText("\x8e\x91\x96\x7b\x8b\xe0"), QStringLiteral("資本金"));
}

// Lines of a UTF-8 content source, without comments.
std::vector<std::string> contentLines(const std::string& path) {
    // A missing file reads as no lines, which the callers' size assertions then catch.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A trailing carriage return is stripped so CRLF files split like LF files.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string field(const std::string& line, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = line.find(',', start);
        if (start == std::string::npos) {
            return std::string();
        }
        ++start;
    }
    // Fields are zero-based and unquoted; e.g. field("a,b,c", 1) is "b", the last field runs to
    // the end of the line, and a line with too few commas gives an empty string.
    return line.substr(start, line.find(',', start) - start);
}

TEST_F(EnglishTest, EveryNameTheShippedDataShowsHasAnEnglishName) {
    std::set<std::string> names;
    for (const std::string& line : contentLines(sourceFolder + "content/buildings.csv")) {
        // Rows starting with "blddata," or "reserved," are skipped; every other row gives its
        // second field.
        if (line.rfind("blddata,", 0) != 0 && line.rfind("reserved,", 0) != 0) {
            names.insert(field(line, 1));
        }
    }
    for (const std::string& line : contentLines(sourceFolder + "content/accounts.csv")) {
        names.insert(field(line, 3));
    }
    bool inNames = false;
    for (const std::string& line : contentLines(sourceFolder + "content/zdt/quillmarch_ai.txt")) {
        // The first character is always there because contentLines drops empty lines; a bracketed
        // header switches name collection on only for the [name] section.
        if (line[0] == '[') {
            inNames = line == "[name]";
        } else if (inNames) {
            names.insert(field(line, 1));
        }
    }
    for (const QString& piece :
         QDir(QString::fromStdString(programFolder + "music")).entryList({"*.mid"})) {
        // completeBaseName drops only the last suffix, so the piece's name is the file name
        // without ".mid".
        names.insert(QFileInfo(piece).completeBaseName().toStdString());
    }
    // More than 60 names shows the content files and music folder were actually found.
    ASSERT_GT(names.size(), 60u);
    for (const std::string& name : names) {
        const QString english = translatedName(QString::fromStdString(name));
        EXPECT_FALSE(hasJapanese(english)) << name << " -> " << english.toStdString();
    }
}

TEST(LanguageChoiceTest, CommandLineThenSettingsThenLocale) {
    struct Case {
        const char* commandLine;
        const char* stored;  // nullptr: nothing stored
        const char* locale;
        Language expected;
    };
    // Command line beats settings and locale; with no command line a stored "en" beats a ja_JP
    // locale, a stored "fr" with ja_JP gives Japanese, and with nothing stored only a Japanese
    // locale gives Japanese, "C" included as English.
    for (const Case& c :
         {Case{"en", "ja", "ja_JP.UTF-8", Language::English},
          Case{"ja", "en", "en_US", Language::Japanese}, Case{"", "en", "ja_JP", Language::English},
          Case{"", "fr", "ja_JP", Language::Japanese}, Case{"", nullptr, "ja", Language::Japanese},
          Case{"", nullptr, "de_DE", Language::English},
          Case{"", nullptr, "C", Language::English}}) {
        // A fresh Settings per case keeps a stored value from leaking into the next one.
        Settings settings;
        if (c.stored != nullptr) {
            settings.set(kLanguageSection, kLanguageKey, c.stored);
        }
        EXPECT_EQ(chooseLanguage(QString::fromLatin1(c.commandLine), settings,
                                 QString::fromLatin1(c.locale)),
                  c.expected)
            << c.commandLine << " / " << (c.stored ? c.stored : "-") << " / " << c.locale;
    }
}

TEST(LanguageChoiceTest, TheLanguageOptionIsTakenOutOfTheArguments) {
    // Of two --language options the last wins, "en", and both pairs are removed, leaving the other
    // arguments in their order.
    std::vector<std::string> args{"--language", "ja", "--screenshots", "x", "--language", "en"};
    std::string language;
    std::string error;
    EXPECT_TRUE(takeLanguageArgument(args, language, error));
    EXPECT_EQ(language, "en");
    EXPECT_EQ(args, (std::vector<std::string>{"--screenshots", "x"}));
    // A missing value, an unsupported language and another option in place of the value must each
    // fail with a message; each runs on a copy because the call edits the list.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--language"}, std::vector<std::string>{"--language", "fr"},
          std::vector<std::string>{"--language", "--screenshots"}}) {
        std::vector<std::string> copy = bad;
        error.clear();
        EXPECT_FALSE(takeLanguageArgument(copy, language, error));
        EXPECT_FALSE(error.empty());
    }
}

// Every text a widget and its children show: labels, buttons, tabs, list rows, column headings,
// group titles, window titles, tooltips, and the actions of its menus.
void collectTexts(QWidget& root, QStringList& texts) {
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // The root goes first so its own window title and tooltip are collected too.
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        // Menus are kept even when hidden, as they stay hidden until opened yet their actions are
        // shown.
        if (!widget->isVisible() && !qobject_cast<QMenu*>(widget)) {
            continue;
        }
        if (widget->isWindow()) {
            texts << widget->windowTitle();
        }
        // Every widget adds its tooltip, often empty; empty texts hold no Japanese and so never
        // fail.
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts << tabs->tabText(i);
            }
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                texts << list->item(i)->text();
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // A header without a model adds nothing.
            for (int i = 0; header->model() != nullptr && i < header->count(); ++i) {
                texts << header->model()->headerData(i, header->orientation()).toString();
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts << group->title();
        }
        // Actions are taken from every collected widget, which covers menu entries and toolbar
        // buttons.
        for (const QAction* action : widget->actions()) {
            texts << action->text() << action->toolTip();
        }
    }
}

// Runs the whole screenshot script in English with settings, scores, saves and pictures all under
// a temporary folder.
TEST_F(EnglishTest, AScriptedGameInEnglishShowsNoJapanese) {
    test::TempDir user;
    ShellOptions options;
    options.language = "en";
    options.rememberView = false;
    options.programFolder = programFolder;
    options.settingsFile = user.file("vellmora.ini");
    options.scoreFolder = user.file("zrf") + "/";
    options.saveFolder = user.file("saves") + "/";
    MainWindow window(options);
    window.create();
    window.showNormal();
    window.resize(1120, 760);
    ScreenshotOptions shots;
    shots.folder = QString::fromStdString(user.file("shots"));
    // A fixed seed and two simulated months keep the run short.
    shots.seed = 1;
    shots.months = 2;
    QDir().mkpath(shots.folder);
    ScreenshotRun run(window, shots);
    std::set<QString> pictures;
    std::set<QString> japanese;
    // Called for each shot: the name is recorded and every Japanese text that does not name a
    // language is kept, prefixed with the shot's name.
    run.setShotInspector([&](QWidget& widget, const QString& name) {
        pictures.insert(name);
        QStringList texts;
        collectTexts(widget, texts);
        for (const QString& text : texts) {
            if (hasJapanese(text) && !namesALanguage(text)) {
                japanese.insert(name + QStringLiteral(": ") + text);
            }
        }
    });
    int code = -1;
    // The run starts from inside the event loop that QApplication::exec begins, and
    // QApplication::exit ends that loop with the run's result.
    QTimer::singleShot(0, &window, [&] {
        code = run.run();
        QApplication::exit(code);
    });
    QApplication::exec();
    EXPECT_EQ(code, ScreenshotRun::kOk);
    // More than 20 distinct pictures shows the script went through the screens and not only the
    // first.
    EXPECT_GT(pictures.size(), 20u);
    // Each Japanese text is reported as its own failure so all of them show at once.
    for (const QString& text : japanese) {
        ADD_FAILURE() << text.toStdString();
    }
}

}  // namespace
}  // namespace vellmora
