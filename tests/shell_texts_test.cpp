// Every text the window shows comes from the string table, where each has its translation: no
// source file of the shell but the table holds a string literal with non-ASCII characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The line numbers of string literals that hold a byte above 0x7F; comments are skipped.
std::vector<int> nonAsciiLiterals(const std::string& text) {
    // Walks the text one character at a time, tracking whether it is in code, a comment, a string
    // literal or a character literal.
    enum class State { Code, LineComment, BlockComment, String, Char };
    State state = State::Code;
    std::vector<int> lines;
    int line = 1;
    // Limits each string literal to one report; it is reset whenever a string opens.
    bool flagged = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Lines are counted before the state switch, so a newline is counted in every state.
        if (c == '\n') {
            ++line;
        }
        switch (state) {
            case State::Code:
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    ++i;
                } else if (c == '"') {
                    state = State::String;
                    flagged = false;
                } else if (c == '\'') {
                    state = State::Char;
                }
                break;
            case State::LineComment:
                if (c == '\n') {
                    state = State::Code;
                }
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
            case State::Char:
                if (c == '\\') {
                    // Skips the escaped character, so an escaped quote does not end the literal.
                    ++i;
                } else if ((state == State::String && c == '"') ||
                           (state == State::Char && c == '\'')) {
                    state = State::Code;
                } else if (static_cast<unsigned char>(c) >= 0x80 && !flagged) {
                    lines.push_back(line);
                    flagged = true;
                }
                break;
        }
    }
    return lines;
}

TEST(ShellTexts, FindsLiteralsButNotComments) {
    // The non-ASCII text in both comments is ignored; only the string on the third line is
    // reported.
    EXPECT_EQ(nonAsciiLiterals("// 日本語\nauto a = \"ok\"; /* 説明 */\nauto b = \"店舗\";\n"),
              std::vector<int>{3});
    // A double quote inside a character literal and an escaped quote inside a string must not end
    // or start a string early.
    EXPECT_EQ(nonAsciiLiterals("auto c = '\"'; auto d = \"\\\"資金\";"), std::vector<int>{1});
}

TEST(ShellTexts, OnlyTheStringTableHoldsJapanese) {
    // The environment variable gives the source root, and the test fails rather than skips when it
    // is unset.
    const char* source = std::getenv("VELLMORA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path root(source);
    int checked = 0;
    for (const char* folder : {"app", "dialogs", "resources"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            const std::string file = fs::relative(entry.path(), root).generic_string();
            // Only regular .cpp and .h files are scanned, and the string table itself is exempt.
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
                file == "resources/string_table.cpp") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            for (const int line : nonAsciiLiterals(text)) {
                ADD_FAILURE() << file << ":" << line << " holds a literal the string table should";
            }
            ++checked;
        }
    }
    // Requiring more than 50 scanned files catches a wrong root that finds nothing, which would
    // otherwise pass.
    EXPECT_GT(checked, 50);
}

}  // namespace
