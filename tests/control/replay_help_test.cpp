// The replay's help line as areas: every language's line gives each command one area of its own,
// over its word's letters, in the order the words stand.
#include <gtest/gtest.h>

#include "control/replay_help.h"
#include "texts/texts.h"

namespace {

TEST(ReplayHelp, EveryLanguageGivesEachCommandTheLettersOfItsWord) {
    using enum ReplayCommand;
    for (const Language language : Languages) {
        const std::string_view help = text(Text::ReplayHelp, language);
        const std::vector<ReplayHelpArea> areas = replayHelpAreas(help, NameLineX, NameLineY);
        ASSERT_EQ(areas.size(), 6u) << languageCode(language);
        const ReplayCommand order[] = {PlayOrStop, Back, Forward, ToStart, ToEnd, PlayOn};
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const ScreenRect& r = areas[i].area;
            EXPECT_EQ(areas[i].command, order[i]);
            EXPECT_EQ(r.y1, NameLineY);
            EXPECT_EQ(r.y2, NameLineY + 7);
            EXPECT_LE(r.x2, 639);
            // Over letters only, never a blank, and each area starts after the one before.
            for (int x = r.x1; x <= r.x2; x += 8) {
                EXPECT_NE(help[static_cast<std::size_t>((x - NameLineX) / 8)], ' ');
            }
            if (i > 0) {
                EXPECT_GT(r.x1, areas[i - 1].area.x2);
            }
        }
        // The arrows are a letter each.
        EXPECT_EQ(areas[1].area.x2 - areas[1].area.x1, 7);
        EXPECT_EQ(areas[2].area.x1, areas[1].area.x2 + 1);
        EXPECT_EQ(replayCommandAt(areas, NameLineX + 3, NameLineY + 3), PlayOrStop);
        EXPECT_EQ(replayCommandAt(areas, areas.back().area.x2, NameLineY + 7), PlayOn);
        EXPECT_FALSE(replayCommandAt(areas, areas.back().area.x2 + 1, NameLineY));
        EXPECT_FALSE(replayCommandAt(areas, NameLineX, NameLineY + 8));
    }
}

}  // namespace
