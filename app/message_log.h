// The message log: every message of the game, newest first, with its month and company, and a
// choice of one company's messages only.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QListWidget;

namespace vellmora {

class Game;

class MessageLog : public QWidget {
public:
    explicit MessageLog(QWidget* parent = nullptr);

    // Reads the game's whole event log again; the chosen company stays chosen.
    void showLog(const Game& game);
    // Shows only the company in `slot` (0 to 3), or every company for -1.
    void setCompanyFilter(int slot);
    int companyFilter() const;

    // The texts shown, top (newest) first.
    QStringList texts() const;
    // The month column of each row shown, top first.
    QStringList months() const;
    QListWidget* list() const { return list_; }

private:
    void refill();

    const Game* game_ = nullptr;
    QComboBox* filter_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace vellmora
