// A game window over the tiny fixture data folder, with its settings and scores in a scratch
// folder, every message box recorded instead of shown, and helpers to drive it.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/framework/dialog.h"
#include "app/framework/message_box.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/status_bar.h"
#include "dialogs/new_game_dialog.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace vellmora::test {

// The commands that need a running game.
inline constexpr int kGameCommands[] = {
    command::kBuildSmall,       command::kBuildMedium, command::kBuildLarge, command::kCloseShop,
    command::kManagementSystem, command::kBudget,      command::kBorrowing,  command::kEndTurn};

// One message box as the hook received it; MessageRecorder keeps these in the order the boxes were
// raised.
struct RecordedMessage {
    QString caption;
    QString text;
    MessageIcon icon;
};

// Records every message box while it lives.
class MessageRecorder {
public:
    // The hook appends each box to messages and returns true for every one of them.
    MessageRecorder() {
        setMessageHook([this](const QString& caption, const QString& text, MessageIcon icon) {
            messages.push_back({caption, text, icon});
            return true;
        });
    }
    // Clears the hook on destruction, so the lambda that captures this never runs after the
    // recorder is gone.
    ~MessageRecorder() { setMessageHook(nullptr); }
    // Copying is deleted because the installed hook captures this; a copy would record nothing of
    // its own, yet its destructor would still clear the hook.
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Keeps only the text of each recorded box, in recording order, so tests can compare against
    // expected wording.
    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const RecordedMessage& message : messages) {
            result.push_back(message.text);
        }
        return result;
    }

    std::vector<RecordedMessage> messages;
};

// Runs `hook` for every dialog that opens while it lives; the hook must end the dialog.
class DialogHook {
public:
    // Installs the hook for dialogs shown during this object's lifetime; the destructor resets it
    // to nullptr.
    explicit DialogHook(Dialog::ShowHook hook) { Dialog::setShowHook(std::move(hook)); }
    ~DialogHook() { Dialog::setShowHook(nullptr); }
    // Not copyable, since a copy's destructor would also reset the hook.
    DialogHook(const DialogHook&) = delete;
    DialogHook& operator=(const DialogHook&) = delete;
};

class ShellFixture {
public:
    // `musicPieces` are file names written into the program folder's "music/".
    explicit ShellFixture(const GameFixtureOptions& options = {},
                          const std::string& settingsText = std::string(), bool autosave = false,
                          const std::vector<std::string>& musicPieces = {})
        : game(options) {
        // An empty settingsText writes no ini file, so the window starts without any stored
        // settings.
        if (!settingsText.empty()) {
            user.write("vellmora.ini", settingsText);
        }
        for (const std::string& piece : musicPieces) {
            // Each piece's content is only the four bytes "MThd", the standard MIDI header chunk
            // tag.
            game.dir().write("music/" + piece, "MThd");
        }
        ShellOptions shell;
        shell.programFolder = game.folder();
        shell.settingsFile = user.file("vellmora.ini");
        // The score and save folders are passed as paths ending in '/'.
        shell.scoreFolder = user.file("zrf") + "/";
        shell.saveFolder = user.file("saves") + "/";
        shell.autosave = autosave;
        // Every file is written before the window is built and onCreate runs, so anything the
        // window reads while starting already sees them.
        window = std::make_unique<MainWindow>(shell);
        // Audio is captured instead of played: each effect slot goes into effects, and each music
        // request becomes a "play <path>" or "stop" entry in music.
        window->setAudioHooks({[this](int slot) { effects.push_back(slot); },
                               [this](const std::string& path) { music.push_back("play " + path); },
                               [this] { music.push_back("stop"); }});
        // onCreate runs first; the window is then given a normal 640x480 size, and pending events
        // are processed so layout is settled before a test drives it.
        window->onCreate();
        window->showNormal();
        window->resize(640, 480);
        QApplication::processEvents();
    }
    ~ShellFixture() {
        // Calls onClose only if the test has not already called close(), so onClose runs at most
        // once per fixture.
        if (window != nullptr && !closed) {
            window->onClose();
        }
    }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    // A new-game choice on the fixture's map with fixed company and president names; difficulty
    // and competitors default to 2 and 3.
    NewGameChoice choice(int difficulty = 2, int competitors = 3) const {
        NewGameChoice c;
        c.mapPath = QString::fromStdString(game.mapPath());
        c.difficulty = difficulty;
        c.competitors = competitors;
        c.companyName = QStringLiteral("テスト屋");
        c.presidentName = QStringLiteral("テスト");
        return c;
    }

    int startGame(int difficulty = 2, int competitors = 3) {
        // Returns startNewGame's result unchanged; tests expect 0.
        return window->startNewGame(choice(difficulty, competitors));
    }

    void close() {
        window->onClose();
        closed = true;
    }

    // The text of one part of the status line, for example StatusBar::kTile.
    QString status(int part) const { return window->statusLine().text(part); }

    // Client coordinates of the middle of a tile in the current view.
    QPoint tileCentre(int x, int y) const {
        const MapView& view = window->mapView();
        const int tile = view.tilePixels();
        // Example: with 16-pixel tiles and the view at (20,20), tile (26,24) is at x = 6*16+8 =
        // 104 and y = 4*16 + kMapTop + 8 = 72 + kMapTop.
        return {(x - view.viewX()) * tile + tile / 2,
                (y - view.viewY()) * tile + MapView::kMapTop + tile / 2};
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* client = window->clientArea();
        // The event carries both client and global positions and is sent synchronously, so the
        // window has handled it before this returns.
        QMouseEvent event(type, QPointF(at), QPointF(client->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(client, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // On release no button is still held, so buttons is NoButton while button names the one
        // released.
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        // A move changes no button; buttons lists those held during the move, as in a drag.
        mouse(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // A click is a press followed by a release at the same point, with no move in between.
        press(at, button);
        release(at, button);
    }

    GameFixture game;
    TempDir user;
    std::unique_ptr<MainWindow> window;
    // Sound effect slots, in the order they were requested.
    std::vector<int> effects;
    // "play <path>" and "stop", in order.
    std::vector<std::string> music;
    // Set by close() so the destructor does not close the window a second time.
    bool closed = false;
};

}  // namespace vellmora::test
