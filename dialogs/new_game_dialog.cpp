/*
 * Collects the map file, company and president names, difficulty and number of competitors for a
 * new game. setup stores the starting map folder and the defaults in choice_ before the dialog
 * opens. onInitDialog builds the controls, applies those defaults and lists the folder. The list
 * lets the player browse into subfolders but never above the starting folder. OK copies the chosen
 * file and the control values into choice_ only when a map file is selected.
 */
#include "dialogs/new_game_dialog.h"

#include <pwd.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/framework/message_box.h"
#include "dialogs/dialog_texts.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// The code that a double-click on the list passes to onCommand with kMapList; other codes only
// return true there.
constexpr int kDoubleClick = 2;
constexpr int kDifficulties = 5;
constexpr int kMaxCompetitors = 3;
constexpr int kCompetitorLabels[kMaxCompetitors] = {425, 426, 427};  // string ids

// canonicalPath is empty for a path that does not exist, so in that case the two paths are
// compared after lexical clean-up only.
bool sameFolder(const QString& a, const QString& b) {
    const QString first = QDir(a).canonicalPath();
    return first.isEmpty() ? QDir::cleanPath(a) == QDir::cleanPath(b)
                           : first == QDir(b).canonicalPath();
}

// mapFolder_ is joined to entry names by plain concatenation, so it must end with a slash; an
// empty folder stays empty.
QString withSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith('/')) {
        folder += '/';
    }
    return folder;
}

}  // namespace

NewGameDialog::NewGameDialog(QWidget* parent) : Dialog(parent) {
    setObjectName("new_game");
    setWindowTitle(loadString(388));
}

QString NewGameDialog::loginName() {
    // Tries USER, then LOGNAME, then the password entry of the real user id, and returns an empty
    // string when none gives a name.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return name;
        }
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name) {
        return QString::fromLocal8Bit(entry->pw_name);
    }
    return QString();
}

void NewGameDialog::setup(const QString& mapFolder, std::optional<QString> companyName,
                          std::optional<QString> presidentName, int difficulty, int competitors) {
    mapFolder_ = withSlash(mapFolder);
    // The starting folder becomes the root that browsing may not leave.
    rootFolder_ = mapFolder_;
    choice_.presidentName = presidentName.has_value() ? *presidentName : loginName();
    // The default company name is built from the president name, so that name must be resolved
    // first.
    choice_.companyName = companyName.has_value()
                              ? *companyName
                              : formatString(107, choice_.presidentName.toUtf8().constData());
    choice_.difficulty = difficulty;
    // Clamped so that a competitor button with this id exists when onInitDialog checks it.
    choice_.competitors = std::clamp(competitors, 1, kMaxCompetitors);
}

void NewGameDialog::buildControls() {
    auto* layout = new QGridLayout(this);

    list_ = new QListWidget(this);
    setControlId(list_, kMapList);
    list_->setMinimumSize(180, 220);
    // A double-click reaches onCommand like any other command, marked with kDoubleClick.
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this] { onCommand(kMapList, kDoubleClick); });
    layout->addWidget(list_, 0, 0, 4, 1);

    auto* names = new QGridLayout;
    company_ = new QLineEdit(this);
    setControlId(company_, kCompanyEdit);
    company_->setMaxLength(kMaxCompanyName);
    president_ = new QLineEdit(this);
    setControlId(president_, kPresidentEdit);
    president_->setMaxLength(kMaxPresidentName);
    names->addWidget(new QLabel(loadString(389), this), 0, 0);
    names->addWidget(company_, 0, 1);
    names->addWidget(new QLabel(loadString(390), this), 1, 0);
    names->addWidget(president_, 1, 1);
    layout->addLayout(names, 0, 1);

    auto* difficultyBox = new QGroupBox(loadString(391), this);
    auto* difficultyRow = new QHBoxLayout(difficultyBox);
    difficulties_ = new QButtonGroup(this);
    difficultyRow->addWidget(new QLabel(loadString(392), difficultyBox));
    for (int level = 0; level < kDifficulties; ++level) {
        auto* button = new QRadioButton(loadString(158 + level), difficultyBox);
        // The difficulty buttons use ids 0 to 4 and strings from 158 upward, the same ids
        // CompanyInfoDialog uses for the player's title.
        setControlId(button, kFirstDifficulty + level);
        difficulties_->addButton(button, level);
        difficultyRow->addWidget(button);
    }
    difficultyRow->addWidget(new QLabel(loadString(393), difficultyBox));
    layout->addWidget(difficultyBox, 1, 1);

    auto* competitorBox = new QGroupBox(loadString(394), this);
    auto* competitorRow = new QHBoxLayout(competitorBox);
    competitors_ = new QButtonGroup(this);
    // Button ids equal the competitor count, so checkedId gives the count directly.
    for (int count = 1; count <= kMaxCompetitors; ++count) {
        auto* button = new QRadioButton(loadString(kCompetitorLabels[count - 1]), competitorBox);
        setControlId(button, kFirstCompetitors + count - 1);
        competitors_->addButton(button, count);
        competitorRow->addWidget(button);
    }
    competitorRow->addStretch(1);
    layout->addWidget(competitorBox, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    bindCommand(ok, kIdClose);
    auto* cancel = new QPushButton(loadString(374), this);
    bindCommand(cancel, kCancel);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 1, Qt::AlignBottom);
    roomyButtons(this);
}

bool NewGameDialog::onInitDialog() {
    buildControls();
    // QButtonGroup::button returns null for an unknown id, so an out-of-range difficulty falls
    // back to 2 before its button is checked.
    if (choice_.difficulty < 0 || choice_.difficulty >= kDifficulties) {
        choice_.difficulty = 2;
    }
    difficulties_->button(choice_.difficulty)->setChecked(true);
    competitors_->button(choice_.competitors)->setChecked(true);
    president_->setText(choice_.presidentName);
    company_->setText(choice_.companyName);
    fillList();
    // Falls back to the first map file when no preferred map is set or it is not in the list; with
    // no map file at all, nothing is selected.
    if (preferredMap_.isEmpty() || !selectMap(preferredMap_)) {
        (void)selectFirstMap();
    }
    return true;
}

void NewGameDialog::fillList() {
    list_->clear();
    const QDir folder(mapFolder_);
    // The parent entry appears only below the starting folder, and never at the filesystem root.
    if (!folder.isRoot() && !sameFolder(mapFolder_, rootFolder_)) {
        list_->addItem(QStringLiteral("[..]"));
    }
    const QStringList folders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders) {
        list_->addItem(QStringLiteral("[%1]").arg(name));
    }
    const QStringList maps =
        folder.entryList({QStringLiteral("*.zmf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : maps) {
        list_->addItem(name);
    }
}

QString NewGameDialog::folderOf(const QListWidgetItem* item) {
    if (item == nullptr) {
        return QString();
    }
    const QString text = item->text();
    // A bracketed entry is a folder, and "[..]" gives "..". Listed files end in ".zmf", so none of
    // them is taken for a folder.
    if (text.size() >= 2 && text.startsWith('[') && text.endsWith(']')) {
        return text.mid(1, text.size() - 2);
    }
    return QString();
}

bool NewGameDialog::selectMap(const QString& fileName) {
    // MatchFixedString compares the whole text ignoring case; folder entries with the same text
    // are skipped.
    const auto found = list_->findItems(fileName, Qt::MatchFixedString);
    for (QListWidgetItem* item : found) {
        if (folderOf(item).isEmpty()) {
            list_->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

bool NewGameDialog::selectFirstMap() {
    for (int row = 0; row < list_->count(); ++row) {
        if (folderOf(list_->item(row)).isEmpty()) {
            list_->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void NewGameDialog::openSelectedFolder() {
    const QString name = folderOf(list_->currentItem());
    if (name.isEmpty()) {
        return;
    }
    // cleanPath resolves "..", so "/maps/a/" plus ".." becomes "/maps/".
    const QString target = withSlash(QDir::cleanPath(mapFolder_ + name));
    // Only folders inside the map folder: "[..]" stops there.
    const QString root = QDir(rootFolder_).canonicalPath();
    const QString inside = QDir(target).canonicalPath();
    // A target that does not exist, or that lies outside the root, is refused. Including the slash
    // in the test keeps "/maps2" from passing for "/maps". When the root itself cannot be
    // resolved, no check is made.
    if (!root.isEmpty() &&
        (inside.isEmpty() || (inside != root && !inside.startsWith(root + QLatin1Char('/'))))) {
        return;
    }
    mapFolder_ = target;
    fillList();
}

bool NewGameDialog::onCommand(int id, int code) {
    switch (id) {
        case kMapList:
            if (code == kDoubleClick) {
                openSelectedFolder();
            }
            return true;
        case kIdClose: {
            const QListWidgetItem* item = list_->currentItem();
            // With no selection, or a folder selected, a message is shown and the dialog stays
            // open.
            if (item == nullptr || !folderOf(item).isEmpty()) {
                showMessage(this, loadString(108), MessageIcon::Exclamation, loadString(110));
                return true;
            }
            choice_.mapPath = mapFolder_ + item->text();
            // checkedId is -1 when no button is checked, so the values fall back to 0 and 1.
            choice_.difficulty = std::max(0, difficulties_->checkedId());
            choice_.competitors = std::max(1, competitors_->checkedId());
            choice_.companyName = company_->text();
            choice_.presidentName = president_->text();
            // 0 accepts and -1 cancels; only an accepted dialog has copied the controls into
            // choice_.
            return endDialog(0);
        }
        case kCancel:
            return endDialog(-1);
        default:
            return false;
    }
}

}  // namespace vellmora
