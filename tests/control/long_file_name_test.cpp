// A file name longer than the file-name dialog's frame holds, typed at the main menu and in a
// game, to load and to save: its echo stays in the frame, so closing the dialog leaves the board
// and the rest of the picture as they were, and the name is still taken whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/game.h"
#include "opening.h"
#include "scenario.h"

namespace {

using scenario::menuClick;
using scenario::Picture;

const std::string Ok = "click 265 347\n";
const std::string Cancel = "click 365 347\n";
const std::string Settle = "wait 400\n";
// 63 characters: typed from (200,200), it would have run past x 639.
const std::string LongName = "la-partie-du-dimanche-apres-midi-chez-les-voisins-d-en-face.ind";
const std::string LongNameUpper = "LA-PARTIE-DU-DIMANCHE-APRES-MIDI-CHEZ-LES-VOISINS-D-EN-FACE.IND";

std::string erasing(std::size_t keys) {
    std::string script;
    for (std::size_t i = 0; i < keys; ++i) script += "key bksp\n";
    return script;
}

// Where the dialog was opened from, and with which button of the menu.
struct Opened {
    const char* what;
    bool inGame;
    int button;  // 2 "Sauvegarder", 3 "Charger"
    // What is typed and clicked in the dialog before "Annuler".
    std::string typing;
};

class LongFileName : public ::testing::TestWithParam<Opened> {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string before() const {
        return GetParam().inGame ? scenario::newTwoPlayerGame("Alice", "Bob") + scenario::holeClick(o.stepFrom) +
                                       scenario::holeClick(o.stepTo)
                                 : "";
    }
};

// Beyond the frame lies the board (or the black screen of the main menu), which the dialog's
// callers do not put back.
TEST_P(LongFileName, LeavesNothingOutsideTheFrame) {
    ASSERT_GE(LongName.size(), 56u);
    EXPECT_EQ(scenario::play(before() + Settle), 0);
    const Picture untouched = scenario::capture();

    EXPECT_EQ(scenario::play(before() + menuClick(GetParam().button) + GetParam().typing + Settle), 0);
    const Picture open = scenario::capture();
    EXPECT_EQ(open.at(300, 250), 3) << "the dialog is open";
    EXPECT_TRUE(open.sameIn(untouched, 451, 0, 639, 479)) << "the echo runs past the frame";

    EXPECT_EQ(scenario::play(before() + menuClick(GetParam().button) + GetParam().typing + Cancel + Settle), 0);
    EXPECT_TRUE(game.dialogCancelled);
    EXPECT_TRUE(scenario::capture().sameIn(untouched, 0, 0, 639, 479)) << "the echo stays on the picture";
}

// In load mode a missing name is refused and its echo wiped before the next name is typed.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, LongFileName,
    ::testing::Values(Opened{"load_at_the_main_menu", false, 3, "type " + LongName + "\n"},
                      Opened{"load_at_the_main_menu_refused_then_short", false, 3,
                             "type " + LongName + "\n" + Ok + "type court.ind\n"},
                      Opened{"load_in_a_game", true, 3, "type " + LongName + "\n"},
                      Opened{"load_in_a_game_refused_then_short", true, 3,
                             "type " + LongName + "\n" + Ok + "type court.ind\n"},
                      Opened{"save_in_a_game", true, 2, "type " + LongName + "\n"},
                      Opened{"save_in_a_game_erased_and_typed_again", true, 2,
                             "type " + LongName + "\n" + erasing(LongName.size()) + "type x\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// The whole name is the file's: saved in a game under it, and loaded from the main menu.
TEST(LongFileNameTaken, SavesAndLoadsUnderTheWholeName) {
    scenario::GameFolder folder;
    opening::Opening o;
    const std::string game1 = scenario::newTwoPlayerGame("Alice", "Bob") + scenario::holeClick(o.stepFrom) +
                              scenario::holeClick(o.stepTo);
    EXPECT_EQ(scenario::play(game1 + menuClick(2) + "type " + LongName + "\n" + Ok + Settle), 0);
    ASSERT_TRUE(std::filesystem::exists(LongNameUpper));
    const Picture saved = scenario::capture();

    EXPECT_EQ(scenario::play(scenario::loadGameNamed(LongName) + Settle), 0);
    EXPECT_EQ(game.fileName.str(), LongNameUpper);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.board[o.stepTo].occupant, 1);
    // The loaded game shows as the saved one did, once the dialog is gone.
    EXPECT_TRUE(scenario::capture().sameIn(saved, 156, 0, 639, 479));
}

}  // namespace
