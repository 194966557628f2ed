// The scripts a fuzzed game file is played with: the player setup typed from the bytes, a new game
// from them as the template, clicks on the board the loader read, and a victory.
#include "fuzzed_games.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "fuzz_support.h"
#include "rules/move_rule.h"

namespace reliability {
namespace {

constexpr std::size_t TypedNameBytes = 6;
constexpr std::size_t TypedFileNameBytes = 12;

// Clamped at both ends, since subspan past the end is undefined: of 8 bytes, part(bytes, 6, 6)
// gives the last 2 and part(bytes, 12, 12) gives none. Short inputs therefore type shorter names
// or nothing.
std::span<const std::uint8_t> part(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t count) {
    if (from >= bytes.size()) return {};
    return bytes.subspan(from, std::min(count, bytes.size() - from));
}

void setup(std::ostringstream& s, std::span<const std::uint8_t> bytes) {
    // The length of the input picks the button, not its content: 10 bytes give 10 % 4 = 2, a press
    // at x = 225 + 120 = 345.
    const std::size_t countButton = bytes.size() % 4;
    press(s, {225 + 60 * static_cast<int>(countButton), 205}, 1);
    typeBytes(s, part(bytes, 0, TypedNameBytes));
    s << "key down\n";
    typeBytes(s, part(bytes, TypedNameBytes, TypedNameBytes));
    s << "wait 20\n";
    press(s, {315, 347}, 1);
    press(s, {315, 347}, 1);
}

// The occupant comes from a fuzzed file, so its range is checked before it indexes branchOwners.
// When the current player has no piece the answer is hole 1, which keeps the result a valid index
// for playScript.
int firstPieceOf(const GameState& g) {
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int occupant = g.board[hole].occupant;
        if (occupant >= 1 && occupant <= BranchCount && g.branchOwners[occupant] == g.currentPlayer) return hole;
    }
    return 1;
}

// A zone is the holes from base + 1 to base + ZoneSize; the base itself lies outside.
bool inTarget(int hole, int branch) { return hole > TargetZoneBase[branch] && hole <= TargetZoneBase[branch] + ZoneSize; }

// The step of the current player's one piece outside its target zone into the zone's empty hole.
std::pair<int, int> finishingStep(const GameState& g) {
    // Pieces already home are skipped, and a step counts only if checkMove accepts it from this
    // position. So the position must be one legal step from its end.
    for (int from = 1; from <= HoleCount; ++from) {
        const int branch = g.board[from].occupant;
        if (branch < 1 || g.branchOwners[branch] != g.currentPlayer || inTarget(from, branch)) continue;
        for (int to = TargetZoneBase[branch] + 1; to <= TargetZoneBase[branch] + ZoneSize; ++to) {
            const auto f = static_cast<std::int16_t>(from), t = static_cast<std::int16_t>(to);
            if (g.board[to].occupant == EmptyHole && checkMove(g.board, f, t, PieceSelected)) return {from, to};
        }
    }
    // With no such step both clicks of victoryScript fall on hole 1.
    return {1, 1};
}

}  // namespace

std::string setupScript(std::span<const std::uint8_t> bytes) {
    std::ostringstream s;
    setup(s, bytes);
    return s.str();
}

// The bytes are shared out by position: 0 to 5 and 6 to 11 are the player names, 12 to 23 the file
// name. The same keys are typed for saving and for loading, so both dialogs arrive at one name.
NamedScript newGameScript(std::span<const std::uint8_t> bytes, const Board& geometry) {
    std::ostringstream s;
    NamedScript run;
    press(s, menuButtonPoint(1), 1);
    setup(s, bytes);
    const std::string keys = fileNameKeys(part(bytes, 2 * TypedNameBytes, TypedFileNameBytes));
    run.fileName = dialogName(keys);
    const std::span<const std::uint8_t> typed(reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size());
    press(s, menuButtonPoint(2), 1);
    typeBytes(s, typed);
    confirmName(s);
    press(s, menuButtonPoint(3), 1);
    typeBytes(s, typed);
    confirmName(s);
    // Holes are taken from the end of the bytes and buttons from their start. The remainder keeps
    // the hole within 1 to HoleCount, and the low bit gives button 1 or 2: a byte of 7 presses
    // button 2.
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        press(s, holePoint(geometry, 1 + bytes[bytes.size() - 1 - i] % HoleCount), 1 + (bytes[i] & 1));
    press(s, menuButtonPoint(6), 1);
    run.script = s.str();
    return run;
}

std::string playScript(const GameState& loaded) {
    std::ostringstream s;
    press(s, menuButtonPoint(3), 1);
    s << "type " << FuzzedFileName << "\n";
    confirmName(s);
    press(s, menuButtonPoint(2), 1);
    s << "type OUT.IND\n";
    confirmName(s);
    press(s, menuButtonPoint(3), 1);
    s << "type OUT.IND\n";
    confirmName(s);
    const int piece = firstPieceOf(loaded);
    const Hole& h = loaded.board[piece];
    const int links[] = {h.upRight, h.upLeft, h.right, h.left, h.downRight, h.downLeft};
    press(s, holePoint(loaded.board, piece), 1);
    for (int link : links) {
        // A link read from a fuzzed file may be no hole at all; it is tested before it indexes the
        // board, and so is the link of the neighbour further on.
        if (!isHoleNumber(link)) continue;
        press(s, holePoint(loaded.board, link), 2);
        const Hole& next = loaded.board[link];
        if (isHoleNumber(next.upRight)) press(s, holePoint(loaded.board, next.upRight), 2);
        press(s, holePoint(loaded.board, link), 1);
    }
    press(s, holePoint(loaded.board, piece), 1);
    press(s, menuButtonPoint(4), 1);
    press(s, holePoint(loaded.board, piece), 1);
    press(s, menuButtonPoint(4), 1);
    press(s, menuButtonPoint(6), 1);
    return s.str();
}

std::string victoryScript(const GameState& ending, const std::string& fileName, std::span<const std::uint8_t> bytes) {
    std::ostringstream s;
    press(s, menuButtonPoint(3), 1);
    s << "type " << fileName << "\n";
    confirmName(s);
    const auto [from, to] = finishingStep(ending);
    press(s, holePoint(ending.board, from), 1);
    press(s, holePoint(ending.board, to), 1);
    s << "wait 20\n";
    // At most four bytes are typed, none for an empty input; the two spaces after them are sent in
    // every case.
    typeBytes(s, part(bytes, 0, 4));
    s << "wait 20\nkey 32\nwait 20\nkey 32\nwait 20\n";
    press(s, menuButtonPoint(6), 1);
    return s.str();
}

}  // namespace reliability
