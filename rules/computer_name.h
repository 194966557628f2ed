// The names that make a seat the computer's: "Ordinateur", with or without a level digit.
#pragma once

#include <string_view>

// 1 (débutant), 2 (moyen) or 3 (fort) for a name that is "Ordinateur" in any mix of cases, alone
// (fort) or followed by one blank and the digit; 0 for every other name.
int computerNameLevel(std::string_view name);
// The same for "Ordinateur" and for `otherWord`, the word of the game's language (ASCII letters).
int computerNameLevel(std::string_view name, std::string_view otherWord);
