// The template game file as the tests read it on their own: strictly, independent of the game's
// loader, for every suite that needs the shipped board.
#pragma once

#include <string>
#include <vector>

#include "rules/board.h"

namespace testsupport {

struct TemplateFile {
    std::vector<std::string> lines;  // without their CR LF
    std::vector<std::string> problems;
    std::string header;
    int currentPlayer = 0;
    int playerCount = 0;
    std::vector<std::string> names;
    int turnState = 0;
    std::string finishedLine;
    std::vector<int> finished;  // the players listed after the count
    int winner = -99;
    Board board{};
};

// Splits on CR LF and reads every field, noting each departure from the exact layout.
TemplateFile parseTemplate(const std::string& bytes);

std::string templatePath();

// The committed template, read once; the test fails at once if the file cannot be read.
const TemplateFile& shippedTemplate();
const Board& templateBoard();
// The shipped board with every hole empty.
Board emptyBoard();

// The hole whose square's top-left corner is (x, y), 0 when there is none (found from the
// positions, not from the links).
int holeAtCorner(const Board& board, int x, int y);

// A step the first player of a two-player game (branches 1, 2 and 3) can make on `board`: the
// first hole holding such a piece with an empty neighbour, and that neighbour; from is 0 when none.
struct Step {
    int from = 0;
    int to = 0;
};
Step firstPlayersStep(const Board& board);

}  // namespace testsupport
