// The path of a move being made, built from each click's outcome as the turn controller applies it.
#include <gtest/gtest.h>

#include <vector>

#include "rules/clicked_path.h"

namespace {

// Feeds a sequence of click outcomes to a path and compares the holes it ends up with. Each case
// starts from a new ClickedPath, follows its outcomes in order and is checked once, after the last
// of them. A separate test empties a path directly, without a deselecting click.
struct PathCase {
    // Becomes the test's name, so it has to be unique and made of letters, digits and underscores.
    const char* what;
    std::vector<ClickOutcome> outcomes;
    std::vector<std::int16_t> holes;
};

class ClickedPathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(ClickedPathCases, HoldsTheHolesOfTheMove) {
    ClickedPath path;
    for (const ClickOutcome& outcome : GetParam().outcomes) path.follow(outcome);
    EXPECT_EQ(path.holes(), GetParam().holes);
}

using K = ClickKind;
// Selecting puts down the first hole, and each move or jump adds its landing. Ending a chain on
// the piece adds nothing, so 4 to 12 stays {4, 12}. A path that begins without a selection takes
// its start from the first outcome as well: Moved from 7 to 12 gives {7, 12}. A hole visited again
// is listed again, as in {4, 12, 4}.
INSTANTIATE_TEST_SUITE_P(
    Turns, ClickedPathCases,
    ::testing::Values(
        PathCase{"step", {{K::Selected, 7, 7}, {K::Moved, 7, 12}}, {7, 12}},
        PathCase{"refused_clicks_change_nothing", {{K::Nothing}, {K::Selected, 7, 7}, {K::Nothing}, {K::Moved, 7, 12}},
                 {7, 12}},
        PathCase{"chain_ended_by_a_left_jump",
                 {{K::Selected, 4, 4}, {K::Jumped, 4, 12}, {K::Jumped, 12, 22}, {K::JumpedAndEnded, 22, 34}},
                 {4, 12, 22, 34}},
        PathCase{"chain_ended_on_the_piece", {{K::Selected, 4, 4}, {K::Jumped, 4, 12}, {K::ChainEnded, 12, 12}},
                 {4, 12}},
        PathCase{"chain_back_to_its_start",
                 {{K::Selected, 4, 4}, {K::Jumped, 4, 12}, {K::Jumped, 12, 4}, {K::ChainEnded, 4, 4}}, {4, 12, 4}},
        PathCase{"deselected", {{K::Selected, 7, 7}, {K::Deselected, 7, 7}}, {}},
        PathCase{"another_piece_after_a_deselection",
                 {{K::Selected, 7, 7}, {K::Deselected, 7, 7}, {K::Selected, 8, 8}, {K::Moved, 8, 13}}, {8, 13}},
        PathCase{"begun_with_the_piece_picked_up", {{K::Moved, 7, 12}}, {7, 12}},
        PathCase{"chain_begun_with_the_piece_picked_up", {{K::Jumped, 4, 12}, {K::JumpedAndEnded, 12, 22}},
                 {4, 12, 22}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClickedPath, ClearedItHoldsNothing) {
    ClickedPath path;
    path.follow({ClickKind::Selected, 7, 7});
    path.clear();
    EXPECT_TRUE(path.holes().empty());
}

}  // namespace
