// Writes a game to a file in the CR LF text format that the loader reads back.
#include <string>

#include "files/file_replacement.h"
#include "files/game_file.h"
#include "files/game_file_header.h"
#include "platform/machine.h"

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = '\x1a';

void addLine(std::string& text, std::string_view line) {
    text += line;
    text += LineEnd;
}

void addNumber(std::string& text, int value) { text += std::to_string(value); }

}  // namespace

// Works on a copy, so the game's own name keeps its characters; one space stands for each replaced
// character and the length stays the same.
std::string savedName(const PlayerName& name) {
    // A CR would end the name early and a Ctrl-Z would end the whole file on loading.
    std::string written = name.str();
    for (char& c : written)
        if (c == CarriageReturn || c == CtrlZ) c = ' ';
    return written;
}

// The order of the lines is the format. The player count is written before the names because the
// number of name lines depends on it.
std::string gameFileText(const StoredGame& game) {
    std::string text;
    addLine(text, headerLine(game.rules));
    addLine(text, std::to_string(game.currentPlayer));
    addLine(text, std::to_string(game.playerCount));
    // Names stop at the last index PlayerNames holds, even when the count written above is larger.
    for (int player = 1; player <= game.playerCount && PlayerNames::holds(player); ++player)
        addLine(text, savedName(game.playerNames[player]));
    addLine(text, std::to_string(game.turnState));

    int finished = 0;
    for (std::uint8_t flag : game.activeFlags) finished += flag == 0;
    addNumber(text, finished);
    text += ' ';
    // The numbers of the seats whose flag is zero follow their count on the same line: with only 2
    // and 3 at zero it reads "2 2 3 ", ending in a space.
    for (int player = 1; player <= MaxPlayers; ++player) {
        if (game.activeFlags[player] != 0) continue;
        addNumber(text, player);
        text += ' ';
    }
    text += LineEnd;

    addLine(text, std::to_string(game.winner));
    for (const Hole& hole : game.board) {
        for (int value : {hole.x, hole.y, hole.upRight, hole.upLeft, hole.right, hole.left, hole.downRight,
                          hole.downLeft}) {
            addNumber(text, value);
            text += ' ';
        }
        // The occupant is the ninth and last number of a hole's line, with no space after it.
        addNumber(text, hole.occupant);
        text += LineEnd;
    }
    return text;
}

void saveGame(const StoredGame& game, const FileName& fileName) {
    // The whole text is built before the file is touched, and storage is committed only after the
    // replacement.
    replaceFileContents(fileName, gameFileText(game));
    platform::commitStorage();
}
