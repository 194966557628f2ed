// Reference pictures and files from trizelle-headless, played with the same actions as the real game.
#pragma once

#include <filesystem>
#include <string>

#include "picture.h"

namespace desktop_test {

// Runs trizelle-headless in `folder` (given a copy of the template) on `script`; its exit status.
int runHeadless(const std::filesystem::path& folder, const std::string& script);

// The main menu, the about box over it and the menu again after its OK, as the headless game
// draws them; then the game is left with Quitter.
struct AboutBoxShots {
    int status = -1;  // the headless game's exit status
    Picture menu;
    Picture about;
    Picture closed;
};
AboutBoxShots aboutBoxShots(const std::filesystem::path& folder);

// Puts a copy of the template game file in `folder`.
void copyTemplate(const std::filesystem::path& folder);

}  // namespace desktop_test
