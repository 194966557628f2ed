// The template game file as the tests read it on their own, strictly.
#include "tests/support/template_file.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace testsupport {

namespace {

// The canonical writing of an integer: no blanks, no plus sign, no leading zeros.
bool readCanonicalInt(const std::string& text, int& value) {
    // Seven characters hold -32768 and cannot overflow an int. Writing the number back catches
    // what stoi tolerates: "007" and "-0" come back different. value may be set even when the
    // answer is false.
    if (text.empty() || text.size() > 7) return false;
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && std::to_string(value) == text;
    } catch (const std::exception&) {
        return false;
    }
}

// Two blanks in a row yield an empty part, and an empty line yields one, so stray blanks change
// the count.
std::vector<std::string> splitOnBlanks(const std::string& line) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : line) {
        if (c == ' ') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

}  // namespace

// Splits the bytes into lines, then takes the fields in order. Faults are collected in problems
// and parsing goes on, so one run can report several.
TemplateFile parseTemplate(const std::string& bytes) {
    TemplateFile file;
    auto problem = [&](const std::string& what) { file.problems.push_back(what); };

    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            problem("last line has no CR LF");
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        // The closing CR LF is already cut off, so any CR or LF still here is a stray.
        if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos)
            problem("bare CR or LF in line " + std::to_string(file.lines.size() + 1));
        file.lines.push_back(line);
        start = end + 2;
    }

    std::size_t next = 0;
    auto takeLine = [&]() -> std::string {
        if (next >= file.lines.size()) {
            problem("file ends early");
            // next moves past the end too; each further missing line is reported, and the check
            // for surplus lines stays quiet.
            ++next;
            return {};
        }
        return file.lines[next++];
    };
    auto takeInt = [&](const char* what) {
        int value = 0;
        if (!readCanonicalInt(takeLine(), value)) problem(std::string("bad ") + what);
        return value;
    };

    file.header = takeLine();
    file.currentPlayer = takeInt("current player");
    file.playerCount = takeInt("player count");
    // The limit keeps a wrong count from swallowing the lines that follow as names.
    for (int i = 0; i < file.playerCount && i < MaxPlayers; ++i) file.names.push_back(takeLine());
    file.turnState = takeInt("turn state");
    file.finishedLine = takeLine();
    const std::vector<std::string> listed = splitOnBlanks(file.finishedLine);
    // The first part is not read as a player; the whole line remains in finishedLine.
    for (std::size_t i = 1; i < listed.size(); ++i)
        if (int player = 0; readCanonicalInt(listed[i], player)) file.finished.push_back(player);
    file.winner = takeInt("winner");
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const std::vector<std::string> parts = splitOnBlanks(takeLine());
        int values[9] = {};
        if (parts.size() != 9) {
            problem("hole line " + std::to_string(hole) + " does not hold nine values");
            // The line is already taken, so the following holes stay matched to their own lines.
            continue;
        }
        // The range is that of int16_t, so values that pass survive the casts below unchanged.
        for (int i = 0; i < 9; ++i)
            if (!readCanonicalInt(parts[static_cast<std::size_t>(i)], values[i]) || values[i] < -32768 ||
                values[i] > 32767)
                problem("bad value in hole line " + std::to_string(hole));
        Hole& h = file.board[hole];
        h.x = static_cast<std::int16_t>(values[0]);
        h.y = static_cast<std::int16_t>(values[1]);
        h.upRight = static_cast<std::int16_t>(values[2]);
        h.upLeft = static_cast<std::int16_t>(values[3]);
        h.right = static_cast<std::int16_t>(values[4]);
        h.left = static_cast<std::int16_t>(values[5]);
        h.downRight = static_cast<std::int16_t>(values[6]);
        h.downLeft = static_cast<std::int16_t>(values[7]);
        h.occupant = static_cast<std::int16_t>(values[8]);
    }
    if (next < file.lines.size()) problem("lines after the last hole");
    return file;
}

std::string templatePath() { return std::string(TRIZELLE_SOURCE_DIR) + "/data/trizel2.ind"; }

// Parsed once, on the first call, and shared for the rest of the run. The failure check stands
// outside that initialisation, so each test using a bad template fails.
const TemplateFile& shippedTemplate() {
    static const TemplateFile file = parseTemplate(readFile(templatePath()));
    if (!file.problems.empty() || file.lines.empty())
        ADD_FAILURE() << "the template cannot be read: " << templatePath();
    return file;
}

const Board& templateBoard() { return shippedTemplate().board; }

// Holes count from 1, which leaves 0 free to mean none.
int holeAtCorner(const Board& board, int x, int y) {
    for (int hole = 1; hole <= HoleCount; ++hole)
        if (board[hole].x == x && board[hole].y == y) return hole;
    return 0;
}

Step firstPlayersStep(const Board& board) {
    for (int from = 1; from <= HoleCount; ++from) {
        const Hole& hole = board[from];
        if (hole.occupant < 1 || hole.occupant > 3) continue;
        // isHoleNumber comes first because a neighbour field may hold no hole and must not index
        // the board. The lowest hole and this order of directions decide which step is found.
        for (const int to : {hole.upRight, hole.upLeft, hole.right, hole.left, hole.downRight, hole.downLeft})
            if (isHoleNumber(to) && board[to].occupant == EmptyHole) return {from, to};
    }
    return {};
}

Board emptyBoard() {
    // A copy, so the shared template keeps its pieces while positions and neighbours carry over.
    Board board = templateBoard();
    for (Hole& h : board) h.occupant = EmptyHole;
    return board;
}

}  // namespace testsupport
