// Qt's own texts in the interface's language: the standard buttons of a question and the game
// file dialogs, which also have room for their columns.
#include "app/translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "app/game_file_dialog.h"
#include "support/temp_dir.h"

namespace vellmora {
namespace {

class TranslationsTest : public ::testing::Test {
protected:
    // Installs Qt's Japanese translations before each test, and skips the test when
    // installQtTranslations reports that they are not available.
    void SetUp() override {
        if (!installQtTranslations(*qApp, QStringLiteral("ja"))) {
            GTEST_SKIP() << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
        }
    }
    // Installing "none" afterwards lets later tests see Qt's untranslated texts; the result is
    // deliberately ignored.
    void TearDown() override { (void)installQtTranslations(*qApp, QStringLiteral("none")); }
};

TEST_F(TranslationsTest, TheButtonsOfAQuestionAreJapanese) {
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("続きを遊びますか？"),
                    QMessageBox::Yes | QMessageBox::No);
    // startsWith tolerates a mnemonic or other suffix after the translated word.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")))
        << box.button(QMessageBox::No)->text().toStdString();
}

TEST_F(TranslationsTest, GameFileDialogsAreJapaneseAndShowTheirColumnsWhole) {
    test::TempDir folder;
    // Both the save and the open dialog are checked over a folder that holds exactly one game
    // file.
    folder.write("autosave-1.vsav", "x");
    for (GameFileAction action : {GameFileAction::Save, GameFileAction::Open}) {
        SCOPED_TRACE(action == GameFileAction::Save ? "save" : "open");
        // folder.file("") gives the scratch folder itself, which the dialog opens in.
        auto dialog = makeGameFileDialog(nullptr, action, QString::fromStdString(folder.file("")));
        dialog->show();
        QApplication::processEvents();
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        for (const QAbstractButton* button : buttons->buttons()) {
            const QString text = button->text();
            // Any English "Save", "Open" or "Cancel" left on a button means the translation did
            // not reach it.
            EXPECT_FALSE(text.contains(QStringLiteral("Save")) ||
                         text.contains(QStringLiteral("Open")) ||
                         text.contains(QStringLiteral("Cancel")))
                << text.toStdString();
        }
        const auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(files, nullptr);
        // The folder is listed in the background.
        QElapsedTimer waited;
        waited.start();
        // Waits at most three seconds, processing events in 20 ms slices, for the listing to
        // appear; afterwards exactly one row is required.
        while (files->model()->rowCount(files->rootIndex()) == 0 && waited.elapsed() < 3000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(files->model()->rowCount(files->rootIndex()), 1);
        const QHeaderView* header = files->header();
        const QFontMetrics metrics = files->fontMetrics();
        int columns = 0;
        // Hidden sections are skipped; each visible column must be at least as wide as its header
        // title, and the widths are summed for the viewport check.
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) {
                continue;
            }
            columns += header->sectionSize(section);
            const QString title = files->model()->headerData(section, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(section), metrics.horizontalAdvance(title))
                << title.toStdString();
            const QString cell =
                files->model()->index(0, section, files->rootIndex()).data().toString();
            // The name column also holds the file's icon.
            const int room =
                header->sectionSize(section) - (section == 0 ? metrics.height() * 2 : 0);
            // Example: a 200-pixel name column with 16-pixel lines keeps back 32 pixels, leaving
            // 168 for the cell text plus one average character width.
            EXPECT_GE(room, metrics.horizontalAdvance(cell) + metrics.averageCharWidth())
                << cell.toStdString();
        }
        // All visible columns together must fit in the viewport, so none is cut off at the right
        // edge.
        EXPECT_LE(columns, files->viewport()->width());
        dialog->close();
    }
}

TEST(TranslationsFallbackTest, AnUnknownLanguageKeepsQtsEnglish) {
    // No fixture here: an unknown language makes installQtTranslations return false, and the Yes
    // button keeps Qt's English text with its ampersand mnemonic.
    EXPECT_FALSE(installQtTranslations(*qApp, QStringLiteral("xx")));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

}  // namespace
}  // namespace vellmora
