// A strict reader of the template game file for the tests, independent of the game's loader.
#pragma once

#include <string>
#include <vector>

#include "rules/board.h"

struct TemplateFile {
    std::vector<std::string> lines;  // without their CR LF
    std::vector<std::string> problems;
    std::string header;
    int currentPlayer = 0;
    int playerCount = 0;
    std::vector<std::string> names;
    int turnState = 0;
    std::string finishedLine;
    int winner = -99;
    Board board{};
};

std::string readFileBytes(const std::string& path);

// Splits on CR LF and reads every field, noting each departure from the exact layout.
TemplateFile parseTemplate(const std::string& bytes);

std::string templatePath();

// The committed template's board; the test fails at once if the file cannot be read.
const Board& templateBoard();

// Hole at a screen position, 0 when there is none (found from the positions, not from the links).
int holeAt(const Board& board, int x, int y);
