// The game window, or with --screenshots DIR a scripted run that saves pictures of it.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/screenshots.h"
#include "app/signal_watch.h"
#include "data/version.h"

namespace {

// True when either the X11 or the Wayland display variable is set and not empty.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// Prefers a Japanese face so kanji take their Japanese shapes.
void useJapaneseFont(QApplication& application) {
    const QStringList families = QFontDatabase::families();
    // The first of these families that is installed wins; when none is installed, the application
    // font stays as it was.
    for (const char* name : {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "VL Gothic"}) {
        if (families.contains(QString::fromLatin1(name))) {
            QFont font(QString::fromLatin1(name));
            // Only the family changes: the point size is taken over from the current application
            // font.
            font.setPointSizeF(application.font().pointSizeF());
            application.setFont(font);
            return;
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help and version requests are answered before any Qt object exists, so they work without a
    // display.
    switch (vellmora::infoRequest(args)) {
        case vellmora::InfoRequest::Help:
            std::fputs(vellmora::windowUsage(), stdout);
            return 0;
        case vellmora::InfoRequest::Version:
            std::printf("vellmora %s\n", vellmora::versionString());
            return 0;
        case vellmora::InfoRequest::None:
            break;
    }
    std::string language;
    std::string languageError;
    // A bad language argument ends the run with the same exit code as bad screenshot arguments.
    if (!vellmora::takeLanguageArgument(args, language, languageError)) {
        std::fprintf(stderr, "vellmora: %s (see vellmora --help)\n", languageError.c_str());
        return vellmora::ScreenshotRun::kBadArguments;
    }
    QString error;
    const std::optional<vellmora::ScreenshotOptions> screenshots =
        vellmora::parseScreenshotArguments(args, error);
    // A non-empty error means the arguments were malformed, whatever the optional holds.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vellmora: %s (see vellmora --help)\n", error.toUtf8().constData());
        return vellmora::ScreenshotRun::kBadArguments;
    }
    // A screenshot run with no display falls back to Qt's offscreen platform, unless a platform
    // was already chosen. This has to happen before QApplication is constructed.
    if (screenshots.has_value() && !hasDisplay() && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellmora"));
    QApplication::setDesktopFileName(QStringLiteral(VELLMORA_APP_ID));
    useJapaneseFont(application);

    vellmora::ShellOptions options;
    options.language = language;
    // The screenshot run keeps no autosaves and stores no view, so the player's files are left
    // alone.
    options.autosave = !screenshots.has_value();
    options.rememberView = !screenshots.has_value();
    vellmora::MainWindow window(options);
    // Watching from before create(): a signal during the start-up's question is acted on once
    // the event loop runs.
    const auto quitWatch =
        screenshots.has_value()
            ? nullptr
            : std::make_unique<vellmora::QuitSignalWatch>([&window] { window.onClose(); });
    window.create();
    if (!screenshots.has_value()) {
        return QApplication::exec();
    }

    // A fixed window size makes the pictures independent of the stored placement.
    window.showNormal();
    window.resize(1120, 760);
    vellmora::ScreenshotRun run(window, *screenshots);
    int code = 0;
    // The script starts from inside the event loop, once the window is shown. Its result becomes
    // both the loop's exit code and the process's.
    QTimer::singleShot(0, &window, [&run, &code] {
        code = run.run();
        QApplication::exit(code);
    });
    QApplication::exec();
    return code;
}
