// The "How to play" window: the interface language's help page from the program folder
// (help/<lang>/how-to-play.md with its pictures), in a window of its own beside the game so that
// the player can read it while playing.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <string>

#include "resources/language.h"

namespace vellmora {

// The help page of `language` in the program folder.
QString helpPagePath(const std::string& programFolder, Language language);

// A text browser that shows wide pictures at a width that reads comfortably beside the text.
class HelpBrowser : public QTextBrowser {
public:
    static constexpr int kPictureWidth = 560;

    explicit HelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}

    QVariant loadResource(int type, const QUrl& name) override;
};

// Q_OBJECT: the window is found among the owner's children by its type.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // A window over `owner` (it closes with it and never keeps the game from quitting) showing
    // the page of the interface's language.
    HelpWindow(const std::string& programFolder, QWidget* owner);

    HelpBrowser& browser() { return *browser_; }
    // The page shown, or an empty string when it could not be read.
    const QString& pagePath() const { return pagePath_; }

private:
    HelpBrowser* browser_;
    QString pagePath_;
};

// Shows the help window of `owner`, made on first use and kept (with its place in the page)
// until the owner goes; brings it to the front when it is already open.
HelpWindow& showHelpWindow(QWidget& owner, const std::string& programFolder);

}  // namespace vellmora
