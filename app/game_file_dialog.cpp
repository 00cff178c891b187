/*
 * Builds the file dialog used to save or open a game and runs it. makeGameFileDialog sets the
 * accept and file modes from the action and sizes the detail listing's columns, the side pane and
 * the dialog itself from the dialog font's measures. chooseGameFile runs that dialog modally and
 * turns the player's choice into a single path, adding the game suffix when saving and it is
 * missing.
 */
#include "app/game_file_dialog.h"
#include "resources/string_table.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace vellmora {
namespace {

const QString kSuffix = QStringLiteral("vsav");

}  // namespace

std::unique_ptr<QFileDialog> makeGameFileDialog(QWidget* parent, GameFileAction action,
                                                const QString& folder) {
    const bool saving = action == GameFileAction::Save;
    auto dialog = std::make_unique<QFileDialog>(parent, saving ? loadString(337) : loadString(338),
                                                folder, QStringLiteral("Vellmora (*.vsav)"));
    // The sizing below looks up the dialog's treeView and splitter children by object name, and
    // those belong to Qt's own dialog widgets.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening accepts only an existing file.
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(kSuffix);
    dialog->setViewMode(QFileDialog::Detail);
    // Room for a long file name and the size, type and date columns beside it.
    const QFontMetrics metrics = dialog->fontMetrics();
    // Each width is the advance of a sample text with some room added: twice for the name, one and
    // a half times for the date, and five quarters for the type and the size.
    const int nameWidth = metrics.horizontalAdvance(QStringLiteral("autosave-1.vsav")) * 2;
    const int dateWidth = metrics.horizontalAdvance(QStringLiteral("2026/12/31 23:59 ")) * 3 / 2;
    // The widest file types the listing shows for a folder of games.
    const int typeWidth = metrics.horizontalAdvance(QStringLiteral("plain text document ")) * 5 / 4;
    // Either child may be absent, and its sizing is then skipped, leaving Qt's defaults.
    if (auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        files->header()->setMinimumSectionSize(metrics.averageCharWidth() * 8);
        files->header()->setStretchLastSection(true);
        files->setColumnWidth(0, nameWidth);
        files->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("999.99 KiB ")) * 5 / 4);
        files->setColumnWidth(2, typeWidth);
        files->setColumnWidth(3, dateWidth);
    }
    if (auto* panes = dialog->findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const int places =
            metrics.horizontalAdvance(loadString(339)) + metrics.averageCharWidth() * 8;
        // The side pane gets the width of its heading text plus eight average characters, and the
        // listing gets the name width plus two date widths.
        panes->setSizes({places, nameWidth + dateWidth * 2});
    }
    // Floors of 720 by 420 pixels hold for small fonts. With larger fonts the dialog grows to fit
    // the columns plus forty average characters, and to 24 text lines.
    dialog->resize(
        std::max(720, nameWidth + typeWidth + dateWidth + metrics.averageCharWidth() * 40),
        std::max(420, metrics.height() * 24));
    return dialog;
}

QString chooseGameFile(QWidget* parent, GameFileAction action, const QString& folder) {
    const std::unique_ptr<QFileDialog> dialog = makeGameFileDialog(parent, action, folder);
    // A rejected dialog, or an accepted one with no selection, gives an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return QString();
    }
    QString path = dialog->selectedFiles().constFirst();
    // The match ignores case, so a name already ending in .VSAV is kept as it is. Any other name
    // gets the suffix appended: "game" becomes "game.vsav".
    if (action == GameFileAction::Save &&
        !path.endsWith(QStringLiteral(".") + kSuffix, Qt::CaseInsensitive)) {
        path += QStringLiteral(".") + kSuffix;
    }
    return path;
}

}  // namespace vellmora
