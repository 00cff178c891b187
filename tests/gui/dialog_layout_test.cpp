// Every management, report and new-game dialog over a running game, in Japanese and in English: all
// texts get the room they need at the default font and at one and a half times its size. With
// VELLMORA_SHOT_DIR set, each dialog is also saved there as a PNG (the program's real data is used
// when the build has made it).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/translations.h"
#include "data/text_encoding.h"
#include "dialogs/borrowing_dialog.h"
#include "dialogs/budget_dialog.h"
#include "dialogs/company_info_dialog.h"
#include "dialogs/management_system_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/score_table_dialog.h"
#include "dialogs/shop_info_dialog.h"
#include "dialogs/statements_dialog.h"
#include "dialogs/volume_dialog.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/management_system.h"
#include "game/shop_list.h"
#include "resources/language.h"
#include "support/game_fixture.h"
#include "support/game_fixture_play.h"

namespace vellmora {
namespace {

// The first map of the program folder, or empty when the build has not written one.
std::string programMap(const std::string& folder) {
    // Passing an error code makes a missing or unreadable map folder end the loop with no entries
    // instead of throwing, so the caller simply gets an empty result.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/map", error)) {
        // Only files ending in .zmf count, and the first one the directory iterator yields is
        // taken; the filesystem library does not fix that order.
        if (entry.path().extension() == ".zmf") {
            return entry.path().string();
        }
    }
    // An empty path tells SetUp to fall back to the fixture's game.
    return std::string();
}

// Builds a few shops where the player may, one small, medium and large each.
void buildSomeShops(Game& game) {
    // The count doubles as the shop size passed to canBuildShop and buildShop, so the three
    // successful placements get sizes 0, 1 and 2 in that order.
    int built = 0;
    // Probes every fifth row and every seventh column from (2, 2); both loops stop as soon as
    // three shops stand, and fewer are built if the map runs out of allowed places.
    for (int y = 2; y < game.mapHeight() && built < 3; y += 5) {
        for (int x = 2; x < game.mapWidth() && built < 3; x += 7) {
            // The count rises only where the check passes, which moves on to the next size; the
            // build result itself is ignored.
            if (game.canBuildShop(x, y, built)) {
                (void)game.buildShop(x, y, built);
                ++built;
            }
        }
    }
}

// Runs once per interface language; SetUp builds and plays a game, and each test then opens every
// dialog over it through checkAll.
class DialogLayoutTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        // English needs the program folder because the translations are installed from there; the
        // "_en" suffix keeps its pictures apart from the Japanese ones.
        const char* programDir = std::getenv("VELLMORA_PROGRAM_DIR");
        if (GetParam() == Language::English) {
            ASSERT_NE(programDir, nullptr);
            ASSERT_TRUE(
                installInterfaceLanguage(*qApp, Language::English, std::string(programDir) + "/"));
            suffix = "_en";
        }
        // A new game on the program's first real map is preferred; with no folder, no map, or a
        // non-zero result from newGame, game stays or becomes null and the fixture's game is used
        // instead.
        const std::string map = programDir != nullptr ? programMap(programDir) : std::string();
        if (!map.empty()) {
            game = std::make_unique<Game>(std::string(programDir) + "/");
            NewGameSetup setup;
            setup.mapPath = map;
            setup.difficulty = 2;
            // The player and company names are handed over in CP932, converted from the UTF-8
            // literals.
            setup.playerName = utf8ToCp932("山田太郎");
            setup.companyName = utf8ToCp932("山田フードサービス");
            if (game->newGame(setup) != 0) {
                game.reset();
            }
        }
        if (game == nullptr) {
            game = test::startGame(fixture);
        }
        ASSERT_NE(game, nullptr);
        // Shops, one loan now and another after the seventh month, and fourteen turns give the
        // reports, trends and borrowing dialog real figures to lay out.
        buildSomeShops(*game);
        (void)game->borrow();
        for (int month = 0; month < 14; ++month) {
            (void)game->endTurn();
            // month 6 is the seventh endTurn, so the second loan falls mid-way through the year
            // shown in the statements.
            if (month == 6) {
                (void)game->borrow();
            }
        }
        // At least one shop is required because the shop-info dialog opens on the first active
        // shop.
        ASSERT_GT(game->player()->shopCount(), 0);
    }
    void TearDown() override {
        const char* programDir = std::getenv("VELLMORA_PROGRAM_DIR");
        // Japanese is restored both as the setting and as the installed translators so an English
        // run does not leak into later tests; an unset folder becomes an empty path and the result
        // is ignored.
        setInterfaceLanguage(Language::Japanese);
        (void)installInterfaceLanguage(*qApp, Language::Japanese,
                                       programDir != nullptr ? programDir : "");
    }

    // Shows the dialog, checks that nothing is cut and saves its picture when asked to.
    void check(Dialog& dialog, const QString& name) {
        // processEvents lets the layouts settle after show, so the sizes measured below are the
        // final ones.
        ASSERT_TRUE(dialog.prepare());
        dialog.show();
        QApplication::processEvents();
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (!widget->isVisible()) {
                continue;
            }
            // A word-wrapping label may be any width, so its width check always passes and only
            // its height for the actual width matters; a non-wrapping label must reach its size
            // hint both ways.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                const QSize hint = label->sizeHint();
                EXPECT_GE(label->width(), label->wordWrap() ? label->width() : hint.width())
                    << name.toStdString() << " label " << label->text().toStdString();
                const int needed =
                    label->wordWrap() ? label->heightForWidth(label->width()) : hint.height();
                EXPECT_GE(label->height(), needed)
                    << name.toStdString() << " label " << label->text().toStdString();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // A button must fit its text plus one average character as a margin for the frame;
                // icons are not counted.
                const int text = button->fontMetrics().horizontalAdvance(button->text());
                EXPECT_GE(button->width(), text + button->fontMetrics().averageCharWidth())
                    << name.toStdString() << " button " << button->text().toStdString();
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << name.toStdString() << " tabs";
            }
        }
        const char* shotDir = std::getenv("VELLMORA_SHOT_DIR");
        // Pictures are saved only when VELLMORA_SHOT_DIR is set; the folder is created if needed,
        // and the suffix carries language and font size, e.g. budget_en_150.png.
        if (shotDir != nullptr) {
            QDir().mkpath(shotDir);
            EXPECT_TRUE(dialog.grab().save(QDir(shotDir).filePath(name + suffix + ".png")));
        }
    }

    // Each dialog lives in its own scope, so it is destroyed before the next one is built.
    void checkAll() {
        Firm& player = *game->player();
        {
            BudgetDialog dialog(*game, 0);
            check(dialog, "budget");
        }
        {
            ManagementSystemDialog dialog(player.policy(), player.cash(),
                                          changeCost(player.finance(), player.shops()));
            check(dialog, "management_system");
        }
        {
            BorrowingDialog dialog(*game);
            check(dialog, "borrowing");
        }
        {
            StatementsDialog dialog(*game, 0);
            check(dialog, "statements");
            // The same statements dialog is checked again on page 1 under its own picture name.
            dialog.showPage(1);
            check(dialog, "statements_trend");
        }
        // Both tabs of the company dialog are checked, each in a fresh dialog.
        for (int tab : {0, 1}) {
            CompanyInfoDialog dialog(*game, tab);
            check(dialog, QString("company_info_%1").arg(tab));
        }
        {
            ShopInfoDialog dialog(*game, 0, player.shops().activeNumbers().front());
            check(dialog, "shop_info");
        }
        {
            const char* programDir = std::getenv("VELLMORA_PROGRAM_DIR");
            NewGameDialog dialog;
            // The new-game dialog lists maps from the program folder, or from ./map/ when the
            // variable is unset.
            dialog.setup(QString::fromUtf8(programDir != nullptr ? programDir : ".") + "/map/",
                         QStringLiteral("山田フードサービス"), QStringLiteral("山田太郎"), 2, 3);
            check(dialog, "new_game");
        }
        {
            ScoreTableDialog dialog(QStringLiteral("hinode"), nullptr, nullptr);
            check(dialog, "score_table");
        }
        {
            // A callback that does nothing is enough, as the dialog is only laid out.
            VolumeDialog dialog(70, 40, [](int, int) {});
            check(dialog, "volume");
        }
    }

    // Declared before game, so it is destroyed after it.
    test::GameFixture fixture;
    std::unique_ptr<Game> game;
    // Starts empty and gains "_en" for English and "_150" for the large font.
    QString suffix;
};

TEST_P(DialogLayoutTest, EveryTextFitsAtTheDefaultFont) {
    checkAll();
}

TEST_P(DialogLayoutTest, EveryTextFitsAtOneAndAHalfTimesTheFont) {
    const QFont original = QApplication::font();
    QFont large = original;
    // The point size is scaled by 1.5, e.g. 10 pt becomes 15 pt, and every dialog made in checkAll
    // picks it up as the application font.
    large.setPointSizeF(original.pointSizeF() * 1.5);
    QApplication::setFont(large);
    suffix += "_150";
    checkAll();
    // The original font is put back so later tests measure at the default size.
    QApplication::setFont(original);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLayoutTest,
                         ::testing::Values(Language::Japanese, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // Test names come from the language code rather than the enum index.
                             return std::string(languageCode(info.param));
                         });

}  // namespace
}  // namespace vellmora
