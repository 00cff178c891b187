// The "How to play" window: F1 and the first entry of the help menu open the page of the
// interface's language beside the game, with every picture it names and every keyboard command
// of the menus; both languages' pages show the same pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/command_ids.h"
#include "app/help_window.h"
#include "app/translations.h"
#include "resources/string_table.h"
#include "shell_fixture.h"

namespace vellmora {
namespace {

using test::ShellFixture;

// Turns an unset variable into an empty string, so callers test emptiness instead of a null
// pointer.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The images a document shows, by the names its page gives them.
std::set<QString> imageNames(const QTextDocument& document) {
    // A set drops repeats, so a picture the page shows twice counts once, and it keeps the names
    // ordered for the equality check in the picture test.
    std::set<QString> names;
    // In a QTextDocument an inline image is a fragment whose character format is an image format,
    // so every fragment of every block is visited.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                // The format's name is the image source as the page wrote it, the same string
                // later handed to loadResource as a URL.
                names.insert(format.toImageFormat().name());
            }
        }
    }
    return names;
}

// Gathers the text of every block with a heading level above zero, whatever the level, so order
// and repeats on the page do not matter.
std::set<QString> headings(const QTextDocument& document) {
    std::set<QString> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            found.insert(block.text());
        }
    }
    return found;
}

// One language's expected page: the language to install and every heading it must carry.
struct PageCase {
    Language language;
    std::vector<QString> headings;
};

// The picture test reads entries 0 and 1 and compares them, so this table keeps its two languages.
const PageCase kPages[] = {
    {Language::Japanese,
     {QStringLiteral("遊び方"), QStringLiteral("ゲームを始める"), QStringLiteral("店舗を建てる"),
      QStringLiteral("店舗を閉じる"), QStringLiteral("地図の表示"), QStringLiteral("予算設定"),
      QStringLiteral("経営体制"), QStringLiteral("資金の借入と返済"),
      QStringLiteral("月次報告とメッセージ一覧"), QStringLiteral("財務諸表と会社情報"),
      QStringLiteral("勝ちと負け"), QStringLiteral("ゲームの保存と再開"),
      QStringLiteral("キー操作")}},
    {Language::English,
     {QStringLiteral("How to play"), QStringLiteral("Starting a game"),
      QStringLiteral("Building shops"), QStringLiteral("Closing shops"),
      QStringLiteral("Reading the map"), QStringLiteral("Setting budgets"),
      QStringLiteral("Management systems"), QStringLiteral("Borrowing and repaying"),
      QStringLiteral("The monthly report and the message list"),
      QStringLiteral("Financial statements and company information"),
      QStringLiteral("Winning and losing"), QStringLiteral("Saving and opening games"),
      QStringLiteral("Keyboard")}},
};

// The built program folder, whose help/ the window under test reads, and the interface language
// put back to Japanese whatever a test set.
class HelpWindowTest : public ::testing::Test {
protected:
    // A missing variable or help/ folder stops the test here rather than later as an unexplained
    // missing page.
    void SetUp() override {
        programFolder = environment("VELLMORA_PROGRAM_DIR");
        ASSERT_FALSE(programFolder.empty());
        ASSERT_TRUE(std::filesystem::exists(programFolder + "/help"))
            << "the build lays out help/ in the program folder";
    }
    // Undoes any language a test installed, so later tests in the same process start from
    // Japanese; the result is discarded since teardown has nothing to assert.
    void TearDown() override {
        (void)installInterfaceLanguage(*qApp, Language::Japanese, programFolder);
    }

    // A game window whose program folder holds the built help pages.
    std::unique_ptr<ShellFixture> shellWithHelp() {
        auto shell = std::make_unique<ShellFixture>();
        // Links the built pages into the fixture game's folder instead of copying them; the folder
        // string is joined to "help" without adding a separator.
        std::filesystem::create_directory_symlink(programFolder + "/help",
                                                  shell->game.folder() + "help");
        return shell;
    }

    std::string programFolder;
};

TEST_F(HelpWindowTest, F1AndTheMenuOpenThePageOfTheInterfaceLanguage) {
    // Each language gets a fresh shell, so the HelpWindow found below was made under that
    // language.
    for (const PageCase& page : kPages) {
        // Every failure in this iteration is labelled with the language code.
        SCOPED_TRACE(languageCode(page.language));
        auto shell = shellWithHelp();
        MainWindow& window = *shell->window;
        // After the window's start-up, which installs the language its options name.
        ASSERT_TRUE(installInterfaceLanguage(*qApp, page.language, programFolder));
        ASSERT_EQ(shell->startGame(), 0);

        // The F1 shortcut is matched against the active window, so the game window is made active
        // before the key is sent to its client area.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(window.clientArea(), Qt::Key_F1);
        // findChild searches the window's descendants, so the help window must be a child of the
        // game window to be found.
        auto* help = window.findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        // Not modal and no modal widget at all: the game stays usable beside the help.
        EXPECT_FALSE(help->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The path must end in help/<language code>/how-to-play.md for the language just
        // installed.
        EXPECT_TRUE(help->pagePath().endsWith(QStringLiteral("help/%1/how-to-play.md")
                                                  .arg(QLatin1String(languageCode(page.language)))))
            << help->pagePath().toStdString();

        const QTextDocument& document = *help->browser().document();
        const std::set<QString> found = headings(document);
        for (const QString& heading : page.headings) {
            // On a set count is 0 or 1, so this only asks that each expected heading appears;
            // extra headings on the page pass.
            EXPECT_EQ(found.count(heading), 1u) << heading.toStdString();
        }

        const std::set<QString> images = imageNames(document);
        EXPECT_GE(images.size(), 5u);
        for (const QString& name : images) {
            // Each picture is fetched from the browser by the very name the page gives it, so a
            // name the browser cannot resolve yields a null image.
            const QVariant loaded =
                help->browser().loadResource(QTextDocument::ImageResource, QUrl(name));
            const QImage picture = loaded.value<QImage>();
            EXPECT_FALSE(picture.isNull()) << name.toStdString();
            // The width in points, pixels divided by the device pixel ratio, is bounded, so a
            // picture at ratio 2 may have twice kPictureWidth pixels.
            EXPECT_LE(picture.width() / picture.devicePixelRatio(), HelpBrowser::kPictureWidth)
                << name.toStdString();
        }

        // Every key the menus give a command is listed, as the menus show it.
        const QString text = document.toPlainText();
        for (const QAction* action : window.findChildren<QAction*>()) {
            // The command id lives in the action's data; actions without one are not menu commands
            // and are skipped.
            if (!action->data().isValid()) {
                continue;
            }
            for (const QKeySequence& key : action->shortcuts()) {
                // PortableText gives the platform-independent form, and the page must contain
                // exactly that text.
                EXPECT_TRUE(text.contains(key.toString(QKeySequence::PortableText)))
                    << key.toString().toStdString() << " of " << action->text().toStdString();
            }
        }

        // The help menu's first entry brings back the same window, scrolled where it was.
        help->close();
        EXPECT_FALSE(help->isVisible());
        QMenu* menu = nullptr;  // the one with "About"
        // The help menu is found as the top-level menu holding the About command; if several held
        // it, the last would win.
        for (QAction* entry : window.menuBar()->actions()) {
            if (entry->menu() == nullptr) {
                continue;
            }
            for (const QAction* item : entry->menu()->actions()) {
                if (item->data().toInt() == command::kAbout) {
                    menu = entry->menu();
                }
            }
        }
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        // The menu's first entry must be How to play, carrying F1 itself.
        QAction* howToPlay = menu->actions().first();
        EXPECT_EQ(howToPlay->data().toInt(), command::kHowToPlay);
        EXPECT_EQ(howToPlay->shortcut(), QKeySequence(Qt::Key_F1));
        howToPlay->trigger();
        EXPECT_TRUE(help->isVisible());
        // Triggering reuses the closed window instead of creating another.
        EXPECT_EQ(window.findChildren<HelpWindow*>().size(), 1);
    }
}

TEST_F(HelpWindowTest, BothLanguagesShowTheSamePictures) {
    std::vector<std::set<QString>> pictures;
    for (const PageCase& page : kPages) {
        // The page files are read straight from the program folder, with no window, and parsed as
        // markdown so their image names can be compared.
        QFile file(helpPagePath(programFolder, page.language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QTextDocument document;
        document.setMarkdown(QString::fromUtf8(file.readAll()));
        pictures.push_back(imageNames(document));
    }
    // A non-empty first set keeps the equality below from passing on two pages without pictures.
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(HelpWindowTest, AMissingPageSaysSoInTheWindow) {
    // A folder without help pages: the window opens with no page path and shows a notice instead.
    test::TempDir empty;
    HelpWindow help(empty.path().string(), nullptr);
    EXPECT_TRUE(help.pagePath().isEmpty());
    // section('\n', 0, 0) keeps only the text before the first newline, so only the string's first
    // line must lead the shown text.
    EXPECT_TRUE(help.browser().toPlainText().startsWith(loadString(442).section('\n', 0, 0)))
        << help.browser().toPlainText().toStdString();
}

}  // namespace
}  // namespace vellmora
