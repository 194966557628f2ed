// The game record file: written and read back byte for byte, and refused with its line number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/game_record_file.h"
#include "texts/texts.h"
#include "rules/turn_order.h"

namespace {

// Two seats at the start of a game: each branch's pieces in its start zone, seat 1 to move.
GameRecordHeader twoSeats() {
    // Everything here is fixed, the date included, so the text made from this header is the same
    // on each run and the tests can count its lines and replace parts of it.
    GameRecordHeader header;
    header.date = "2026-12-27T15:40:12Z";
    header.names = {"Zoé", "Ordinateur 2"};
    // Level 0 is a seat without a computer, and no line is written for it. Seat 2 with level 2
    // becomes the line "ordinateur 2 2".
    header.levels = {0, 2};
    header.pace = 300;
    GameState game{};
    game.playerCount = 2;
    // Must come before the pieces are placed, since the loop below asks it which branches have an
    // owner.
    assignBranches(2, game.branchOwners, game.activeFlags);
    for (int branch = 1; branch <= BranchCount; ++branch)
        if (game.branchOwners[branch] != NoOwner)
            for (int hole = startZoneBase(branch) + 1; hole <= startZoneBase(branch) + ZoneSize; ++hole)
                game.board[hole].occupant = static_cast<std::int16_t>(branch);
    // The two are set together so that the position starts with seat 1 and has no earlier mover.
    game.currentPlayer = game.previousPlayer = 1;
    header.start = positionOf(game);
    return header;
}

// A hole that holds one of `seat`'s pieces at the start.
std::int16_t pieceOf(const GameRecordHeader& header, int seat) {
    // The header keeps the branch of each piece but not the owner of each branch, so the owners
    // are worked out again for two seats, as in twoSeats.
    GameState game{};
    assignBranches(2, game.branchOwners, game.activeFlags);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const std::int16_t branch = header.start.occupants[hole];
        // The empty hole is ruled out first, because its marker is not a branch and must not be
        // used as an index into the owners. The lowest-numbered match is returned.
        if (branch != EmptyHole && game.branchOwners[branch] == seat) return static_cast<std::int16_t>(hole);
    }
    return NoHole;
}

// Searches from the highest hole down and passes over the first `skip` empty ones. The count goes
// down only on empty holes, since the left side of the && is tested first: with skip 1, the first
// empty hole turns it to 0 and the second is returned.
std::int16_t emptyHole(const GameRecordHeader& header, int skip = 0) {
    for (int hole = HoleCount; hole >= 1; --hole)
        if (header.start.occupants[hole] == EmptyHole && skip-- == 0) return static_cast<std::int16_t>(hole);
    return NoHole;
}

// The writer's own text is the base for the bad records, so the tests that replace parts of it
// depend on its exact wording and line order.
std::string headerText() { return gameRecordHeaderText(twoSeats()); }

// Writes one turn as the record holds it: turn(3, 1, {5, 9}) gives "tour 3 1 5 9", and an empty
// path gives "passe" in place of the holes. Nothing is checked, so it can also build turns that
// must be refused.
std::string turn(int number, int seat, std::initializer_list<int> path) {
    std::string line = "tour " + std::to_string(number) + " " + std::to_string(seat);
    if (path.size() == 0) return line + " passe\n";
    for (const int hole : path) line += " " + std::to_string(hole);
    return line + "\n";
}

TEST(GameRecordFile, ReadsBackByteForByte) {
    const GameRecordHeader header = twoSeats();
    const std::int16_t a = pieceOf(header, 1), b = pieceOf(header, 2), free1 = emptyHole(header),
                      free2 = emptyHole(header, 1);
    // Turn 2 appears twice because "reprise 1" goes back to the position after turn 1, so seat 2
    // plays its turn again. Hole a is free by then, having been left in turn 1, which is why b may
    // land there.
    const std::string text = headerText() + turn(1, 1, {a, free1, free2}) + turn(2, 2, {}) + "reprise 1\n" +
                             turn(2, 2, {b, a}) + turn(3, 1, {free2, free1}) + "abandon 1\n" + "resultat 0\n";
    const GameRecordReading reading = readGameRecord(text);
    // The reason is looked at only when there is one. The leading :: is needed because the local
    // string `text` hides the function of that name.
    ASSERT_TRUE(reading.record) << reading.line << ": " << (reading.why ? ::text(*reading.why, Language::English) : "");
    EXPECT_EQ(gameRecordText(*reading.record), text);
    EXPECT_EQ(reading.record->header, header);
    // Four turns, one take-back and one resignation. The result line is not an entry; it goes into
    // the winner.
    ASSERT_EQ(reading.record->entries.size(), 6u);
    EXPECT_EQ(reading.record->entries[0].path, (std::vector<std::int16_t>{a, free1, free2}));
    EXPECT_EQ(reading.record->entries[2].kind, GameRecordEntry::Kind::TakeBack);
    // The winner is present and is 0, which is not the same as no winner at all: seat 1's
    // resignation does not make seat 2 the winner.
    EXPECT_EQ(reading.record->winner, 0);
}

TEST(GameRecordFile, TheHeaderSaysWhoPlaysAndFromWhere) {
    const std::string text = headerText();
    EXPECT_EQ(text.substr(0, text.find("trous")),
              "trizelle-releve 1\ndate 2026-12-27T15:40:12Z\njoueur 1 Zoé\njoueur 2 Ordinateur 2\nordinateur 2 2\n"
              "regles\ncadence 300\ntrait 1\nen-course 1 2\npremier 0\n");
    // A header with nothing after it is already a complete record, that of a game not yet played
    // on.
    const GameRecordReading reading = readGameRecord(text);
    ASSERT_TRUE(reading.record);
    EXPECT_TRUE(reading.record->entries.empty());
    EXPECT_FALSE(reading.record->winner);
}

TEST(GameRecordFile, TheLineOfPlayGoesThroughEveryStandingTurn) {
    const GameRecordHeader header = twoSeats();
    const int a = pieceOf(header, 1), b = pieceOf(header, 2), free1 = emptyHole(header);
    const GameRecordReading reading =
        readGameRecord(headerText() + turn(1, 1, {a, free1}) + turn(2, 2, {}) + "reprise 1\n" + turn(2, 2, {b, a}));
    ASSERT_TRUE(reading.record) << (reading.why ? ::text(*reading.why, Language::English) : "");
    // The pass of turn 2 is taken back and played again as a move, so three positions remain: the
    // start, after turn 1, and after the second turn 2.
    const std::vector<GamePosition> line = recordedLine(*reading.record);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].occupants, header.start.occupants);
    EXPECT_EQ(line[1].occupants[free1], header.start.occupants[a]);
    EXPECT_EQ(line[1].currentPlayer, 2);
    // Seat 2's piece now stands where seat 1's stood, which could not be so if the pass that was
    // taken back still counted.
    EXPECT_EQ(line[2].occupants[a], header.start.occupants[b]);
    EXPECT_EQ(line[2].currentPlayer, 1);
}

// A text that must be refused, with the line, counted from 1, and the reason the reader must give.
// The first field only names the case in a failure message.
struct Refused {
    const char* what;
    std::string text;
    std::size_t line;
    Text why;
};

TEST(GameRecordFile, RefusesABadRecordWithItsLineAndWhy) {
    const std::string h = headerText();
    const GameRecordHeader header = twoSeats();
    const int a = pieceOf(header, 1), b = pieceOf(header, 2), free1 = emptyHole(header);
    const std::size_t t = 12;  // the first line after the header
    // Works on a copy of the good header and changes the first place where `from` occurs. It must
    // occur there: otherwise find gives npos and replace throws.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = h;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The six added are the length of "trous ", so this is the position of the character for hole
    // 1.
    const std::size_t holes = h.find("trous ") + 6;
    // Swaps that one character for `to`: an empty text leaves the line one hole short, and "7"
    // puts in a piece of a branch beyond the sixth.
    auto firstHole = [&](std::string_view to) { return std::string(h).replace(holes, 1, to); };
    using enum Text;
    const Refused cases[] = {
        {"empty", "", 1, RecordEndsInHeader},
        {"larger than a record", std::string(GameRecordMaxBytes + 1, '\n'), 1, RecordTooLarge},
        {"another file", "TRIZELLE\n", 1, RecordNotARecord},
        {"a later version", replaced("releve 1", "releve 2"), 1, RecordOtherVersion},
        {"a date without its zone", replaced("15:40:12Z", "15:40:12"), 2, RecordBadDate},
        {"a thirteenth month", replaced("2026-12", "2026-13"), 2, RecordBadDate},
        {"seats out of order", replaced("joueur 2", "joueur 3"), 4, RecordSeatNumbers},
        {"one seat", replaced("joueur 2 Ordinateur 2\nordinateur 2 2\n", ""), 4, RecordSeatCount},
        {"seven seats", replaced("ordinateur 2 2\n", "joueur 3 C\njoueur 4 D\njoueur 5 E\njoueur 6 F\njoueur 7 G\n"), 9,
         RecordTooManySeats},
        {"a name too long", replaced("Zoé", "abcdefghijklmnopqrstu"), 3, RecordBadName},
        {"a name with a tab", replaced("Zoé", "Zo\té"), 3, RecordBadName},
        {"a computer without its level", replaced("ordinateur 2 2", "ordinateur 2"), 5, RecordBadComputer},
        {"a computer of no seat", replaced("ordinateur 2 2", "ordinateur 3 2"), 5, RecordComputerSeat},
        {"a fourth level", replaced("ordinateur 2 2", "ordinateur 2 4"), 5, RecordComputerLevel},
        {"no rules line", replaced("regles\n", ""), 6, RecordNoRules},
        {"rules of two words", replaced("regles\n", "regles a b\n"), 6, RecordRulesBlank},
        {"unknown rules", replaced("regles\n", "regles sauts-courts\n"), 6, RecordUnknownRules},
        {"a pace of zero", replaced("cadence 300", "cadence 0"), 7, RecordBadPace},
        {"a pace with a leading zero", replaced("cadence 300", "cadence 0300"), 7, RecordBadPace},
        {"nobody to move", replaced("trait 1", "trait 3"), 8, RecordNoFirstMover},
        {"no race line", replaced("en-course 1 2", "course 1 2"), 9, RecordNoRace},
        {"the race out of order", replaced("en-course 1 2", "en-course 2 1"), 9, RecordRaceOrder},
        {"a first seat not of the game", replaced("premier 0", "premier 3"), 10, RecordNoFirstFinisher},
        {"a hole short", firstHole(""), 11, RecordBadHoles},
        {"a stray piece", firstHole("7"), 11, RecordBadHole},
        {"cut within the header", h.substr(0, h.find("premier")), 10, RecordEndsInHeader},
        {"no last line feed", h + "tour 1 1 " + std::to_string(a) + " " + std::to_string(free1), t, RecordNoLastLineFeed},
        {"a carriage return", h + "tour 1 1 passe\r\n", t, RecordCarriageReturn},
        {"a turn without its holes", h + "tour 1 1\n", t, RecordBadTurn},
        {"a turn numbered 0", h + "tour 0 1 passe\n", t, RecordTurnNumbers},
        {"out of turn", h + turn(1, 2, {b, free1}), t, RecordNotSeatsTurn},
        {"numbered out of order", h + turn(2, 1, {}), t, RecordTurnOrder},
        {"from an empty hole", h + turn(1, 1, {free1, a}), t, RecordNoPiece},
        {"from another seat's piece", h + turn(1, 1, {b, free1}), t, RecordNoPiece},
        {"onto a piece", h + turn(1, 1, {a, b}), t, RecordLandsOnPiece},
        {"without a landing", h + turn(1, 1, {a}), t, RecordNoLanding},
        {"landing where it stands", h + turn(1, 1, {a, free1, free1}), t, RecordLandsInPlace},
        {"a hole 122", h + turn(1, 1, {a, 122}), t, RecordPathHoles},
        {"two blanks", h + "tour 1 1  passe\n", t, RecordPathHoles},
        {"a take-back of no number", h + "reprise\n", t, RecordBadTakeBack},
        {"a take-back of nothing", h + turn(1, 1, {}) + "reprise 1\n", t + 1, RecordTakeBackAhead},
        {"a resignation of no seat", h + "abandon 3\n", t, RecordBadResignation},
        {"a resignation out of the race", replaced("en-course 1 2", "en-course 1") + "abandon 2\n", t, RecordResignOutOfRace},
        {"a resignation after the end", h + "abandon 1\nabandon 2\n", t + 1, RecordResignAfterEnd},
        {"a result of no seat", h + "resultat\n", t, RecordBadResult},
        {"a result too early", h + "resultat 0\n", t, RecordEarlyResult},
        {"a wrong winner", h + "abandon 1\nresultat 2\n", t + 1, RecordWrongWinner},
        {"a turn after the end", h + "abandon 1\n" + turn(1, 2, {}), t + 1, RecordTurnAfterEnd},
        {"a line after the result", h + "abandon 1\nresultat 0\nresultat 0\n", t + 2, RecordAfterResult},
        {"an unknown line", h + "commentaire\n", t, RecordUnknownLine},
    };
    // Collects the reasons met, so the loop at the end can ask for each value from RecordTooLarge
    // to RecordResignOutOfRace. A reason added between those two needs a case in the table, and
    // one added outside them is not looked for.
    std::set<Text> told;
    for (const Refused& refused : cases) {
        const GameRecordReading reading = readGameRecord(refused.text);
        EXPECT_FALSE(reading.record) << refused.what;
        EXPECT_EQ(reading.line, refused.line) << refused.what;
        // Asserted because the next lines read the reason; a refusal without one ends the test
        // here.
        ASSERT_TRUE(reading.why) << refused.what;
        EXPECT_EQ(*reading.why, refused.why) << refused.what << ": " << text(*reading.why, Language::English);
        told.insert(*reading.why);
    }
    // Every reason the reader gives, some record above is refused for.
    for (int id = static_cast<int>(RecordTooLarge); id <= static_cast<int>(RecordResignOutOfRace); ++id)
        EXPECT_TRUE(told.contains(Text(id))) << text(Text(id), Language::English);
}

// A refusal is said in the language asked, after the file and the line, as an options file's are.
TEST(GameRecordFile, TheReasonIsInEachLanguage) {
    const GameRecordReading reading = readGameRecord(headerText() + "commentaire\n");
    ASSERT_TRUE(reading.why);
    EXPECT_EQ(text(*reading.why, Language::French),
              "une ligne qui n'est ni un tour, ni une reprise, ni un abandon, ni le résultat");
    EXPECT_EQ(text(*reading.why, Language::English),
              "a line that is neither a turn, a take-back, a resignation nor the result");
    // A set keeps equal texts once, so its size reaches 4 only if all the languages word this
    // reason differently. A translation left as a copy of another would make it smaller.
    std::set<std::string_view> said;
    for (const Language language : Languages) said.insert(text(*reading.why, language));
    EXPECT_EQ(said.size(), 4u);
}

}  // namespace
