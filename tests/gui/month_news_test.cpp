// What happened: the month-end report after an end of turn, the message log of a whole year and
// its way through a game file, the setting that sends messages to the log, and the history CSV
// against the statements dialog.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QListWidget>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/command_ids.h"
#include "app/event_text.h"
#include "app/message_log.h"
#include "app/month_report.h"
#include "data/settings.h"
#include "dialogs/statements_dialog.h"
#include "game/calendar.h"
#include "game/firm.h"
#include "game/game.h"
#include "resources/string_table.h"
#include "shell_fixture.h"
#include "support/dialog_support.h"

namespace vellmora {
namespace {

using test::GameFixtureOptions;
using test::MessageRecorder;
using test::ShellFixture;

// Room for the computer companies to build; the player (difficulty 4) has food poisoning in
// every month, so that every month has a message.
GameFixtureOptions busyTown() {
    GameFixtureOptions options;
    options.width = 40;
    options.height = 30;
    options.poisoning[4] = 1.0;
    return options;
}

int monthsOf(const QString& monthText) {
    static const QRegularExpression pattern(QStringLiteral("(\\d+)年\\s*(\\d+)月"));
    const QRegularExpressionMatch match = pattern.match(monthText);
    return match.hasMatch() ? match.captured(1).toInt() * 12 + match.captured(2).toInt() : -1;
}

// The log's texts in the order they happened: its months run newest first, the texts within a
// month in the order they were told.
QStringList chronological(const MessageLog& log) {
    const QStringList months = log.months();
    const QStringList texts = log.texts();
    std::vector<std::pair<int, int>> order;  // (month, row)
    for (int row = 0; row < texts.size(); ++row) {
        order.push_back({monthsOf(months[row]), row});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList result;
    for (const auto& [month, row] : order) {
        result.push_back(texts[row]);
    }
    return result;
}

// The month of each entry of chronological(log).
QStringList chronologicalMonths(const MessageLog& log) {
    QStringList months = log.months();
    std::stable_sort(months.begin(), months.end(),
                     [](const QString& a, const QString& b) { return monthsOf(a) < monthsOf(b); });
    return months;
}

TEST(MonthNewsTest, ReportAfterAnEndOfTurnListsThatMonthsEvents) {
    ShellFixture shell(busyTown());
    ASSERT_EQ(shell.startGame(4, 2), 0);
    MainWindow& window = *shell.window;
    ASSERT_EQ(window.game().buildShop(3, 4, 1), 0);
    EXPECT_TRUE(window.monthReportDock()->isHidden());
    MessageRecorder recorder;

    window.commands().trigger(command::kEndTurn);
    EXPECT_FALSE(window.monthReportDock()->isHidden());
    EXPECT_TRUE(window.commands().isChecked(command::kMonthReport));
    const MonthReport& report = window.monthReport();
    EXPECT_TRUE(report.heading().contains(QStringLiteral("1年 1月")));
    for (int label : {203, 204, 205, 206}) {
        EXPECT_TRUE(report.figures().contains(loadString(label))) << label;
    }
    EXPECT_TRUE(report.companies().contains(companyName(window.game(), 1)));

    QStringList expected;
    int opened = 0;
    for (const MonthEvent& event : window.game().monthEvents()) {
        if (event.kind != MonthEventKind::RatingChanged) {
            expected.push_back(eventSentence(window.game(), event));
        }
        opened += event.kind == MonthEventKind::ShopOpened ? 1 : 0;
    }
    EXPECT_GE(opened, 2);  // both computer companies built
    EXPECT_EQ(report.events(), expected);
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const QString& text) {
        return text.contains(QStringLiteral("食中毒"));
    }));

    // A click on a shop's event brings its tile to the middle of the map.
    QListWidget* list = report.eventList();
    QListWidgetItem* far = nullptr;
    const auto events = window.game().monthEvents();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).isValid()) {
            far = list->item(row);
        }
    }
    ASSERT_NE(far, nullptr);
    const int x = far->data(Qt::UserRole).toInt();
    const int y = far->data(Qt::UserRole + 1).toInt();
    emit list->itemClicked(far);
    const MapView& view = window.mapView();
    EXPECT_GE(x, view.viewX());
    EXPECT_LT(x, view.viewX() + view.viewWidth());
    EXPECT_GE(y, view.viewY());
    EXPECT_LT(y, view.viewY() + view.viewHeight());

    // Closed, it comes back from the menu and after the next month.
    window.commands().trigger(command::kMonthReport);
    EXPECT_TRUE(window.monthReportDock()->isHidden());
    EXPECT_FALSE(window.commands().isChecked(command::kMonthReport));
    window.commands().trigger(command::kMonthReport);
    EXPECT_FALSE(window.monthReportDock()->isHidden());
    window.monthReportDock()->hide();
    window.commands().trigger(command::kEndTurn);
    EXPECT_FALSE(window.monthReportDock()->isHidden());
    EXPECT_TRUE(report.heading().contains(QStringLiteral("1年 2月")));
}

TEST(MonthNewsTest, LogHoldsEveryMessageOfAYearInOrderAndSurvivesSaveAndOpen) {
    ShellFixture shell(busyTown());
    ASSERT_EQ(shell.startGame(4, 3), 0);
    MainWindow& window = *shell.window;
    ASSERT_EQ(window.game().buildShop(3, 4, 1), 0);
    MessageRecorder recorder;
    for (int month = 0; month < 12 && window.commands().isEnabled(command::kEndTurn); ++month) {
        window.commands().trigger(command::kEndTurn);
    }
    ASSERT_GE(recorder.messages.size(), 12u);

    window.commands().trigger(command::kMessageLog);
    EXPECT_FALSE(window.messageLogDock()->isHidden());
    MessageLog& log = window.messageLog();
    // Every message box's text is in the log, in the order of the boxes.
    const QStringList all = chronological(log);
    const std::vector<QString> boxes = recorder.texts();
    QStringList told;
    for (const QString& text : all) {
        if (std::find(boxes.begin(), boxes.end(), text) != boxes.end()) {
            told.push_back(text);
        }
    }
    // Two companies withdrawing in one month are two log entries but one box.
    const QStringList withdrawals = {loadString(152), loadString(166)};
    const QStringList months = chronologicalMonths(log);
    QStringList once;
    QString lastMonth;
    for (int i = 0; i < all.size(); ++i) {
        if (!told.contains(all[i])) {
            continue;
        }
        if (withdrawals.contains(all[i]) && !once.isEmpty() && once.back() == all[i] &&
            months[i] == lastMonth) {
            continue;
        }
        once.push_back(all[i]);
        lastMonth = months[i];
    }
    told = once;
    EXPECT_EQ(std::vector<QString>(told.begin(), told.end()), boxes);
    EXPECT_EQ(monthsOf(log.months().front()), monthsOf(QStringLiteral("1年 12月")));
    EXPECT_EQ(monthsOf(log.months().back()), monthsOf(QStringLiteral("1年 1月")));

    // One company only.
    log.setCompanyFilter(1);
    const QString blue = companyName(window.game(), 1);
    EXPECT_FALSE(log.texts().isEmpty());
    for (const QString& text : log.texts()) {
        EXPECT_TRUE(text.contains(blue) || text == loadString(152) || text == loadString(166))
            << text.toStdString();
    }
    log.setCompanyFilter(-1);

    const std::string path = shell.user.file("year.vsav");
    ASSERT_EQ(window.game().saveGame(path), 0);
    ASSERT_EQ(shell.startGame(4, 3), 0);
    EXPECT_TRUE(log.texts().isEmpty());
    ASSERT_EQ(window.openSavedGame(path), 0);
    EXPECT_EQ(chronological(log), all);
    EXPECT_FALSE(window.monthReportDock()->isHidden());
    EXPECT_TRUE(window.monthReport().heading().contains(QStringLiteral("1年 12月")));
}

TEST(MonthNewsTest, WithTheLogChosenOnlyVictoryAndBankruptcyOpenABox) {
    ShellFixture shell(busyTown(), "[game]\r\nmessagelog=on\r\n");
    EXPECT_TRUE(shell.window->messagesInLog());
    EXPECT_TRUE(shell.window->commands().isChecked(command::kMessagesInLog));
    ASSERT_EQ(shell.startGame(4, 3), 0);
    MainWindow& window = *shell.window;
    ASSERT_EQ(window.game().buildShop(3, 4, 1), 0);
    MessageRecorder recorder;
    window.commands().trigger(command::kEndTurn);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_FALSE(window.messageLogDock()->isHidden());
    EXPECT_TRUE(window.messageLog().texts().join(QString()).contains(QStringLiteral("食中毒")));

    window.showTurnMessages(TurnFlags::Bankrupt | TurnFlags::GameOver);
    EXPECT_EQ(recorder.texts(), std::vector<QString>{loadString(151)});

    // The menu turns it off and the settings keep the choice.
    window.commands().trigger(command::kMessagesInLog);
    EXPECT_FALSE(window.messagesInLog());
    const std::string* stored = window.settings().get("game", "messagelog");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, "off");
}

TEST(MonthNewsTest, HistoryCsvReadsInPythonAndMatchesTheStatements) {
    // Without accidents: a month's result in the history counts the compensation of the year
    // so far, not the month's, so the sum of the months runs past the statements' result.
    GameFixtureOptions quiet = busyTown();
    quiet.poisoning[4] = 0.0;
    ShellFixture shell(quiet);
    ASSERT_EQ(shell.startGame(4, 2), 0);
    MainWindow& window = *shell.window;
    ASSERT_EQ(window.game().buildShop(3, 4, 1), 0);
    MessageRecorder recorder;
    for (int month = 0; month < 5; ++month) {
        window.commands().trigger(command::kEndTurn);
    }
    EXPECT_TRUE(window.commands().isEnabled(command::kExportHistory));
    const QString csv = QString::fromStdString(shell.user.file("history.csv"));
    ASSERT_EQ(window.exportHistory(csv), 0);
    EXPECT_EQ(window.exportHistory(QString::fromStdString(shell.user.file("no/such/h.csv"))), -1);
    ASSERT_EQ(recorder.messages.size() > 0, true);
    EXPECT_TRUE(recorder.messages.back().text.contains(QStringLiteral("no/such/h.csv")));

    // Per company: the year's sales and result, and the last cash, as Python's csv reads them.
    const std::string script =
        shell.user.write("sum.py",
                         "import csv,sys\n"
                         "t={}\n"
                         "for r in csv.DictReader(open(sys.argv[1],encoding='utf-8',newline='')):\n"
                         "    s=t.setdefault(int(r['slot']),[0,0,0])\n"
                         "    s[0]+=int(r['sales']); s[1]+=int(r['result']); s[2]=int(r['cash'])\n"
                         "for k in sorted(t): print(k,*t[k])\n");
    const std::string out = shell.user.file("sum.txt");
    const std::string command =
        "python3 '" + script + "' '" + csv.toStdString() + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test::TempDir::readFile(out);

    StatementsDialog dialog(window.game(), 0);
    ASSERT_TRUE(dialog.prepare());
    std::istringstream lines(test::TempDir::readFile(out));
    int companies = 0;
    for (long long slot = 0, sales = 0, result = 0, cash = 0;
         lines >> slot >> sales >> result >> cash;) {
        SCOPED_TRACE(slot);
        ++companies;
        dialog.showCompany(static_cast<int>(slot));
        EXPECT_EQ(test::amountAt(dialog, statements_ids::kIncomeAmounts, 0), sales);
        EXPECT_EQ(test::amountAt(dialog, statements_ids::kAssetAmounts, 0), cash);
        const int resultLine = test::labelLines(dialog, statements_ids::kCostAmounts).size() - 1;
        EXPECT_EQ(test::amountAt(dialog, statements_ids::kCostAmounts, resultLine), result);
    }
    EXPECT_EQ(companies, 3);
}

}  // namespace
}  // namespace vellmora
