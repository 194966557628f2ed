// The side list on the scripted machine: `lines` writes what is shown, the marked line set apart,
// `pick` chooses a line as a click on it does, and a new run starts with no list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/side_list.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SideList, LinesWritesTheListAndPickChoosesALine) {
    std::vector<std::optional<std::size_t>> chosen;
    const int status = headless::runScript("lines none.txt\nwait 20\nlines shown.txt\nwait 20\npick 2\npick 7\nwait 20\n", [&] {
        platform::pauseMs(10);
        platform::showSideList({"1. Zoé 60–79", "2. Bob passe", "3. Zoé 5–17–29"}, 1);
        platform::pauseMs(20);
        chosen.push_back(platform::takeSideListChoice());
        for (;;) {
            platform::pauseMs(10);
            if (std::optional<std::size_t> line = platform::takeSideListChoice()) chosen.push_back(line);
            (void)platform::keyWaiting();
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readText("none.txt"), "");
    EXPECT_EQ(readText("shown.txt"), "  1. Zoé 60–79\n> 2. Bob passe\n  3. Zoé 5–17–29\n");
    // Nothing chosen before the pick; line 2 once; a line the list lacks is no choice.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], std::nullopt);
    EXPECT_EQ(chosen[1], 1u);

    EXPECT_EQ(headless::runScript("lines again.txt\n", [] { platform::pauseMs(10); }), 0);
    EXPECT_EQ(readText("again.txt"), "");
    EXPECT_FALSE(platform::sideList().shown);
}

TEST(SideList, ThePanelMarksItsLineAndKeepsItInSight) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 100; ++n) lines.push_back(std::to_string(n) + ". Al 1–2");
    platform::showSideList(lines, 79);
    const std::vector<std::uint8_t> panel = platform::sidePanelPicture(platform::sideList());
    // The marked line's row shows on a bar of its own, with the line under the pointer there.
    const std::optional<std::size_t> first = platform::sidePanelLineAt(platform::sideList(), 0);
    ASSERT_TRUE(first.has_value());
    const int row = static_cast<int>(79 - *first) * platform::SidePanelLineHeight;
    EXPECT_EQ(platform::sidePanelLineAt(platform::sideList(), row + 5), 79u);
    EXPECT_EQ(panel[static_cast<std::size_t>(row) * platform::SidePanelWidth + 1], 14);
    EXPECT_EQ(panel[static_cast<std::size_t>(row + platform::SidePanelLineHeight) * platform::SidePanelWidth + 1], 1);
    platform::hideSideList();
    EXPECT_EQ(platform::sidePanelLineAt(platform::sideList(), 5), std::nullopt);
}

}  // namespace
