#include "dialogs/score_table_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/score_list.h"
#include "data/score_record.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// Notify code that the tab bar's lambda sends and onNotify accepts.
constexpr int kTabChanged = 1;
// Number of tabs; tab index equals difficulty, and each tab's title comes from its own string id
// starting at 158.
constexpr int kDifficulties = 5;
// Places read from the score list for each difficulty, and the rows the table always reserves.
constexpr int kPlaces = 5;

// One grid column: id is both the label's control id and its key in columns_ and texts_.
struct ColumnEntry {
    int id;
    int heading;  // a string id, 0 for none
    // The widest text the column holds: the column keeps that width, empty or full, so the
    // dialog does not change its size from tab to tab.
    const char* widest;
};
// Grid order from left to right; kMarker holds only the arrow and fillColumns leaves it alone.
constexpr ColumnEntry kColumns[] = {
    {ScoreTableDialog::kMarker, 0, "->"},
    {ScoreTableDialog::kClearDate, 410, "0000/00/00"},
    {ScoreTableDialog::kClearTime, 0, "00:00"},
    {ScoreTableDialog::kElapsed, 411, ""},  // the widest is a date in the interface's language
    {ScoreTableDialog::kResearch, 412, "0000"},
    {ScoreTableDialog::kPoisonings, 413, "0000"},
    {ScoreTableDialog::kOverworkDeaths, 414, "0000"},
    {ScoreTableDialog::kCompetitors, 415, "0"},
};

// Pads to at least two digits with zeros: 7 gives "07", while 123 stays "123".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

// list and justWon may be null; every method that reads them checks for that first.
ScoreTableDialog::ScoreTableDialog(const QString& mapName, const ScoreList* list,
                                   const ScoreRecord* justWon, QWidget* parent)
    : Dialog(parent), mapName_(mapName), list_(list), justWon_(justWon) {
    setObjectName("score_table");
    setWindowTitle(loadString(395));
}

// Creates tabs_ and every entry of columns_, so it must run before showMarker, fillColumns or
// columnText can find their labels.
void ScoreTableDialog::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(mapName_, this);
    setControlId(name, kMapName);
    layout->addWidget(name);

    tabs_ = new QTabBar(this);
    setControlId(tabs_, kTabs);
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
        tabs_->addTab(loadString(158 + difficulty));
    }
    layout->addWidget(tabs_);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(14);
    int column = 0;
    // Each entry adds a heading in row 0 and its value label in row 1 of the same grid column.
    for (const ColumnEntry& entry : kColumns) {
        grid->addWidget(
            new QLabel(entry.heading != 0 ? loadString(entry.heading) : QString(), panel), 0,
            column);
        auto* text = new QLabel(panel);
        setControlId(text, entry.id);
        // Record text is shown as typed, never read as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The elapsed sample uses the same format string as appendRecord, filled with a
        // three-digit year and a two-digit month.
        const QString widest =
            entry.id == kElapsed ? loadString(379).arg(QStringLiteral("000"), QStringLiteral("00"))
                                 : QString::fromUtf8(entry.widest);
        // A character more than the sample, for digits wider than its zeros.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(widest) +
                              text->fontMetrics().averageCharWidth());
        grid->addWidget(text, 1, column);
        // showMarker and fillColumns look labels up here with operator[], so every id in kColumns
        // must be registered.
        columns_[entry.id] = text;
        ++column;
    }
    // Extra height goes to the value row, keeping the headings at the top.
    grid->setRowStretch(1, 1);
    layout->addWidget(panel, 1);

    addButtonRow(layout, QStringLiteral("OK"), kIdClose);

    // A tab change takes the same route as a control notification, through onNotify.
    connect(tabs_, &QTabBar::currentChanged, this, [this] { onNotify(kTabs, kTabChanged); });
}

// Opens on the just-won record's difficulty when it is 0 to 4: difficulty 3 opens tab 3, while
// difficulty 7 or no record opens tab 0.
bool ScoreTableDialog::onInitDialog() {
    buildControls();
    const int tab =
        justWon_ != nullptr && justWon_->difficulty() >= 0 && justWon_->difficulty() < kDifficulties
            ? justWon_->difficulty()
            : 0;
    {
        // Blocks currentChanged so that selecting the tab does not fill the table through onNotify
        // as well as in the two calls below.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    showMarker(tab);
    fillColumns(tab);
    return true;
}

bool ScoreTableDialog::onCommand(int id, int) {
    return closeOn128(id);
}

// Any other notification returns false and is left to the caller.
bool ScoreTableDialog::onNotify(int id, int code) {
    if (id != kTabs || code != kTabChanged) {
        return false;
    }
    const int tab = tabs_->currentIndex();
    showMarker(tab);
    fillColumns(tab);
    return true;
}

// Answers 0 before buildControls has created the tab bar.
int ScoreTableDialog::currentTab() const {
    return tabs_ != nullptr ? tabs_->currentIndex() : 0;
}

// An index change emits currentChanged, which refills the table through onNotify.
void ScoreTableDialog::selectTab(int difficulty) {
    if (tabs_ != nullptr) {
        tabs_->setCurrentIndex(difficulty);
    }
}

// Empty for an unknown id or before the controls exist.
QString ScoreTableDialog::columnText(int id) const {
    const auto found = columns_.find(id);
    return found == columns_.end() ? QString() : found->second->text();
}

// Matches by real date and time within the just-won difficulty, and the first of the five places
// that matches wins. Answers -1 when there is no record, no list, or no match.
int ScoreTableDialog::placeOfJustWon() const {
    if (justWon_ == nullptr || list_ == nullptr) {
        return -1;
    }
    for (int place = 0; place < kPlaces; ++place) {
        const ScoreRecord* record = list_->record(place, justWon_->difficulty());
        if (record != nullptr && record->realDate() == justWon_->realDate() &&
            record->realTime() == justWon_->realTime()) {
            return place;
        }
    }
    return -1;
}

void ScoreTableDialog::showMarker(int difficulty) {
    QString marker;
    if (justWon_ != nullptr && justWon_->difficulty() == difficulty) {
        const int place = placeOfJustWon();
        marker = place >= 0 ? QStringLiteral("\n\n").repeated(place) + QStringLiteral("->")
                            : QStringLiteral("\n").repeated(11) + QStringLiteral("->");
    }
    // Every other tab gets an empty marker, clearing the arrow left by the previous one.
    columns_[kMarker]->setText(marker);
}

// Adds one line, with no newline, to every value column; the caller adds the separators. The year
// is stored since 1900, so a stored 99 shows as 1999.
void ScoreTableDialog::appendRecord(const ScoreRecord& record) {
    texts_[kClearDate] += QStringLiteral("%1/%2/%3")
                              .arg(record.realYearSince1900() + 1900)
                              .arg(twoDigits(record.realMonth()), twoDigits(record.realDay()));
    texts_[kClearTime] +=
        QStringLiteral("%1:%2").arg(twoDigits(record.hour()), twoDigits(record.minute()));
    texts_[kElapsed] +=
        loadString(379).arg(twoDigits(record.gameYear()), twoDigits(record.gameMonth()));
    texts_[kResearch] += QString::number(record.researchLevel());
    texts_[kPoisonings] += QString::number(record.poisonings());
    texts_[kOverworkDeaths] += QString::number(record.overworkDeaths());
    texts_[kCompetitors] += QString::number(record.competitors());
}

void ScoreTableDialog::fillColumns(int difficulty) {
    texts_.clear();
    for (int place = 0; place < kPlaces; ++place) {
        const ScoreRecord* record = list_ != nullptr ? list_->record(place, difficulty) : nullptr;
        if (record != nullptr) {
            appendRecord(*record);
        }
        for (const ColumnEntry& entry : kColumns) {
            if (entry.id != kMarker) {
                texts_[entry.id] += QStringLiteral("\n\n");
            }
        }
    }
    for (const ColumnEntry& entry : kColumns) {
        if (entry.id != kMarker) {
            texts_[entry.id] += QStringLiteral("\n");
        }
    }
    // A win that did not make the top five is still shown, below the table.
    if (justWon_ != nullptr && justWon_->difficulty() == difficulty && placeOfJustWon() < 0) {
        appendRecord(*justWon_);
    }
    // The marker column is skipped because showMarker sets it.
    for (const ColumnEntry& entry : kColumns) {
        if (entry.id != kMarker) {
            columns_[entry.id]->setText(texts_[entry.id]);
        }
    }
}

}  // namespace vellmora
