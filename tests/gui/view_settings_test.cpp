// The map's zoom from the view menu, the keys and Ctrl + wheel, fullscreen, and the zoom and the
// window's size, position and state kept in the settings from one run to the next.
#include <gtest/gtest.h>

#include <QWheelEvent>
#include <fstream>
#include <sstream>

#include "app/zoom_steps.h"
#include "data/settings.h"
#include "shell_fixture.h"

namespace vellmora {
namespace {

using test::ShellFixture;

int zoomStepCommand(int percent) {
    // A zoom step's command is found by its position in kZoomSteps: step i is kFirstZoomStep + i,
    // and a percentage not in the list gives -1.
    for (std::size_t step = 0; step < kZoomSteps.size(); ++step) {
        if (kZoomSteps[step] == percent) {
            return command::kFirstZoomStep + static_cast<int>(step);
        }
    }
    return -1;
}

// The one zoom entry that is checked, as a percentage (-1: none or several).
int checkedZoom(const CommandTable& commands) {
    int checked = -1;
    for (int percent : kZoomSteps) {
        if (commands.isChecked(zoomStepCommand(percent))) {
            // The first checked entry stores its percentage; any further checked entry turns the
            // result into -2, which stays -2 and is reported as -1.
            checked = checked == -1 ? percent : -2;
        }
    }
    return checked < 0 ? -1 : checked;
}

// Sends a vertical wheel turn of delta (120 per notch) to the client area with the given
// modifiers, synchronously.
void wheel(MainWindow& window, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* client = window.clientArea();
    QWheelEvent event(QPointF(at), QPointF(client->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &event);
}

TEST(ViewSettingsTest, StepsThroughTheZoomFromTheMenu) {
    ShellFixture shell;
    ASSERT_EQ(shell.startGame(), 0);
    CommandTable& commands = shell.window->commands();
    const MapView& view = shell.window->mapView();
    EXPECT_EQ(view.zoom(), 100);
    EXPECT_EQ(checkedZoom(commands), 100);
    struct Step {
        int command, zoom;
        bool inEnabled, outEnabled;
    };
    // Zoom In goes from 100 to 150 and then 200, where it is disabled and a further press leaves
    // 200; choosing the 25% step disables Zoom Out; Actual Size returns to 100.
    const std::vector<Step> steps = {
        {command::kZoomIn, 150, true, true},    {command::kZoomIn, 200, false, true},
        {command::kZoomIn, 200, false, true},   {command::kZoomOut, 150, true, true},
        {zoomStepCommand(25), 25, true, false}, {command::kZoomOut, 25, true, false},
        {command::kZoomIn, 50, true, true},     {command::kZoomActual, 100, true, true},
        {zoomStepCommand(75), 75, true, true},
    };
    for (const Step& step : steps) {
        // A disabled command is not chosen at all: the zoom stays.
        commands.trigger(step.command);
        EXPECT_EQ(view.zoom(), step.zoom);
        EXPECT_EQ(checkedZoom(commands), step.zoom);
        EXPECT_EQ(commands.isEnabled(command::kZoomIn), step.inEnabled) << step.zoom;
        EXPECT_EQ(commands.isEnabled(command::kZoomOut), step.outEnabled) << step.zoom;
        // The window's settings hold the new zoom after every step, not only after closing.
        EXPECT_EQ(*shell.window->settings().get("window", "zoom"), std::to_string(step.zoom));
    }
    // The keys of the commands.
    EXPECT_TRUE(commands.action(command::kZoomIn)->shortcuts().contains(QKeySequence::ZoomIn));
    EXPECT_TRUE(commands.action(command::kZoomOut)->shortcuts().contains(QKeySequence::ZoomOut));
    EXPECT_EQ(commands.action(command::kZoomActual)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(commands.action(command::kFullScreen)->shortcut(), QKeySequence(Qt::Key_F11));
}

TEST(ViewSettingsTest, CtrlWheelZoomsTowardsTheMouseANotchAStep) {
    test::GameFixtureOptions wide;
    wide.width = 60;
    wide.height = 50;
    ShellFixture shell(wide);
    ASSERT_EQ(shell.startGame(), 0);
    MapView& view = shell.window->mapView();
    view.setView(20, 20, 60, 50);
    const QPoint at = shell.tileCentre(26, 24);
    // Moving the mouse first puts its tile in the status line, which is checked before any zoom.
    shell.move(at);
    ASSERT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(26,24)"));

    wheel(*shell.window, at, 120, Qt::NoModifier);  // without Ctrl the wheel does not zoom
    EXPECT_EQ(view.zoom(), 100);
    struct Turn {
        int delta, zoom;
    };
    // Half notches add up; a turn the other way starts afresh.
    const std::vector<Turn> turns = {{120, 150}, {60, 150},  {60, 200},  {-60, 200},
                                     {-60, 150}, {-240, 75}, {-120, 50}, {-120, 25},
                                     {-120, 25}, {30, 25},   {-30, 25},  {120, 50}};
    // Trace: +120 is a full notch, 100 to 150; +60 waits; the next +60 completes a notch, 150 to
    // 200; -60 reverses direction and waits; the second -60 gives 150; -240 is two notches, 150 to
    // 100 to 75; each -120 then gives 50 and 25, where zooming stops; +30 and -30 reverse before a
    // notch forms; +120 gives 50.
    for (const Turn& turn : turns) {
        wheel(*shell.window, at, turn.delta, Qt::ControlModifier);
        EXPECT_EQ(view.zoom(), turn.zoom) << turn.delta;
        // After every turn the tile under the pointer stays (26,24), so the zoom is anchored at
        // the mouse rather than at the view's corner.
        EXPECT_EQ(view.tileX(at.x()), 26) << view.zoom() << "%";
        EXPECT_EQ(view.tileY(at.y()), 24) << view.zoom() << "%";
        EXPECT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(26,24)"));
    }
}

// Opens further MainWindows over the fixture's settings file, to see what each run stores and
// restores.
class WindowPlacementTest : public ::testing::Test {
protected:
    // Unlike ShellFixture, it neither shows nor resizes the window, so a test sees the placement
    // that onCreate chose from the settings.
    std::unique_ptr<MainWindow> open(bool rememberView = true) {
        ShellOptions options;
        options.rememberView = rememberView;
        options.programFolder = shell.game.folder();
        options.settingsFile = shell.user.file("vellmora.ini");
        options.scoreFolder = shell.user.file("zrf") + "/";
        options.saveFolder = shell.user.file("saves") + "/";
        auto window = std::make_unique<MainWindow>(options);
        window->onCreate();
        QApplication::processEvents();
        return window;
    }
    // Reads the settings file from disk each time, so only values already saved count; "(none)"
    // marks a missing key.
    std::string stored(const char* key) {
        Settings settings;
        EXPECT_EQ(settings.load(shell.user.file("vellmora.ini")), 0);
        const std::string* value = settings.get("window", key);
        return value != nullptr ? *value : std::string("(none)");
    }

    ShellFixture shell;
};

TEST_F(WindowPlacementTest, OpensMaximisedTheFirstTimeAndThenAsItWasLeft) {
    {
        auto first = open();  // no settings yet
        EXPECT_TRUE(first->isMaximized());
        EXPECT_FALSE(first->isFullScreen());
        first->showNormal();
        // A normal, non-maximised geometry; onClose then stores it with maximized and fullscreen
        // off.
        first->setGeometry(40, 50, 700, 500);
        QApplication::processEvents();
        first->onClose();
    }
    EXPECT_EQ(stored("maximized"), "off");
    EXPECT_EQ(stored("fullscreen"), "off");
    EXPECT_NE(stored("geometry"), "(none)");
    {
        auto second = open();
        EXPECT_FALSE(second->isMaximized());
        // The size left by the first run comes back.
        EXPECT_EQ(second->geometry().size(), QSize(700, 500));
        second->commands().trigger(zoomStepCommand(50));
        second->commands().trigger(command::kFullScreen);
        EXPECT_TRUE(second->isFullScreen());
        EXPECT_TRUE(second->commands().isChecked(command::kFullScreen));
        second->onClose();
    }
    EXPECT_EQ(stored("fullscreen"), "on");
    EXPECT_EQ(stored("zoom"), "50");
    {
        auto third = open();
        EXPECT_TRUE(third->isFullScreen());
        EXPECT_TRUE(third->commands().isChecked(command::kFullScreen));
        EXPECT_EQ(third->mapView().zoom(), 50);
        EXPECT_EQ(checkedZoom(third->commands()), 50);
        third->commands().trigger(command::kFullScreen);  // F11 again: back to the window
        QApplication::processEvents();
        EXPECT_FALSE(third->isFullScreen());
        // Leaving fullscreen restores the 700x500 size stored by the first run.
        EXPECT_EQ(third->geometry().size(), QSize(700, 500));
        third->onClose();
    }
    EXPECT_EQ(stored("fullscreen"), "off");
}

TEST_F(WindowPlacementTest, AWindowThatDoesNotRememberLeavesTheStoredViewAlone) {
    {
        auto first = open();
        first->showNormal();
        first->setGeometry(40, 50, 700, 500);
        first->commands().trigger(zoomStepCommand(200));
        QApplication::processEvents();
        first->onClose();
    }
    // The first run's stored geometry, to compare after the run that does not remember.
    const std::string geometry = stored("geometry");
    {
        // The screenshot run: the default zoom, maximised, whatever was stored.
        auto shots = open(false);
        EXPECT_EQ(shots->mapView().zoom(), 100);
        EXPECT_TRUE(shots->isMaximized());
        shots->commands().trigger(zoomStepCommand(50));
        shots->commands().trigger(command::kFullScreen);
        shots->onClose();
    }
    // Every stored value is still the first run's, although the second window changed its zoom and
    // went fullscreen.
    EXPECT_EQ(stored("zoom"), "200");
    EXPECT_EQ(stored("fullscreen"), "off");
    EXPECT_EQ(stored("maximized"), "off");
    EXPECT_EQ(stored("geometry"), geometry);
}

TEST_F(WindowPlacementTest, IgnoresAZoomThatIsNotAStep) {
    // Covers a number that is not a step, text, an empty value, trailing characters and a negative
    // value; each must fall back to 100%.
    for (const char* value : {"60", "abc", "", "100x", "-50"}) {
        Settings settings;
        // Each case loads, edits and saves the file before opening a window over it.
        ASSERT_EQ(settings.load(shell.user.file("vellmora.ini")), 0);
        settings.set("window", "zoom", value);
        ASSERT_EQ(settings.save(), 0);
        auto window = open();
        EXPECT_EQ(window->mapView().zoom(), 100) << value;
        EXPECT_EQ(checkedZoom(window->commands()), 100) << value;
        window->onClose();
    }
}

}  // namespace
}  // namespace vellmora
