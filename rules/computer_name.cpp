// The names that make a seat the computer's, read as typed (code page 437 bytes).
#include "rules/computer_name.h"

namespace {

constexpr std::string_view FrenchWord = "Ordinateur";

// Only the word's own letters count: a byte of the upper half of the code page is never one.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isSeatWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upper(word[i])) return false;
    return true;
}

int levelOf(std::string_view name, std::string_view word) {
    if (word.empty()) return 0;
    if (name.size() == word.size()) return isSeatWord(name, word) ? 3 : 0;
    if (name.size() != word.size() + 2 || name[word.size()] != ' ') return 0;
    if (!isSeatWord(name.substr(0, word.size()), word)) return 0;
    const char digit = name.back();
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}

}  // namespace

int computerNameLevel(std::string_view name) { return levelOf(name, FrenchWord); }

int computerNameLevel(std::string_view name, std::string_view otherWord) {
    const int level = levelOf(name, FrenchWord);
    return level != 0 ? level : levelOf(name, otherWord);
}
