// The names that make a seat the computer's: "Ordinateur" or one of its translations, with or
// without a level digit.
#pragma once

#include <span>
#include <string_view>

// The words that make a seat the computer's in every language the game speaks: "Ordinateur",
// "Computer" (English and German), "Computadora". A game saved or a room opened in one language
// plays the same on every machine, whichever language each one speaks.
std::span<const std::string_view> computerSeatWords();

// 1 (débutant), 2 (moyen) or 3 (fort) for a name that is one of those words in any mix of cases,
// alone (fort) or followed by one blank and the digit; 0 for every other name. A room judges its
// seats by this, so that machines speaking different languages agree on them.
int computerNameLevel(std::string_view name);
// The same for "Ordinateur" and `ownWord` alone (the word of the game's language; none when
// empty): a game at one machine seats the computer by the words of its own language.
int computerNameLevel(std::string_view name, std::string_view ownWord);
