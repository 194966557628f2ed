// Plays arbitrary bytes as a game file on the headless machine and judges how the game ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Writes the bytes as FUZZ.IND in the current directory (which holds the template), then loads
// them as a saved game, loads them as the template through the player setup dialog, starts a new
// game from them as the template with "Nouvelle partie", saves it under a name typed from them
// and loads it back; when they load as a saved game, plays a few clicks, a take-back, a save and
// a load on them, and wins a game with their names. Answers an empty text when every run ended
// with a status the game may end with and every saved file loads back and saves again byte for
// byte, else what went wrong.
std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size);

// Which of those paths a run took, for the tests that make sure the fuzzer reaches them.
struct FuzzedPaths {
    bool newGameSaved = false;     // the new game from the bytes was saved under the typed name
    bool playedGameSaved = false;  // the loaded game was played and saved
    bool victoryShown = false;     // the game with the bytes' names was won
};
std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size, FuzzedPaths& taken);

}  // namespace reliability
