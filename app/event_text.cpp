/*
 * Turns month events into text through the string table. eventSentence picks a format string per
 * event kind and fills in the company name, tile, shop-size name, counts and money amounts.
 * messageText uses the player's own message-box strings for some kinds and otherwise falls back to
 * eventSentence. Text arguments pass through Utf8 holders because formatString takes printf-style
 * arguments.
 */
#include "app/event_text.h"

#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "game/calendar.h"
#include "game/firm.h"
#include "game/game.h"
#include "resources/language.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// Shop-size names are consecutive string ids, so size 1 reads string 223.
constexpr int kFirstSizeName = 222;  // "小型店舗"

// printf's %s takes UTF-8 bytes that live until the call returns.
struct Utf8 {
    // The QByteArray member keeps the UTF-8 bytes alive as long as the holder. Each caller's
    // holder lasts until its formatString call returns.
    explicit Utf8(const QString& text) : bytes(text.toUtf8()) {}
    const char* c() const { return bytes.constData(); }
    QByteArray bytes;
};

QString sizeName(int size) {
    return loadString(kFirstSizeName + size);
}

QString accidentSentence(const Game& game, const MonthEvent& event, int withShop, int withoutShop) {
    const Utf8 name(companyName(game, event.firm));
    const Utf8 amount(moneyText(event.amount));
    // A negative shop means no particular shop, so the shorter format without a shop number or
    // tile is used.
    if (event.shop < 0) {
        return formatString(withoutShop, name.c(), amount.c());
    }
    // Shop numbers are shown from 1: shop 0 reads as 1.
    return formatString(withShop, name.c(), event.shop + 1, event.x, event.y, amount.c());
}

QString playerAccidentText(const MonthEvent& event, int withShop, int withoutShop) {
    const Utf8 amount(moneyText(event.amount));
    if (event.shop < 0) {
        return formatString(withoutShop, amount.c());
    }
    return formatString(withShop, event.shop + 1, event.x, event.y, amount.c());
}

}  // namespace

QString companyName(const Game& game, int slot) {
    const Firm* firm = game.firm(slot);
    // An empty slot gives an empty name, and the sentences then read with a blank company.
    return firm != nullptr ? dataText(firm->name()) : QString();
}

QString monthName(int date) {
    return formatString(128, Calendar::yearOf(date), Calendar::monthOf(date));
}

bool eventHasTile(const MonthEvent& event) {
    // Both coordinates must be non-negative, and the event must be one of the four kinds that have
    // a place.
    return event.x >= 0 && event.y >= 0 &&
           (event.kind == MonthEventKind::ShopOpened || event.kind == MonthEventKind::ShopClosed ||
            event.kind == MonthEventKind::FoodPoisoning ||
            event.kind == MonthEventKind::OverworkDeath);
}

QString eventSentence(const Game& game, const MonthEvent& event) {
    const Utf8 name(companyName(game, event.firm));
    switch (event.kind) {
        case MonthEventKind::ShopOpened:
        case MonthEventKind::ShopClosed: {
            const Utf8 size(sizeName(event.size));
            // String 220 is used for an opening and 221 for a closing.
            return formatString(event.kind == MonthEventKind::ShopOpened ? 220 : 221, name.c(),
                                event.x, event.y, size.c());
        }
        case MonthEventKind::Withdrew:
            return formatString(225, name.c(), event.count);
        case MonthEventKind::FoodPoisoning:
            return accidentSentence(game, event, 226, 227);
        case MonthEventKind::OverworkDeath:
            return accidentSentence(game, event, 228, 229);
        case MonthEventKind::LoanTaken: {
            const Utf8 amount(moneyText(event.amount));
            return formatString(230, name.c(), amount.c());
        }
        case MonthEventKind::LoanRepaid:
        case MonthEventKind::LoansRefinanced: {
            const Utf8 amount(moneyText(event.amount));
            return formatString(event.kind == MonthEventKind::LoanRepaid ? 231 : 232, name.c(),
                                event.count, amount.c());
        }
        case MonthEventKind::RatingChanged: {
            const Utf8 from(ratingName(event.from));
            const Utf8 to(ratingName(event.to));
            return formatString(233, name.c(), from.c(), to.c());
        }
        case MonthEventKind::CashExhausted:
            return formatString(234, name.c());
        case MonthEventKind::Bankrupt:
            return formatString(235, name.c());
        case MonthEventKind::Victory:
            return loadString(236);
    }
    // Reached only for a kind value outside the listed cases.
    return QString();
}

QString messageText(const Game& game, const MonthEvent& event) {
    // Slot 0 is the player's firm.
    const bool player = event.firm == 0;
    switch (event.kind) {
        case MonthEventKind::Withdrew:
            // The wording depends on the count, one company or several, not on which firm it was.
            return loadString(event.count == 1 ? 166 : 152);
        case MonthEventKind::Bankrupt:
            return loadString(151);
        case MonthEventKind::Victory:
            return loadString(165);
        case MonthEventKind::LoanRepaid:
            return player ? loadString(153) : eventSentence(game, event);
        case MonthEventKind::CashExhausted:
            return player ? loadString(154) : eventSentence(game, event);
        case MonthEventKind::FoodPoisoning:
            // The player's accident messages omit the company name and use their own pair of
            // formats, with and without a shop.
            return player ? playerAccidentText(event, 156, 190) : eventSentence(game, event);
        case MonthEventKind::OverworkDeath:
            return player ? playerAccidentText(event, 157, 191) : eventSentence(game, event);
        default:
            return eventSentence(game, event);
    }
}

}  // namespace vellmora
