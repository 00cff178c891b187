// The program's string table: every text the player reads, by its resource id.
#pragma once

#include <QString>
#include <vector>

namespace vellmora {

// Translations of the table are looked up in this context, with the id as the disambiguation.
inline constexpr const char* kTranslationContext = "strings";

// The text of string `id` in the interface's language, or an empty string for an unknown id.
// Under English an id the translation lacks falls back to its Japanese source.
QString loadString(int id);
// The Japanese source of string `id`, whatever the interface's language.
QString sourceString(int id);
// Every id the table holds, in increasing order.
std::vector<int> stringIds();

// printf-style formatting of string `id`: "%d" takes an int, "%s" a UTF-8 `const char*`.
QString formatString(int id, ...);

}  // namespace vellmora
