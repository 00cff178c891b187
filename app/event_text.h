// The month events as the player reads them: a sentence naming the company for the month-end
// report, and for the message log the very text of the message box where the event has one.
#pragma once

#include <QString>

#include "game/month_event.h"

namespace vellmora {

class Game;

// The company's name in the slot (the player's own included); empty for an empty slot.
QString companyName(const Game& game, int slot);
// "3年 7月" for a date code.
QString monthName(int date);
// The sentence for the report, naming the company.
QString eventSentence(const Game& game, const MonthEvent& event);
// The text the message log keeps: the message box's own text for what the player is told in
// one (a withdrawal, the player's accidents, repayment, funds, bankruptcy and victory), else
// the report's sentence.
QString messageText(const Game& game, const MonthEvent& event);
// True for an event placed on a tile the map can scroll to.
bool eventHasTile(const MonthEvent& event);

}  // namespace vellmora
