// The two dialogs of an online game: a question the players here answer, and a notice while waiting.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

// Lines of code page 437 text in the dialog, then OK and "Annuler"; true for OK.
bool questionBox(std::span<const std::string_view> lines);
bool questionBox(std::initializer_list<std::string_view> lines);
// Lines in the dialog without a button, left on the screen while the program waits.
void noticeBox(std::span<const std::string_view> lines);
void noticeBox(std::initializer_list<std::string_view> lines);
