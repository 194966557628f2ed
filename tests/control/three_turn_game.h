// A two-player game of three turns for the tests of its record: Alice steps, Bob steps, Alice
// steps into the hole she left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opening.h"
#include "scenario.h"

class ThreeTurnGame : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::vector<std::string> turns{scenario::holeClick(o.stepFrom) + scenario::holeClick(o.stepTo),
                                   scenario::holeClick(o.foreign) + scenario::holeClick(o.foreignStepTo),
                                   scenario::holeClick(o.jumpFrom) + scenario::holeClick(o.stepFrom)};
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");
};
