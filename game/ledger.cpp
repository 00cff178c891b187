/*
 * Double-entry books kept as one card of lines per account, each card starting with an opening
 * line. post checks a whole entry before changing anything, then appends it to the journal and
 * writes one line per counter-posting on every account it names. buildSnapshot reads the live
 * balances into a balance-sheet or profit-and-loss snapshot and folds the net of the included
 * accounts into its summary account. close stores both snapshots, archives the journal and reopens
 * the cards from the stored balance sheet. Accounts are found by binary search on code, so
 * accounts_ must stay in ascending code order.
 */
#include "game/ledger.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "data/result_codes.h"
#include "game/money_convert.h"

namespace vellmora {
namespace {

constexpr std::size_t kCardLinesReserved = 4;

// Saturating, so debitTotal and creditTotal cannot overflow. post compares exactSum instead,
// because two saturated totals can match while the true totals differ.
Money sumOf(const std::vector<Posting>& postings) {
    Money total = 0;
    for (const Posting& posting : postings) {
        total = saturatingAdd(total, posting.amount);
    }
    return total;
}

// Exact total; each amount is within ±2^53, so even millions of postings fit.
__int128 exactSum(const std::vector<Posting>& postings) {
    __int128 total = 0;
    for (const Posting& posting : postings) {
        total += posting.amount;
    }
    return total;
}

// Held at the int64 limits; only reachable with balances far beyond kMoneyLimit.
Money saturate(__int128 value) {
    if (value > std::numeric_limits<Money>::max()) {
        return std::numeric_limits<Money>::max();
    }
    if (value < std::numeric_limits<Money>::min()) {
        return std::numeric_limits<Money>::min();
    }
    return static_cast<Money>(value);
}

// Inclusive at both ends and symmetric around 0. post applies it to every posting amount and to
// every running balance it would write.
bool withinLimit(__int128 value) {
    return value >= -static_cast<__int128>(kMoneyLimit) &&
           value <= static_cast<__int128>(kMoneyLimit);
}

}  // namespace

Money JournalEntry::debitTotal() const {
    return sumOf(debits);
}

Money JournalEntry::creditTotal() const {
    return sumOf(credits);
}

// Binary search on code, which relies on amounts being in code order. buildSnapshot adds them in
// the order of accounts_, which is code order.
Money BalanceSnapshot::amount(int code) const {
    auto it = std::lower_bound(amounts.begin(), amounts.end(), code,
                               [](const auto& pair, int c) { return pair.first < c; });
    return it != amounts.end() && it->first == code ? it->second : 0;
}

namespace {

const AccountChart& noChart() {
    static const AccountChart empty;
    return empty;
}

}  // namespace

Ledger::Ledger() : chart_(&noChart()) {}

void Ledger::open(const AccountChart& chart) {
    chart_ = &chart;
    journal_.clear();
    archived_.clear();
    closings_.clear();
    openAccounts(nullptr);
}

// Each card gets a single opening line: journal number 0, date 0, counter code -1, and the opening
// amount as both counterDebit and balance. Revenue and expense accounts always reopen at 0. The
// others take the carried amount, and a code missing from the snapshot also gets 0.
void Ledger::openAccounts(const BalanceSnapshot* carried) {
    accounts_.clear();
    accounts_.reserve(chart_->accounts().size());
    for (const auto& [code, title] : chart_->accounts()) {
        Money opening = 0;
        if (carried != nullptr && title.type != kRevenueType && title.type != kExpenseType) {
            opening = carried->amount(code);
        }
        Account account;
        account.code = code;
        account.sign = title.sign;
        account.type = title.type;
        account.group = title.group;
        // Room for a few lines: most cards take only a handful in a month.
        account.card.reserve(kCardLinesReserved);
        account.card.push_back(AccountLine{0, 0, -1, opening, 0, opening});
        accounts_.push_back(std::move(account));
    }
}

int Ledger::post(const JournalEntry& entry) {
    // The codes the entry touches, each once; an entry rarely has more postings than fit on the
    // stack.
    constexpr std::size_t kOnStack = 32;
    std::array<int, kOnStack> stackCodes{};
    std::vector<int> heapCodes;
    const std::size_t postings = entry.debits.size() + entry.credits.size();
    if (postings > kOnStack) {
        heapCodes.resize(postings);
    }
    const std::span<int> codes = postings > kOnStack ? std::span<int>(heapCodes)
                                                     : std::span<int>(stackCodes).first(postings);
    std::size_t next = 0;
    for (const auto* side : {&entry.debits, &entry.credits}) {
        for (const Posting& posting : *side) {
            if (findAccount(posting.code) == nullptr || !withinLimit(posting.amount)) {
                return kRefused;
            }
            codes[next++] = posting.code;
        }
    }
    // Sorted and deduplicated, so an account named by several postings is walked once and gets its
    // lines once.
    std::sort(codes.begin(), codes.end());
    const std::span<const int> touched = codes.first(
        static_cast<std::size_t>(std::unique(codes.begin(), codes.end()) - codes.begin()));
    if (exactSum(entry.debits) != exactSum(entry.credits)) {
        return kRefused;
    }

    // Walks the new lines of one card: a first pass over every card only checks the running
    // balances, so that a refused entry leaves every card as it was; the second writes them.
    const int journalNumber = static_cast<int>(journal_.size());
    // A card gets a line for each posting of any other code; the account's own postings are
    // skipped. Because the entry balances, those counter-postings add up to the account's own net
    // posting. Example: cash (sign +1) at 500, sales (sign -1) at 0, and an entry debiting cash
    // 200 and crediting sales 200. The cash card records counterCredit 200 and runs 500 + 200 =
    // 700. The sales card records counterDebit 200 and runs 0 - (200 * -1) = 200.
    auto walkLines = [&](Account& account, int code, bool write) {
        __int128 running = account.balance();
        auto addLine = [&](const Posting& posting, bool counterIsDebit) {
            const __int128 move = static_cast<__int128>(posting.amount) * account.sign;
            running += counterIsDebit ? -move : move;
            if (write) {
                account.card.push_back(AccountLine{
                    journalNumber, entry.date, posting.code, counterIsDebit ? posting.amount : 0,
                    counterIsDebit ? 0 : posting.amount, static_cast<Money>(running)});
            }
            // Checked after every line, so an entry is refused if any intermediate balance on a
            // card passes the limit, even when the final balance would not.
            return withinLimit(running);
        };
        for (const Posting& posting : entry.debits) {
            if (posting.code != code && !addLine(posting, true)) {
                return false;
            }
        }
        for (const Posting& posting : entry.credits) {
            if (posting.code != code && !addLine(posting, false)) {
                return false;
            }
        }
        return true;
    };
    for (int code : touched) {
        if (!walkLines(*findAccount(code), code, false)) {
            return kRefused;
        }
    }
    // Pushed between the two passes. journalNumber was taken before the push, so it is this
    // entry's index. The write pass repeats the sums the dry run already accepted, so its result
    // is ignored.
    journal_.push_back(entry);
    for (int code : touched) {
        (void)walkLines(*findAccount(code), code, true);
    }
    return kOk;
}

// The balance sheet takes only asset, liability and equity accounts; profit and loss takes only
// revenue and expense accounts. Balances are summed in 128 bits by sign: sign -1 counts as credit
// and any other sign as debit. The summary account's own balance is part of those totals, and its
// amount is moved by (credit - debit) times its sign. When the summary code is not in the chart,
// the snapshot keeps the plain balances.
BalanceSnapshot Ledger::buildSnapshot(bool balanceSheet) const {
    BalanceSnapshot snapshot;
    snapshot.summaryCode = balanceSheet ? chart_->retainedEarningsCode() : chart_->summaryCode();
    snapshot.amounts.reserve(accounts_.size());
    __int128 creditTotal = 0;
    __int128 debitTotal = 0;
    for (const Account& account : accounts_) {
        const int type = account.type;
        const bool wanted =
            balanceSheet ? (type == kAssetType || type == kLiabilityType || type == kEquityType)
                         : (type == kRevenueType || type == kExpenseType);
        if (!wanted) {
            continue;
        }
        const Money amount = account.balance();
        snapshot.amounts.emplace_back(account.code, amount);
        (account.sign == -1 ? creditTotal : debitTotal) += amount;
    }
    const AccountTitle* summary = chart_->find(snapshot.summaryCode);
    if (summary == nullptr) {
        return snapshot;
    }
    for (auto& [code, amount] : snapshot.amounts) {
        if (code == snapshot.summaryCode) {
            amount = saturate(amount + (creditTotal - debitTotal) * summary->sign);
        }
    }
    return snapshot;
}

Closing Ledger::current(int date) const {
    return Closing{buildSnapshot(true), buildSnapshot(false), date};
}

// The snapshots are stored before the journal moves, and the cards reopen from the stored balance
// sheet, so revenue and expense restart at 0. The clear leaves the moved-from journal empty for
// the new year.
void Ledger::close(int date) {
    closings_.push_back(current(date));
    archived_.push_back(std::move(journal_));
    journal_.clear();
    openAccounts(&closings_.back().balanceSheet);
}

// With three closings, k = -1 gives index 2, k = 1 gives 0, k = -3 gives 0, and k = -4 or 4 falls
// outside. k = 0 leaves the index at -1 and gives nullptr.
const Closing* Ledger::closing(int k) const {
    const auto count = static_cast<long long>(closings_.size());
    long long index = -1;
    if (k < 0) {
        index = count + k;
    } else if (k > 0) {
        index = k - 1;
    }
    if (index < 0 || index >= count) {
        return nullptr;
    }
    return &closings_[static_cast<std::size_t>(index)];
}

std::optional<Closing> Ledger::snapshot(int k, int date) const {
    if (k == 0) {
        return current(date);
    }
    const Closing* stored = closing(k);
    if (stored == nullptr) {
        return std::nullopt;
    }
    return *stored;
}

Money Ledger::balance(int code) const {
    const Account* found = account(code);
    return found == nullptr ? 0 : found->balance();
}

std::string_view Ledger::title(int code) const {
    const AccountTitle* title = chart_->find(code);
    return title == nullptr ? std::string_view{} : std::string_view{title->title};
}

const Account* Ledger::account(int code) const {
    auto it = std::lower_bound(accounts_.begin(), accounts_.end(), code,
                               [](const Account& account, int c) { return account.code < c; });
    return it != accounts_.end() && it->code == code ? &*it : nullptr;
}

// Reuses the const lookup. Casting away const is valid because this call is made on a non-const
// ledger.
Account* Ledger::findAccount(int code) {
    return const_cast<Account*>(std::as_const(*this).account(code));
}

// Groups come from the ledger's current accounts, not from the snapshot. Codes with no current
// account add nothing.
Money Ledger::groupSum(const BalanceSnapshot& snapshot, int group) const {
    Money total = 0;
    for (const auto& [code, amount] : snapshot.amounts) {
        const Account* found = account(code);
        if (found != nullptr && found->group == group) {
            total = saturatingAdd(total, amount);
        }
    }
    return total;
}

}  // namespace vellmora
