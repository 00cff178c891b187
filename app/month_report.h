// The month-end report: the player's figures against last month, every company's customers and
// share of the town, the credit rating, and the month's events, each with its shop's tile.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace vellmora {

class Game;

class MonthReport : public QWidget {
public:
    explicit MonthReport(QWidget* parent = nullptr);

    // Shows the month the game played last (or that none was played yet).
    void showMonth(const Game& game);
    // Called with a tile when the player clicks an event placed on one.
    void setTileHandler(std::function<void(int x, int y)> handler) { onTile_ = std::move(handler); }

    QString heading() const;
    QString figures() const;
    QString companies() const;
    QString rating() const;
    // The events' sentences in the list's order.
    QStringList events() const;
    QListWidget* eventList() const { return events_; }

private:
    void eventClicked(QListWidgetItem* item);

    QLabel* heading_ = nullptr;
    QLabel* figures_ = nullptr;
    QLabel* companies_ = nullptr;
    QLabel* rating_ = nullptr;
    QListWidget* events_ = nullptr;
    std::function<void(int, int)> onTile_;
};

}  // namespace vellmora
