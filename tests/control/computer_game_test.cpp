// Whole games with computer seats: the computer's answer and how it is shown, a reloaded seat,
// the menu during its turn, the take-back of a round, six computers to the victory line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/game.h"
#include "opening.h"
#include "platform/headless/headless.h"
#include "rules/move_generation.h"
#include "scenario.h"
#include "texts/language.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::menuClick;
using scenario::Picture;

// With a pace of 1000 the computer's show selects its piece 600 ms after the press that ended the
// person's move, and makes each hop 1000 ms after the one before.
const std::vector<std::string> SlowPace{"1000"};
// The hole command that ends a person's move takes 1030 ms: this brings the script between the
// computer's selection and its first hop.
const std::string DuringTheShow = "wait 200\n";
// Long enough for any chain of jumps.
const std::string AfterTheShow = "wait 20000\n";

struct Move {
    int from = 0;
    int to = 0;
};

// The one move that turns `before` into `after`: a piece of one branch leaves a hole for another.
std::optional<Move> onlyMove(const Board& before, const Board& after) {
    std::vector<int> changed;
    for (int h = 1; h <= HoleCount; ++h)
        if (before[h].occupant != after[h].occupant) changed.push_back(h);
    if (changed.size() != 2) return std::nullopt;
    const int a = changed[0], b = changed[1];
    if (after[a].occupant == EmptyHole && before[b].occupant == EmptyHole && before[a].occupant == after[b].occupant)
        return Move{a, b};
    if (after[b].occupant == EmptyHole && before[a].occupant == EmptyHole && before[b].occupant == after[a].occupant)
        return Move{b, a};
    return std::nullopt;
}

// `player` may make that whole turn on `before` (a step, a jump or a chain), by the rules' generator.
bool isTurnOf(const Board& before, const BranchOwners& owners, int player, Move move) {
    TurnGenerator generator(before);
    std::vector<TurnMove> turns(MaxPlayerTurns);
    const int count = generator.playerTurns(before, owners, static_cast<std::int16_t>(player), turns.data());
    const TurnMove wanted{static_cast<std::int16_t>(move.from), static_cast<std::int16_t>(move.to)};
    return std::find(turns.begin(), turns.begin() + count, wanted) != turns.begin() + count;
}

GameFile asFile(const Board& board) {
    GameFile file = GameFile::templateFile();
    for (int h = 1; h <= HoleCount; ++h) file.hole(h).occupant = board[h].occupant;
    return file;
}

// Every square shows its occupant and no ring is left anywhere.
void expectPictureOf(const Board& board) {
    const Picture p = scenario::capture();
    const GameFile file = asFile(board);
    for (int h = 1; h <= HoleCount; ++h) {
        EXPECT_EQ(scenario::squareColour(p, file, h), std::max<int>(board[h].occupant, 0)) << "hole " << h;
        EXPECT_NE(scenario::ringColour(p, file, h), 4) << "hole " << h;
    }
}

class ComputerGame : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Ordinateur 1");
    std::string aliceSteps = holeClick(o.stepFrom) + holeClick(o.stepTo);
    int secondTo = o.board.hole(o.secondOwn).links[opening::DownLeft];
    std::string aliceSecond = holeClick(o.secondOwn) + holeClick(secondTo);

    void SetUp() override { o.check(); }

    Board afterAliceStep() const {
        Board b = game.board;
        const GameFile f = [this] {
            GameFile t = o.board;
            t.movePiece(o.stepFrom, o.stepTo);
            return t;
        }();
        for (int h = 1; h <= HoleCount; ++h) b[h].occupant = static_cast<std::int16_t>(f.hole(h).occupant);
        return b;
    }
    static Board templateBoard() {
        Board b = game.board;
        const GameFile t = GameFile::templateFile();
        for (int h = 1; h <= HoleCount; ++h) b[h].occupant = static_cast<std::int16_t>(t.hole(h).occupant);
        return b;
    }
    static bool sameOccupants(const Board& a, const Board& b) {
        for (int h = 1; h <= HoleCount; ++h)
            if (a[h].occupant != b[h].occupant) return false;
        return true;
    }
};

TEST_F(ComputerGame, AnswersWithALegalTurnOfItsOwnShownAsClicks) {
    // Half-way through the show: its piece selected, with the ring, nothing moved yet.
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow, SlowPace), 0);
    const Board before = game.board;
    EXPECT_TRUE(sameOccupants(before, afterAliceStep()));
    EXPECT_EQ(game.currentPlayer, 2);
    ASSERT_EQ(game.turnState, PieceSelected);
    const int selected = game.pieceHole;
    ASSERT_TRUE(isHoleNumber(selected));
    EXPECT_EQ(game.branchOwners[before[selected].occupant], 2);
    EXPECT_EQ(scenario::ringColour(scenario::capture(), o.board, selected), 4);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Ordinateur 1"));

    // The show over: that piece has made one whole legal turn, and the person is to move.
    ASSERT_EQ(scenario::play(start + aliceSteps + AfterTheShow, SlowPace), 0);
    const std::optional<Move> move = onlyMove(before, game.board);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->from, selected);
    EXPECT_TRUE(isTurnOf(before, game.branchOwners, 2, *move));
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    expectPictureOf(game.board);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Alice"));
    EXPECT_EQ(headless::cursorLevel(), 0);
}

TEST_F(ComputerGame, AReloadedGameKeepsItsComputerSeat) {
    const std::string save = menuClick(2) + "type cpu.ind\nclick 265 347\n";
    ASSERT_EQ(scenario::play(start + aliceSteps + AfterTheShow + save), 0);
    EXPECT_NE(scenario::readFile("CPU.IND").find("\r\nOrdinateur 1\r\n"), std::string::npos);
    Board saved = game.board;

    ASSERT_EQ(scenario::play(scenario::loadGameNamed("CPU.IND") + aliceSecond + AfterTheShow), 0);
    movePiece(saved, static_cast<std::int16_t>(o.secondOwn), static_cast<std::int16_t>(secondTo));
    const std::optional<Move> move = onlyMove(saved, game.board);
    ASSERT_TRUE(move);
    EXPECT_TRUE(isTurnOf(saved, game.branchOwners, 2, *move));
    EXPECT_EQ(game.currentPlayer, 1);
}

TEST_F(ComputerGame, QuitAnswersAtOnceDuringTheComputersTurn) {
    EXPECT_EQ(scenario::play(start + aliceSteps + DuringTheShow + menuClick(6), SlowPace), 1);
    EXPECT_TRUE(sameOccupants(game.board, afterAliceStep()));
    EXPECT_FALSE(headless::surfaceOpen());
}

// Saved as at the start of the computer's turn; the computer then plays it.
TEST_F(ComputerGame, SavingDuringTheComputersTurnSavesItsStart) {
    const std::string save = menuClick(2) + "type mid.ind\nclick 265 347\n";
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow + save + AfterTheShow, SlowPace), 0);
    GameFile expected = o.board;
    expected.movePiece(o.stepFrom, o.stepTo);
    expected.currentPlayer = 2;
    expected.names = {"Alice", "Ordinateur 1"};
    expected.finished = {3, 4, 5, 6};
    EXPECT_EQ(scenario::readFile("MID.IND"), expected.text());
    const std::optional<Move> move = onlyMove(afterAliceStep(), game.board);
    ASSERT_TRUE(move);
    EXPECT_TRUE(isTurnOf(afterAliceStep(), game.branchOwners, 2, *move));
    EXPECT_EQ(game.currentPlayer, 1);
    expectPictureOf(game.board);
}

// The about box opens over the show, which goes on once it is closed.
TEST_F(ComputerGame, TheAboutBoxAnswersDuringTheComputersTurn) {
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow + menuClick(5), SlowPace), 0);
    EXPECT_EQ(game.turnState, PieceSelected);
    const Picture box = scenario::capture();
    EXPECT_TRUE(scenario::buttonPressed(box, 5));
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow + menuClick(5) + "click 315 347\n" + AfterTheShow,
                             SlowPace),
              0);
    const std::optional<Move> move = onlyMove(afterAliceStep(), game.board);
    ASSERT_TRUE(move);
    EXPECT_TRUE(isTurnOf(afterAliceStep(), game.branchOwners, 2, *move));
    EXPECT_EQ(game.currentPlayer, 1);
    expectPictureOf(game.board);
}

TEST_F(ComputerGame, ANewGameDuringTheComputersTurnReplacesIt) {
    const std::string people = scenario::newTwoPlayerGame("Chloe", "David");
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow + people + AfterTheShow, SlowPace), 0);
    EXPECT_TRUE(sameOccupants(game.board, templateBoard()));
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    expectPictureOf(templateBoard());
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Chloe"));
}

TEST_F(ComputerGame, UndoAtThePersonsTurnTakesBackTheWholeRound) {
    ASSERT_EQ(scenario::play(start + aliceSteps + AfterTheShow + aliceSecond + AfterTheShow), 0);
    const Board twoRounds = game.board;
    ASSERT_EQ(scenario::play(start + aliceSteps + AfterTheShow), 0);
    const Board oneRound = game.board;

    ASSERT_EQ(scenario::play(start + aliceSteps + AfterTheShow + aliceSecond + AfterTheShow + menuClick(4)), 0);
    EXPECT_TRUE(sameOccupants(game.board, oneRound));
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    expectPictureOf(oneRound);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Alice"));

    // Once more: back to the opening; a third time there is nothing left to take back.
    const std::string twoUndos =
        start + aliceSteps + AfterTheShow + aliceSecond + AfterTheShow + menuClick(4) + menuClick(4);
    ASSERT_EQ(scenario::play(twoUndos), 0);
    EXPECT_TRUE(sameOccupants(game.board, templateBoard()));
    ASSERT_EQ(scenario::play(twoUndos + menuClick(4)), 0);
    EXPECT_TRUE(sameOccupants(game.board, templateBoard()));
    EXPECT_EQ(game.currentPlayer, 1);
    expectPictureOf(templateBoard());

    // The person tries again, and the computer answers the new move.
    ASSERT_EQ(scenario::play(twoUndos + aliceSecond + AfterTheShow), 0);
    Board tried = templateBoard();
    movePiece(tried, static_cast<std::int16_t>(o.secondOwn), static_cast<std::int16_t>(secondTo));
    const std::optional<Move> move = onlyMove(tried, game.board);
    ASSERT_TRUE(move);
    EXPECT_TRUE(isTurnOf(tried, game.branchOwners, 2, *move));
    EXPECT_FALSE(sameOccupants(game.board, twoRounds));
}

TEST_F(ComputerGame, UndoAtTheComputersTurnGoesBackToThePersonsTurn) {
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow, SlowPace), 0);
    const int selected = game.pieceHole;
    ASSERT_EQ(scenario::play(start + aliceSteps + DuringTheShow + menuClick(4) + AfterTheShow, SlowPace), 0);
    EXPECT_TRUE(sameOccupants(game.board, templateBoard()));
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(scenario::ringColour(scenario::capture(), o.board, selected), 0);
    expectPictureOf(templateBoard());
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Alice"));
}

// The name in the game's language seats the computer: it answers the person's step with a turn of
// its own, and the person is to move again. "Ordinateur" does so in every language.
TEST_F(ComputerGame, ItsNameInTheGamesLanguagePlays) {
    const std::pair<Language, std::vector<std::string>> cases[] = {
        {Language::French, {"Ordinateur 2", "ORDINATEUR"}},
        {Language::English, {"Computer 1", "Ordinateur 2"}},
        {Language::German, {"COMPUTER", "ordinateur 1"}},
        {Language::Spanish, {"Computadora 1", "Ordinateur"}},
    };
    for (const auto& [language, names] : cases) {
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(languageCode(language)) + " " + name);
            setLanguage(language);
            const Board asked = afterAliceStep();
            ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Alice", name) + aliceSteps + AfterTheShow,
                                     {"--langue", std::string(languageCode(language))}),
                      0);
            setLanguage(Language::French);
            EXPECT_EQ(game.currentPlayer, 1);
            EXPECT_FALSE(sameOccupants(game.board, asked));
            EXPECT_TRUE(onlyMove(asked, game.board));
        }
    }
}

// Another language's word is a person's name at one machine, as it always was in French.
TEST_F(ComputerGame, AnotherLanguagesWordIsAPerson) {
    const std::pair<Language, std::string> cases[] = {
        {Language::French, "Computer"}, {Language::French, "Computadora 1"},
        {Language::English, "Computadora"}, {Language::Spanish, "Computer 2"}};
    for (const auto& [language, name] : cases) {
        SCOPED_TRACE(std::string(languageCode(language)) + " " + name);
        setLanguage(language);
        const std::string game2 = scenario::newTwoPlayerGame("Alice", name) + aliceSteps + AfterTheShow;
        ASSERT_EQ(scenario::play(game2, {"--langue", std::string(languageCode(language))}), 0);
        setLanguage(Language::French);
        EXPECT_EQ(game.currentPlayer, 2);
    }
}

// Only those words themselves seat the computer: these are people, and the take-back is today's.
TEST_F(ComputerGame, NamesLikeItAreOrdinaryPlayers) {
    for (const std::string name : {"Ordinateurs", "Ordi", "Ordinateur 4", "Computers", "Computador", "Rechner"}) {
        const std::string game2 = scenario::newTwoPlayerGame("Alice", name) + aliceSteps + AfterTheShow;
        ASSERT_EQ(scenario::play(game2), 0) << name;
        EXPECT_EQ(game.currentPlayer, 2) << name;
        EXPECT_TRUE(sameOccupants(game.board, afterAliceStep())) << name;
        ASSERT_EQ(scenario::play(game2 + menuClick(4)), 0) << name;
        EXPECT_EQ(game.currentPlayer, 1) << name;
        EXPECT_TRUE(sameOccupants(game.board, templateBoard())) << name;
    }
}

std::string sixComputers() {
    std::string script = "menu 1\nclick 405 205\n";
    for (int player = 1; player <= 6; ++player) script += "type Ordinateur 1\nkey down\n";
    return script + "click 315 347\nclick 315 347\n";
}

TEST(SixComputers, PlayToTheVictoryLineAndTheScreenWaitsForTheKeys) {
    scenario::GameFolder folder;
    ASSERT_EQ(scenario::play(sixComputers() + "wait 200000\n", {"1"}), 0);
    EXPECT_TRUE(game.gameOver);
    ASSERT_TRUE(PlayerNames::holds(game.winner));
    int stillPlaying = 0;
    for (int p = 1; p <= 6; ++p) stillPlaying += game.activeFlags[p];
    EXPECT_EQ(stillPlaying, 1);
    EXPECT_TRUE(scenario::victoryLineShows(scenario::capture(), "Ordinateur 1"));
}

TEST(SixComputers, ReplayTheSameGameFromTheSameScript) {
    scenario::GameFolder folder;
    const std::string script = sixComputers() + "wait 1500\n";
    ASSERT_EQ(scenario::play(script, {"5"}), 0);
    const Picture first = scenario::capture();
    const Board firstBoard = game.board;
    const GameFile opening = GameFile::templateFile();
    int moved = 0;
    for (int h = 1; h <= HoleCount; ++h) moved += firstBoard[h].occupant != opening.hole(h).occupant;
    EXPECT_GT(moved, 0);
    ASSERT_EQ(scenario::play(script, {"5"}), 0);
    EXPECT_EQ(scenario::capture().pixels, first.pixels);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(game.board[h].occupant, firstBoard[h].occupant) << h;
}

}  // namespace
