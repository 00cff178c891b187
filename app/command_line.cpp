/*
 * Reads the command line before the window exists. infoRequest finds a --help or --version that
 * stands as an option, and takeLanguageArgument strips each "--language ja|en" pair so later
 * parsing never sees it. windowUsage supplies the text printed for --help.
 */
#include "app/command_line.h"

namespace vellmora {

InfoRequest infoRequest(const std::vector<std::string>& args) {
    // The scan stops at the first match, so "--version --help" gives Version.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            return InfoRequest::Help;
        }
        if (arg == "--version") {
            return InfoRequest::Version;
        }
        if (arg == "--screenshots" || arg == "--map" || arg == "--seed" || arg == "--months" ||
            arg == "--language") {
            // Skips the value of an option that takes one. In "--map --help", "--help" is the
            // map's name and is not a help request.
            ++i;
        }
    }
    return InfoRequest::None;
}

const char* windowUsage() {
    return "usage: vellmora [--language ja|en] [--screenshots DIR [--map NAME] [--seed N] "
           "[--months N]]\n"
           "Opens the Vellmora window, a turn-based restaurant chain business simulation.\n"
           "\n"
           "  --language ja|en   the interface's language for this run (default: the one\n"
           "                     chosen in the game, else Japanese for a ja locale, else\n"
           "                     English)\n"
           "  --screenshots DIR  play a scripted new game and save pictures of the window and\n"
           "                     its dialogs in DIR (without a display: Qt's offscreen "
           "platform)\n"
           "  --map NAME         the map of that game (default: the first one listed)\n"
           "  --seed N           makes that game repeatable\n"
           "  --months N         months it plays (default 12)\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Settings, scores and saved games live in the program folder when it is writable,\n"
           "otherwise in $XDG_CONFIG_HOME/vellmora/ and $XDG_DATA_HOME/vellmora/.\n"
           "Exit status: 0, or 2 for bad arguments or a map that cannot be loaded.\n";
}

bool takeLanguageArgument(std::vector<std::string>& args, std::string& language,
                          std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--language") {
            continue;
        }
        // The first bad pair fails. A language taken from an earlier valid pair may already have
        // been written to `language`.
        if (i + 1 >= args.size() || (args[i + 1] != "ja" && args[i + 1] != "en")) {
            error = "--language needs ja or en";
            return false;
        }
        // Each valid pair overwrites the previous one, so the last one wins.
        language = args[i + 1];
        // Removes the option and its value together. {"--language","en","--map","x"} becomes
        // {"--map","x"}.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // Steps back so the loop's ++i revisits the element that moved into slot i. When i is 0
        // the unsigned value wraps and ++i brings it back to 0.
        --i;
    }
    return true;
}

}  // namespace vellmora
