/*
 * Shows the interface language's Markdown help page in a top-level window of its own, owned by the
 * game window. helpPagePath builds the page's path from the program folder and the language code.
 * HelpWindow loads the page into a HelpBrowser, restyles its tables, and shows a plain-text notice
 * instead when the file cannot be read. HelpBrowser shrinks oversized pictures as the page asks
 * for them. showHelpWindow reuses the window already among the owner's direct children, so each
 * owner gets at most one.
 */
#include "app/help_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

#include "data/program_folder.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

constexpr int kTitle = 441;
constexpr int kPageMissing = 442;

constexpr int kWidth = 680;
constexpr int kHeight = 760;

// Markdown tables come without room in their cells and with a raised double frame; plain thin
// lines read better.
void spaceTables(QTextDocument& document, const QColor& lines) {
    // Only the root frame's direct children are visited, so a table nested inside another frame
    // keeps the Markdown styling.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(4);
            format.setCellSpacing(0);
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(lines);
            table->setFormat(format);
        }
    }
}

}  // namespace

QString helpPagePath(const std::string& programFolder, Language language) {
    return QString::fromStdString(
        joinPath(programFolder, std::string("help/") + languageCode(language) + "/how-to-play.md"));
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant loaded = QTextBrowser::loadResource(type, name);
    // Other resource types, and loads that failed, are passed on unchanged.
    if (type != QTextDocument::ImageResource || !loaded.isValid()) {
        return loaded;
    }
    // The base loader may hand back either an image or raw bytes; both become a QImage so that the
    // picture can be scaled.
    QImage picture = loaded.typeId() == QMetaType::QImage ? loaded.value<QImage>()
                                                          : QImage::fromData(loaded.toByteArray());
    if (picture.isNull()) {
        return {};
    }
    // Screenshots are as wide as the game window; drawn at the screen's own pixels so that a
    // high-density screen keeps their detail.
    const qreal ratio = devicePixelRatioF();
    // The limit is in device pixels. At a ratio of 2, a picture up to 1120 pixels wide keeps all
    // its pixels and still shows 560 logical pixels wide. Wider pictures are scaled down smoothly,
    // and narrower ones are never enlarged.
    const int widest = static_cast<int>(kPictureWidth * ratio);
    if (picture.width() > widest) {
        picture = picture.scaledToWidth(widest, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

HelpWindow::HelpWindow(const std::string& programFolder, QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new HelpBrowser(this)) {
    setObjectName(QStringLiteral("help"));
    setWindowTitle(loadString(kTitle));
    // Closing this window then never counts towards quitting the application while the game window
    // stays open.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    browser_->document()->setDocumentMargin(12);

    const QString page = helpPagePath(programFolder, interfaceLanguage());
    // pagePath_ is set only on this branch, so it stays empty when the notice is shown.
    if (QFileInfo(page).isReadable()) {
        pagePath_ = page;
        browser_->setSource(QUrl::fromLocalFile(page), QTextDocument::MarkdownResource);
        // The tables exist only once setSource has parsed the page, so this call has to come after
        // it.
        spaceTables(*browser_->document(), palette().color(QPalette::Mid));
    } else {
        // The notice text receives the page's path as its first placeholder.
        browser_->setPlainText(loadString(kPageMissing).arg(page));
    }

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    QSize size(kWidth, kHeight);
    // Without an owner the primary screen is used. Either way the size is capped at nine tenths of
    // the available area: on an area 700 pixels high, the height of 760 becomes 630.
    if (const QScreen* screen =
            owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

HelpWindow& showHelpWindow(QWidget& owner, const std::string& programFolder) {
    // The type lookup relies on Q_OBJECT. Closing the window hides it rather than deleting it, so
    // a closed window is found here again with its scroll position intact.
    auto* window = owner.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new HelpWindow(programFolder, &owner);
    }
    // Showing, raising and activating together bring an already open window back in front of the
    // game.
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

}  // namespace vellmora
