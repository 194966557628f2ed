// An online game under the rules the host chose: the guests, started without them, take them from
// the room's start, are shown them before their first move, play by them and save the game under
// them, as the host does.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "files/game_file.h"
#include "screen/layout.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

// A twin's shot as RGB bytes, row after row; empty when it cannot be read.
std::vector<unsigned char> shotPixels(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    return rgb;
}

// The pixels of a 640-wide shot within `area`, its edges included.
std::vector<unsigned char> within(const std::vector<unsigned char>& rgb, const ScreenRect& area) {
    std::vector<unsigned char> part;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x)
            for (int c = 0; c < 3; ++c) part.push_back(rgb[static_cast<std::size_t>((y * 640 + x) * 3 + c)]);
    return part;
}

// How many white pixels a part of a shot holds: text is written white on the dialog's cyan.
long whitePixels(const std::vector<unsigned char>& part) {
    long count = 0;
    for (std::size_t i = 0; i + 2 < part.size(); i += 3)
        count += part[i] == 255 && part[i + 1] == 255 && part[i + 2] == 255;
    return count;
}

class GameUnderRules : public OnlineGameTest {};

TEST_F(GameUnderRules, EveryMachinePlaysByTheHostsRules) {
    const PlannedGame plan = planGame(2, 1000, engineTurn, RatingListRules);
    ASSERT_TRUE(plan.over);
    const std::vector<TwinScript> scripts = scriptsFrom(plan, 0, true);
    Twin& host = twin("host", scripts[0].text());
    Twin& guest = twin("guest", scripts[1].text());
    startAll({&host, &guest}, plan.names, "60", {"--saut-court", "--verrouillee", "--antiblocage", "--une-branche"});
    const std::string expected = gameFileText(positionAfter(plan, plan.moves.size() - 1));
    ASSERT_EQ(expected.substr(0, expected.find("\r\n")), "*Ne pas modifier* rules=short,lock,antiblock,onebranch");
    for (Twin* machine : {&host, &guest}) {
        EXPECT_EQ(machine->wait(Bound), 0) << machine->err();
        EXPECT_EQ(machine->file(CopyName), expected) << machine->err();
    }
    EXPECT_EQ(guest.recordedEvents(), host.recordedEvents());

    // Before its first move the guest saw the very summary the host closed: each branch with its
    // player, and the rules' lines below them.
    const std::vector<unsigned char> hostShot = shotPixels(host.folder() / SummaryShot);
    const std::vector<unsigned char> guestShot = shotPixels(guest.folder() / SummaryShot);
    ASSERT_EQ(hostShot.size(), 640U * 480U * 3U);
    ASSERT_EQ(guestShot.size(), hostShot.size());
    EXPECT_TRUE(within(guestShot, DialogArea) == within(hostShot, DialogArea)) << "the guest saw another dialog";
    constexpr ScreenRect RulesLines{195, 303, 445, 330};
    EXPECT_GT(whitePixels(within(guestShot, RulesLines)), 100);
}

}  // namespace
}  // namespace onlinegame
