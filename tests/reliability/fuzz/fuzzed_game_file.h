// Plays arbitrary bytes as a game file on the headless machine and judges how the game ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reliability {

// Which whole games a run plays: every one (the tests), or, for the fuzzer, one of them chosen by
// a hash of the bytes, so that the same bytes always take the same and a run costs a third.
enum class WholeGames { All, OneByTheBytes };

// Writes the bytes as FUZZ.IND in the current directory (which holds the template), then loads
// them as a saved game and as the template through the player setup dialog. Then the whole games:
// a new game from them as the template with "Nouvelle partie", saved under a name typed from them
// and loaded back; and, when they load as a saved game, a few clicks, a take-back, a save and a
// load on them, and a won game with their names. Answers an empty text when every run ended with
// a status the game may end with and every saved file loads back and saves again byte for byte,
// else what went wrong.
std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size, WholeGames games = WholeGames::All);

// Which of those paths a run took, for the tests that make sure the fuzzer reaches them.
struct FuzzedPaths {
    bool newGameSaved = false;     // the new game from the bytes was saved under the typed name
    bool playedGameSaved = false;  // the loaded game was played and saved
    bool victoryShown = false;     // the game with the bytes' names was won
};
std::string playFuzzedGameFile(const std::uint8_t* data, std::size_t size, FuzzedPaths& taken,
                               WholeGames games = WholeGames::All);

}  // namespace reliability
