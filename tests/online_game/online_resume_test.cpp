// Coming back to an online game through the resume record: a damaged record still gives its key
// and the game is taken from the room's log; one that cannot give it says why; two programs in one
// folder never share a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include "files/game_file.h"
#include "online/room/hex_text.h"
#include "online/room/room_link.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

namespace fs = std::filesystem;

int countEvents(const std::vector<std::string>& log, const std::string& kind) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& text) {
        return text.find(" " + kind + " ") != std::string::npos;
    }));
}

// The records a twin's folder holds.
std::vector<fs::path> recordsIn(const fs::path& folder) {
    std::vector<fs::path> records;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".resume") records.push_back(entry.path());
    return records;
}

// The plan's first `moves` moves alone.
PlannedGame firstMoves(PlannedGame plan, std::size_t moves) {
    plan.moves.resize(moves);
    plan.over = false;
    return plan;
}

std::string replaceLine(const std::string& text, std::size_t index, const std::string& line) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(0, start) + line + text.substr(text.find('\n', start));
}

struct Damage {
    const char* what;
    // The damaged text of the record, or nothing for a record deleted.
    std::function<std::optional<std::string>(const std::string& record)> damage;
    const char* says;  // why the seat is lost; empty when the game goes on
};

class DamagedRecord : public OnlineGameTest, public ::testing::WithParamInterface<Damage> {};

// J1 plays, J2 plays, J1 plays; J2's machine stops at its turn, its record is damaged, and it
// starts again. With the record's key the game goes on from the room's log to the plan's end on
// both machines (J2 plays, J1 plays, and J2's script ends at its turn); without it, the machine
// says why it cannot have its seat, and leaves the record as it found it.
TEST_P(DamagedRecord, GivesItsKeyOrSaysWhy) {
    const Damage& c = GetParam();
    const PlannedGame plan = planGame(2, 5);
    ASSERT_EQ(plan.moves.size(), 5u);
    Twin& host = twin("host", scriptsFrom(plan, 0, true)[0].text());
    Twin& guest = twin("guest", scriptsFrom(firstMoves(plan, 3), 0, false)[1].text());
    startAll({&host, &guest}, plan.names, "60");
    ASSERT_EQ(guest.wait(Bound), 0) << guest.err();
    const std::vector<fs::path> records = recordsIn(guest.folder());
    ASSERT_EQ(records.size(), 1u);
    const std::optional<std::string> damaged = c.damage(testsupport::readFile(records[0]));
    if (damaged)
        testsupport::writeFile(records[0], *damaged);
    else
        fs::remove(records[0]);

    guest.rewrite(scriptsFrom(plan, 3, false)[1].text());
    guest.start(guestArguments(link_, plan.names[1], "20"));
    if (std::string(c.says).empty()) {
        EXPECT_EQ(guest.wait(Bound), 0) << guest.err();
        EXPECT_EQ(guest.err(), "");
        // The host saved before its last move, which the guest has drawn: it would only wait on.
        host.kill();
        const std::string expected = gameFileText(positionAfter(plan, 4));
        EXPECT_EQ(host.file(CopyName), expected) << host.err();
        EXPECT_EQ(guest.file(CopyName), expected) << guest.err();
        const std::vector<std::string> log = guest.recordedEvents();
        // The host's seat is its own from the start: the guest's first claim is the room's only one.
        EXPECT_EQ(countEvents(log, "claim"), 1) << "the machine came back with its key";
        EXPECT_EQ(countEvents(log, "move"), 5);
        return;
    }
    EXPECT_EQ(guest.wait(Bound), 69) << guest.err();
    EXPECT_NE(guest.err().find("pas de place libre au nom de « J2 » : elle est à une autre machine"), std::string::npos)
        << guest.err();
    EXPECT_NE(guest.err().find(c.says), std::string::npos) << guest.err();
    EXPECT_EQ(recordsIn(guest.folder()).size(), damaged ? 1u : 0u);
    if (damaged) {
        EXPECT_EQ(testsupport::readFile(records[0]), *damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecord,
    ::testing::Values(
        // One hexadecimal digit of the last event's signature changed: the record's copy of the log
        // would have the last move refused.
        Damage{"signature_digit",
               [](const std::string& text) -> std::optional<std::string> {
                   std::string changed = text;
                   char& digit = changed[changed.size() - 2];
                   digit = digit == '0' ? '1' : '0';
                   return changed;
               },
               ""},
        Damage{"cut_in_half", [](const std::string& text) -> std::optional<std::string> { return text.substr(0, text.size() / 2); }, ""},
        Damage{"cut_mid_line", [](const std::string& text) -> std::optional<std::string> { return text.substr(0, text.size() - 20); }, ""},
        Damage{"crlf_line_ends",
               [](const std::string& text) -> std::optional<std::string> {
                   std::string crlf;
                   for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                   return crlf;
               },
               ""},
        Damage{"another_rooms_secret",
               [](const std::string& text) -> std::optional<std::string> {
                   return replaceLine(text, 1, "room " + toHex(newRoomSecret()));
               },
               ""},
        Damage{"header_only", [](const std::string& text) -> std::optional<std::string> { return text.substr(0, text.find('\n') + 1); },
               "n'a pas de clé lisible"},
        Damage{"bad_key",
               [](const std::string& text) -> std::optional<std::string> {
                   std::string changed = text;
                   char& digit = changed[text.find("\nkey ") + 10];
                   digit = digit == '0' ? '1' : '0';
                   return changed;
               },
               "n'a pas de clé lisible"},
        Damage{"deleted", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
               "aucune fiche de reprise"}),
    [](const auto& info) { return std::string(info.param.what); });

class OneFolder : public OnlineGameTest {
protected:
    // A third machine's folder that two programs share, each with its own files.
    Twin& shared(const std::string& own, const std::string& script) {
        twins_.push_back(std::make_unique<Twin>(folder.folder("shared"), script, own));
        return *twins_.back();
    }
    // The host of J1, J2 and J3, which waits for the others to claim their seats.
    void host() {
        TwinScript script(testsupport::templateBoard());
        script.setUp({"J1", "J2", "J3"});
        twin("host", script.text()).start(hostArguments("J1", "30"));
        link_ = twins_.back()->link(std::chrono::seconds(30));
        ASSERT_FALSE(link_.empty()) << twins_.back()->err();
        const std::optional<RoomLink> link = parseRoomLink(link_);
        ASSERT_TRUE(link);
        watcher_ = onlinetest::connectClient(urls(), link->room, std::nullopt);
        ASSERT_TRUE(watcher_.client);
    }
    bool claimed(int seat) {
        return watcher_->waitUntil([&](const RoomState& room) { return room.started() && room.claimed(seat); },
                                   std::chrono::seconds(30));
    }
    // The programs' records are in the folder, keys and all.
    bool recordsKept(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (recordsIn(folder.folder("shared")).size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return recordsIn(folder.folder("shared")).size() == count;
    }

    onlinetest::TestClient watcher_;
};

// Two people at one computer, each in a window of their own started in the same folder: two
// members of the room, each seat claimed with a key of its own.
TEST_F(OneFolder, TwoProgramsWithSeatsOfTheirOwnHaveAKeyEach) {
    host();
    Twin& second = shared("j2", "wait 100000\n");
    second.start(guestArguments(link_, "J2", "30"));
    ASSERT_TRUE(claimed(2)) << second.err();
    ASSERT_TRUE(recordsKept(1));
    Twin& third = shared("j3", "wait 100000\n");
    third.start(guestArguments(link_, "J3", "30"));
    ASSERT_TRUE(claimed(3)) << third.err();
    const auto keys = watcher_->inspect([](const RoomState& room) {
        return std::vector<PublicKey>{room.seatKey(1), room.seatKey(2), room.seatKey(3)};
    });
    EXPECT_NE(keys[1], keys[2]);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[0], keys[2]);
    EXPECT_TRUE(recordsKept(2));
}

// A second program for the same seats in the same folder is refused at once: it would play them
// with the first one's key.
TEST_F(OneFolder, ASecondProgramForTheSameSeatsIsRefused) {
    host();
    Twin& first = shared("first", "wait 100000\n");
    first.start(guestArguments(link_, "J2", "30"));
    ASSERT_TRUE(claimed(2)) << first.err();
    ASSERT_TRUE(recordsKept(1));
    Twin& again = shared("again", "wait 100000\n");
    again.start(guestArguments(link_, "J2", "30"));
    EXPECT_EQ(again.wait(std::chrono::seconds(20)), 69) << again.err();
    EXPECT_NE(again.err().find("un autre programme joue déjà cette partie depuis ce dossier"), std::string::npos)
        << again.err();
    // The first plays on: it is still there, waiting for J1.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(first.err(), "");
}

}  // namespace
}  // namespace onlinegame
