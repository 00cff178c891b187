/*
 * Builds the game's toolbar from a fixed table of buttons, taking each command's action from the
 * command table and, when the picture strip in the program folder is large enough, cutting each
 * button's picture from it. buttons() lists separators and buttons in display order; the
 * constructor walks that list once and places the bar at its parent's top left with a fixed
 * height. setWidth later changes only the bar's width.
 */
#include "app/toolbar.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolBar>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "data/program_folder.h"

namespace vellmora {

// Entries with image -1 and command 0 are separators. The image number is the picture's index in
// the strip, so pictures 9 and 11 are never shown. The list is built once, on the first call.
const std::vector<ToolbarButton>& Toolbar::buttons() {
    using S = ToolbarButton::Style;
    using namespace command;
    static const std::vector<ToolbarButton> list = {
        {-1, 0, S::Separator},
        {0, kNewGame, S::Button},
        {-1, 0, S::Separator},
        {1, kBuildSmall, S::CheckGroup},
        {2, kBuildMedium, S::CheckGroup},
        {3, kBuildLarge, S::CheckGroup},
        {4, kCloseShop, S::CheckGroup},
        {-1, 0, S::Separator},
        {5, kManagementSystem, S::Button},
        {6, kBudget, S::Button},
        {7, kBorrowing, S::Button},
        {-1, 0, S::Separator},
        {8, kStatements, S::Button},
        {10, kCompanyInfo, S::Button},
        {-1, 0, S::Separator},
        {12, kViewNormal, S::CheckGroup},
        {13, kViewCustomers, S::CheckGroup},
        {14, kViewCatchment, S::CheckGroup},
        {15, kViewPreferencePlayer, S::CheckGroup},
        {16, kViewPreferenceBlue, S::CheckGroup},
        {17, kViewPreferenceGreen, S::CheckGroup},
        {18, kViewPreferenceYellow, S::CheckGroup},
        {-1, 0, S::Separator},
        {19, kEndTurn, S::Button},
    };
    return list;
}

Toolbar::Toolbar(QWidget* parent, CommandTable& commands, const std::string& programFolder)
    : bar_(new QToolBar(parent)) {
    bar_->setObjectName("2000");
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setIconSize(QSize(kImageWidth, kImageHeight));

    const QImage strip(QString::fromStdString(joinPath(programFolder, "res/toolbar.png")));
    // The strip must hold kImageCount pictures side by side. A missing file gives a null image of
    // width 0, so that case, like a short strip, turns off every picture and the bar shows texts
    // instead.
    hasImages_ = strip.width() >= kImageWidth * kImageCount && strip.height() >= kImageHeight;
    bar_->setToolButtonStyle(hasImages_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);

    for (const ToolbarButton& button : buttons()) {
        if (button.style == ToolbarButton::Style::Separator) {
            bar_->addSeparator();
            continue;
        }
        // A command without an action leaves no gap; the separators around it stay.
        QAction* action = commands.action(button.command);
        if (action == nullptr) {
            continue;
        }
        if (hasImages_) {
            // Picture n starts at x = n * kImageWidth: image 19 starts at 19 * kImageWidth.
            const QImage image =
                strip.copy(button.image * kImageWidth, 0, kImageWidth, kImageHeight);
            // Whole multiples of the picture for dense screens keep its pixels sharp; Qt
            // would otherwise blur the one size up.
            QIcon icon(QPixmap::fromImage(image));
            for (int factor : {2, 3}) {
                icon.addPixmap(QPixmap::fromImage(
                    image.scaled(kImageWidth * factor, kImageHeight * factor, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation)));
            }
            action->setIcon(icon);
            // The menus keep their texts alone.
            action->setIconVisibleInMenu(false);
        }
        bar_->addAction(action);
    }
    // The bar takes its parent's width as it is now; later width changes have to come through
    // setWidth.
    bar_->setGeometry(0, 0, parent->width(), kHeight);
    bar_->show();
}

void Toolbar::setWidth(int width) {
    bar_->setGeometry(0, 0, width, kHeight);
}

}  // namespace vellmora
