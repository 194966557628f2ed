// Holes of the template's opening position that the turn tests play with, checked against the
// template so that a changed template fails loudly instead of testing something else.
#pragma once

#include <gtest/gtest.h>

#include "scenario.h"

namespace opening {

// Links in the record's order.
constexpr int UpRight = 0, UpLeft = 1, Right = 2, Left = 3, DownRight = 4, DownLeft = 5;

struct Opening {
    scenario::GameFile board = scenario::GameFile::templateFile();
    // The first player (branch 1 on the top point) moves first in the two-player game.
    int stepFrom = 7;                                  // front row of the top point
    int stepTo = board.hole(7).links[DownLeft];        // empty hole of the centre below it
    int jumpFrom = 4;                                  // behind stepFrom: jumps over it to stepTo
    int secondOwn = 8;                                 // another piece of the first player
    int foreign = 31;                                  // the second player's piece (branch 4)
    int foreignStepTo = board.hole(31).links[UpLeft];  // empty hole in front of it

    // The opening once the first player has stepped from stepFrom to stepTo.
    scenario::GameFile afterStep() const {
        scenario::GameFile after = board;
        after.movePiece(stepFrom, stepTo);
        return after;
    }

    void check() const {
        ASSERT_EQ(board.currentPlayer, 1);
        ASSERT_EQ(board.hole(stepFrom).occupant, 1);
        ASSERT_EQ(board.hole(jumpFrom).occupant, 1);
        ASSERT_EQ(board.hole(secondOwn).occupant, 1);
        ASSERT_EQ(board.hole(jumpFrom).links[DownLeft], stepFrom);
        ASSERT_EQ(board.hole(stepTo).occupant, -1);
        ASSERT_EQ(board.hole(foreign).occupant, 4);
        ASSERT_EQ(board.hole(foreignStepTo).occupant, -1);
    }
};

}  // namespace opening
