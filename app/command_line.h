// The window's answers to --help and --version, which come before anything else starts.
#pragma once

#include <string>
#include <vector>

namespace vellmora {

enum class InfoRequest { None, Help, Version };

// The first --help or --version standing where an option goes (not as the value of
// --screenshots, --map, --seed, --months or --language).
InfoRequest infoRequest(const std::vector<std::string>& args);

// Takes every "--language ja|en" out of `args`; the last one names the language. False, with
// `error` set, when a value is missing or not "ja" or "en".
bool takeLanguageArgument(std::vector<std::string>& args, std::string& language,
                          std::string& error);

// The text --help prints.
const char* windowUsage();

}  // namespace vellmora
