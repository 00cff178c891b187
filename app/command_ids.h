// Numeric ids of the window's commands, shared by menu and toolbar.
#pragma once

namespace vellmora::command {

inline constexpr int kAbout = 104;
inline constexpr int kNewGame = 32791;
inline constexpr int kScoreTable = 32844;
inline constexpr int kExit = 32830;
inline constexpr int kBuildSmall = 32801;
inline constexpr int kBuildMedium = 32804;
inline constexpr int kBuildLarge = 32806;
inline constexpr int kCloseShop = 32790;
inline constexpr int kManagementSystem = 32810;
inline constexpr int kBudget = 32811;
inline constexpr int kBorrowing = 32813;
inline constexpr int kStatements = 32797;
inline constexpr int kCompanyInfo = 32828;
inline constexpr int kViewNormal = 32817;
inline constexpr int kViewCustomers = 32821;
inline constexpr int kViewCatchment = 32822;
inline constexpr int kViewPreferencePlayer = 32816;
inline constexpr int kViewPreferenceBlue = 32838;
inline constexpr int kViewPreferenceGreen = 32839;
inline constexpr int kViewPreferenceYellow = 32840;

// The firm whose preference a display mode shows (0 to 3), or -1 for the other modes.
constexpr int preferenceFirmOf(int displayMode) {
    switch (displayMode) {
        case kViewPreferencePlayer:
            return 0;
        case kViewPreferenceBlue:
            return 1;
        case kViewPreferenceGreen:
            return 2;
        case kViewPreferenceYellow:
            return 3;
        default:
            return -1;
    }
}
inline constexpr int kSoundEffects = 32835;
inline constexpr int kMusicOff = 32834;
inline constexpr int kAutoRefinance = 32846;
// Beyond the menu of old: the music and effect volumes.
inline constexpr int kVolume = 32850;
// Game files.
inline constexpr int kSaveGame = 32851;
inline constexpr int kOpenGame = 32852;
// The map's zoom and the window: larger and smaller steps, back to 100 %, one entry per step
// (kFirstZoomStep + the step's index in kZoomSteps) and fullscreen.
inline constexpr int kZoomIn = 32870;
inline constexpr int kZoomOut = 32871;
inline constexpr int kZoomActual = 32872;
inline constexpr int kFirstZoomStep = 32873;
inline constexpr int kLastZoomStep = 32878;
inline constexpr int kFullScreen = 32879;
inline constexpr int kEndTurn = 32796;
// What happened: the month-end report, the message log and the companies' history as CSV.
inline constexpr int kMonthReport = 32853;
inline constexpr int kMessageLog = 32854;
inline constexpr int kMessagesInLog = 32855;
inline constexpr int kExportHistory = 32856;
// Keyboard commands: the next display mode in menu order, and leaving a build or close tool.
inline constexpr int kNextDisplayMode = 32857;
inline constexpr int kLeaveTool = 32858;
// The interface's language, taken at the next start.
inline constexpr int kLanguageJapanese = 32880;
inline constexpr int kLanguageEnglish = 32881;
// The "How to play" window.
inline constexpr int kHowToPlay = 32882;
inline constexpr int kFirstMusic = 10000;
inline constexpr int kLastMusic = 10007;

}  // namespace vellmora::command
