// The move list beside the picture: a replay lists its record's turns with the one shown marked,
// a line chosen goes where the keys go, and --coups lists a game's turns as they are played
// without changing a pixel of its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "opening.h"
#include "platform/side_list.h"
#include "scenario.h"
#include "three_turn_game.h"

namespace {

namespace fs = std::filesystem;
using scenario::holeClick;
using scenario::Picture;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Picture sameShow(const std::string& script, const std::vector<std::string>& arguments) {
    EXPECT_EQ(scenario::play(script, arguments), 0) << script;
    return scenario::capture();
}

class MovePanel : public ThreeTurnGame {
protected:
    std::string game = start + turns[0] + turns[1] + turns[2];
    std::string record = "record.txt";

    std::string dashed(int from, int to) const { return std::to_string(from) + "–" + std::to_string(to); }

    std::vector<std::string> listed() const {
        return {"1. Alice " + dashed(o.stepFrom, o.stepTo), "2. Bob " + dashed(o.foreign, o.foreignStepTo),
                "3. Alice " + dashed(o.jumpFrom, o.stepFrom)};
    }

    // The lines as the headless machine writes them, the one at `marked` (from 0) after "> ".
    static std::string linesFile(const std::vector<std::string>& lines, std::optional<std::size_t> marked) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) text += (marked == i ? "> " : "  ") + lines[i] + "\n";
        return text;
    }

    void SetUp() override {
        o.check();
        fs::remove_all("journal");
        ASSERT_EQ(scenario::play(game, {"--journal"}), 0);
        fs::rename(fs::directory_iterator("journal")->path(), record);
    }
};

TEST_F(MovePanel, AReplayListsTheTurnsAndMarksTheOneShown) {
    // The replay looks at the keys every 20 ms: each list is written once the keys before it are taken.
    ASSERT_EQ(scenario::play("key space\nkey home\nwait 100\nlines start.txt\nkey right\nkey right\nwait 100\n"
                             "lines two.txt\nkey end\nwait 100\nlines end.txt\n",
                             {"--revoir", record}),
              0);
    EXPECT_EQ(readText("start.txt"), linesFile(listed(), std::nullopt));
    EXPECT_EQ(readText("two.txt"), linesFile(listed(), 1));
    EXPECT_EQ(readText("end.txt"), linesFile(listed(), 2));
}

TEST_F(MovePanel, ALineChosenShowsWhatTheKeysShowThere) {
    for (std::size_t turn = 1; turn <= turns.size(); ++turn) {
        std::string keys = "key space\nkey home\n";
        for (std::size_t k = 0; k < turn; ++k) keys += "key right\n";
        const Picture stepped = sameShow(keys + "wait 100\nlines keys.txt\n", {"--revoir", record});
        // From the end, and from a show that is still playing its first turn.
        for (const std::string& before : {std::string("key space\nkey end\n"), std::string("wait 700\n")}) {
            const std::string pick = before + "pick " + std::to_string(turn) + "\nwait 100\nlines picked.txt\n";
            const Picture picked = sameShow(pick, {"--revoir", record});
            EXPECT_TRUE(picked.sameIn(stepped, 0, 0, 639, 479)) << "turn " << turn << " after " << before;
            EXPECT_EQ(readText("picked.txt"), readText("keys.txt")) << "turn " << turn;
        }
    }
}

TEST_F(MovePanel, ATurnTakenBackLeadsNowhereAndTheOnePlayedAgainDoes) {
    // The third turn taken back and played again as it was.
    std::string text = readText(record);
    const std::size_t third = text.find("tour 3 ");
    ASSERT_NE(third, std::string::npos);
    const std::string thirdLine = text.substr(third, text.find('\n', third) + 1 - third);
    text += "reprise 2\n" + thirdLine;
    std::ofstream("again.txt", std::ios::binary) << text;
    std::vector<std::string> lines = listed();
    lines.insert(lines.end(), {"Reprise : on rejoue le tour 3", lines[2]});

    const Picture second = sameShow("key space\nkey home\nkey right\nkey right\nwait 100\n", {"--revoir", "again.txt"});
    // Its old line, the take-back's: the replay stays at the second turn.
    for (const char* nowhere : {"pick 3\n", "pick 4\n", "pick 9\n"}) {
        const Picture stayed = sameShow("key space\nkey home\nkey right\nkey right\n" + std::string(nowhere) +
                                            "wait 100\nlines stayed.txt\n",
                                        {"--revoir", "again.txt"});
        EXPECT_TRUE(stayed.sameIn(second, 0, 0, 639, 479)) << nowhere;
        EXPECT_EQ(readText("stayed.txt"), linesFile(lines, 1)) << nowhere;
    }
    sameShow("key space\nkey home\npick 5\nwait 100\nlines again.lines\n", {"--revoir", "again.txt"});
    EXPECT_EQ(readText("again.lines"), linesFile(lines, 4));
}

TEST_F(MovePanel, AGameListsItsTurnsOnlyWhenAskedAndKeepsItsPicture) {
    const Picture plain = sameShow(game + "lines plain.txt\n", {});
    EXPECT_EQ(readText("plain.txt"), "");
    const Picture listedGame = sameShow(game + "lines listed.txt\n", {"--coups"});
    EXPECT_TRUE(listedGame.sameIn(plain, 0, 0, 639, 479));
    EXPECT_EQ(readText("listed.txt"), linesFile(listed(), 2));
    // Taken back, the list loses the turn; at the start it is empty, and shown.
    sameShow(start + turns[0] + "menu 4\nwait 100\nlines undone.txt\n", {"--coups"});
    EXPECT_EQ(readText("undone.txt"), "");
    EXPECT_TRUE(platform::sideList().shown);
    // After a replay, the game played on from it keeps its list only when asked for.
    sameShow("key space\nkey home\nkey right\nkey enter\nwait 1000\nlines on.txt\n", {"--revoir", record});
    EXPECT_EQ(readText("on.txt"), "");
    EXPECT_FALSE(platform::sideList().shown);
    sameShow("key space\nkey home\nkey right\nkey enter\nwait 1000\n" + turns[1] + "lines on.txt\n",
             {"--coups", "--revoir", record});
    EXPECT_EQ(readText("on.txt"), linesFile({"1. Bob " + dashed(o.foreign, o.foreignStepTo)}, 0));
}

}  // namespace
