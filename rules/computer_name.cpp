// The names that make a seat the computer's, read as typed (code page 437 bytes).
#include "rules/computer_name.h"

namespace {

// The game's own word first; each language's own (the game's texts say it to the players) after it.
constexpr std::string_view SeatWords[] = {"Ordinateur", "Computer", "Computadora"};

// Only the word's own letters count: a byte of the upper half of the code page is never one.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isSeatWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upper(word[i])) return false;
    return true;
}

int levelOf(std::string_view name, std::string_view word) {
    if (name.size() == word.size()) return isSeatWord(name, word) ? 3 : 0;
    if (name.size() != word.size() + 2 || name[word.size()] != ' ') return 0;
    if (!isSeatWord(name.substr(0, word.size()), word)) return 0;
    const char digit = name.back();
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}

}  // namespace

std::span<const std::string_view> computerSeatWords() { return SeatWords; }

int computerNameLevel(std::string_view name) {
    for (const std::string_view word : SeatWords)
        if (const int level = levelOf(name, word); level != 0) return level;
    return 0;
}

int computerNameLevel(std::string_view name, std::string_view ownWord) {
    if (const int level = levelOf(name, SeatWords[0]); level != 0) return level;
    return ownWord.empty() ? 0 : levelOf(name, ownWord);
}
