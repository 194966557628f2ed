// The names that make a seat the computer's, read as typed (code page 437 bytes).
#include "rules/computer_name.h"

namespace {

constexpr std::string_view SeatWord = "ORDINATEUR";

// Only the word's own letters count: a byte of the upper half of the code page is never one.
bool isSeatWord(std::string_view text) {
    if (text.size() != SeatWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != SeatWord[i]) return false;
    }
    return true;
}

}  // namespace

int computerNameLevel(std::string_view name) {
    if (name.size() == SeatWord.size()) return isSeatWord(name) ? 3 : 0;
    if (name.size() != SeatWord.size() + 2 || name[SeatWord.size()] != ' ') return 0;
    if (!isSeatWord(name.substr(0, SeatWord.size()))) return 0;
    const char digit = name.back();
    return digit >= '1' && digit <= '3' ? digit - '0' : 0;
}
