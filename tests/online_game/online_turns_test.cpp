// Turns of an online game through the game itself: "Annuler" agreed and refused, clicks on another
// machine's pieces, a machine killed and started again, and the statuses of a game that cannot go on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <nats/nats.h>

#include <thread>

#include "files/game_file.h"
#include "online/room/room_keys.h"
#include "online/room/room_link.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

int countEvents(const std::vector<std::string>& log, const std::string& kind) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& text) {
        return text.find(" " + kind + " ") != std::string::npos;
    }));
}

// Two machines' computers played a game out: both ended well, the guest read the host's whole log
// and on, each machine played its own seat while both were there, and the guest took the host's
// computer over once the host had gone and played it on. Returns the guest's log.
std::vector<std::string> expectComputersPlayedTheirSeats(Twin& host, Twin& guest) {
    EXPECT_EQ(host.wait(Bound), 0) << host.err();
    EXPECT_EQ(guest.wait(Bound), 0) << guest.err();
    const std::vector<std::string> log = host.recordedEvents();
    const std::vector<std::string> guestLog = guest.recordedEvents();
    // The host stopped with a move of its own perhaps still unread by its record: the guest read on.
    EXPECT_GE(guestLog.size(), log.size());
    if (guestLog.size() < log.size()) return guestLog;
    EXPECT_TRUE(std::equal(log.begin(), log.end(), guestLog.begin()));
    EXPECT_EQ(countEvents(log, "handover"), 0);
    EXPECT_GT(countEvents(log, "move 1"), 5);
    EXPECT_GT(countEvents(log, "move 2"), 5);
    EXPECT_EQ(countEvents(guestLog, "handover 1"), 1);
    EXPECT_GT(countEvents(guestLog, "move 1"), countEvents(log, "move 1"));
    return guestLog;
}

class TakeBack : public OnlineGameTest, public ::testing::WithParamInterface<bool> {};

// J1 moves, J2 moves, then J1 asks to take J2's move back and J2 answers. Agreed, J2 plays
// another move; refused, J2's move stays. J1 then plays, and both machines save just before.
TEST_P(TakeBack, TakesEffectOnlyWhenTheOtherMachineAgrees) {
    const bool agree = GetParam();
    const PlannedGame first = planGame(2, 3);
    const PlannedGame played = agree ? planWithOtherTurn(3, 1, first.moves[1].path) : first;
    ASSERT_EQ(played.moves.size(), 3u);
    if (agree) {
        ASSERT_NE(played.moves[1].path, first.moves[1].path);
    }
    const auto& m = played.moves;

    const Board& board = testsupport::templateBoard();
    TwinScript host(board), guest(board);
    scriptTakeBackOfTheGuestsMove(host, guest, played, first.moves[1].path, agree);
    host.saveAtOwnTurn(CopyName);
    host.ownMove(m[2].path);
    guest.saveDuringNextShow(CopyName);
    guest.remoteMove(m[2].path);

    // The guest's script ends at its turn; the host then waits for a move that never comes.
    const std::vector<std::string> log =
        playOnTwoMachines(host, guest, played.names, 75, 0, gameFileText(positionAfter(played, 2)));
    EXPECT_EQ(countEvents(log, "undo-ask"), 1);
    EXPECT_EQ(countEvents(log, "undo-yes"), agree ? 1 : 0);
    EXPECT_EQ(countEvents(log, "undo-no"), agree ? 0 : 1);
    EXPECT_EQ(countEvents(log, "move"), agree ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, TakeBack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "agreed" : "refused"; });

TEST_F(OnlineGameTest, ClicksOnAnotherMachinesPiecesDoNothing) {
    const PlannedGame plan = planGame(2, 4);
    ASSERT_EQ(plan.moves.size(), 4u);
    const auto& m = plan.moves;
    const Board& board = testsupport::templateBoard();
    TwinScript host(board), guest(board);
    host.setUp(plan.names);
    // Each machine clicks the other's piece that is about to move, and the hole it moves to.
    guest.clickDuringNextShow(m[0].path.front());
    guest.remoteMove(m[0].path);
    host.ownMove(m[0].path);
    host.clickDuringNextShow(m[1].path.front());
    host.remoteMove(m[1].path);
    guest.ownMove(m[1].path);
    guest.clickDuringNextShow(m[2].path.back());
    guest.remoteMove(m[2].path);
    host.ownMove(m[2].path);
    host.saveDuringNextShow(CopyName);
    host.remoteMove(m[3].path);
    guest.saveAtOwnTurn(CopyName);
    guest.ownMove(m[3].path);

    const std::vector<std::string> log =
        playOnTwoMachines(host, guest, plan.names, 0, 75, gameFileText(positionAfter(plan, 3)));
    // The start (with the host's seat), the guest's claim and the four moves: nothing else went to the room.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(countEvents(log, "move"), 4);
}

TEST_F(OnlineGameTest, AMachineKilledMidGameComesBackAndTheGameEnds) {
    const PlannedGame plan = planGame(2, 1000);
    ASSERT_TRUE(plan.over);
    const std::vector<TwinScript> scripts = scriptsFrom(plan, 0, true);
    Twin& host = twin("host", scripts[0].text());
    Twin& guest = twin("guest", scripts[1].text());
    startAll({&host, &guest}, plan.names);
    const std::optional<RoomLink> link = parseRoomLink(link_);
    ASSERT_TRUE(link);
    onlinetest::TestClient watcher = onlinetest::connectClient(urls(), link->room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    const bool midGame = watcher->waitUntil([](const RoomState& room) { return room.movesPlayed() >= 40; },
                                            std::chrono::seconds(60));
    guest.kill();
    ASSERT_TRUE(midGame);
    // The host plays on until the dead machine's seat is to move, and waits there.
    ASSERT_TRUE(watcher->waitUntil([](const RoomState& room) { return room.game().currentPlayer == 2; },
                                   std::chrono::seconds(10)));
    const int played = watcher->inspect([](const RoomState& room) { return room.movesPlayed(); });
    ASSERT_LT(played, static_cast<int>(plan.moves.size()));
    ASSERT_FALSE(guest.recordedEvents().empty());

    // Started again in its folder, the machine finds its record: its key, and the log it had read.
    guest.rewrite(scriptsFrom(plan, static_cast<std::size_t>(played), false)[1].text());
    guest.start(guestArguments(link_, plan.names[1]));
    EXPECT_EQ(host.wait(Bound), 0) << host.err();
    EXPECT_EQ(guest.wait(Bound), 0) << guest.err();
    const std::string expected = gameFileText(positionAfter(plan, plan.moves.size() - 1));
    EXPECT_EQ(host.file(CopyName), expected) << host.err();
    EXPECT_EQ(guest.file(CopyName), expected) << guest.err();
    const std::vector<std::string> log = host.recordedEvents();
    EXPECT_EQ(guest.recordedEvents(), log);
    // The machine that came back held its seat with its old key: no second claim (the host's seat
    // is its own from the start).
    EXPECT_EQ(countEvents(log, "claim"), 1);
    EXPECT_EQ(countEvents(log, "move"), static_cast<int>(plan.moves.size()));
}

// Computers on two machines: each plays its own seat with the engine and sends its turns as paths.
// The host's script lasts some twenty turns of its clock; then the guest, whose machine is the one
// left, takes the host's computer over and plays both seats on.
TEST_F(OnlineGameTest, ComputersOnTwoMachinesPlayTheirSeats) {
    const std::vector<std::string> names{"Ordinateur 1", "Ordinateur 1"};
    TwinScript hostScript(testsupport::templateBoard());
    hostScript.setUp(names);
    Twin& host = twin("host", hostScript.text() + "wait 30000\n");
    // Long enough for a whole game of two beginners, whose every turn lasts a second or two.
    Twin& guest = twin("guest", "wait 1000000\n");
    startAll({&host, &guest}, names, "15");
    const std::vector<std::string> guestLog = expectComputersPlayedTheirSeats(host, guest);
    EXPECT_EQ(countEvents(guestLog, "claim"), 1) << "the guest's; the host's seat is its own from the start";
}

// The computer's name in two translations, the host speaking English and the guest French: each
// machine plays its own computer, and the French one takes the English one's computer over once
// the host has gone. Neither needs to know which language the other speaks.
TEST_F(OnlineGameTest, ComputersNamedInAnyLanguagePlayOnMachinesOfAnotherLanguage) {
    const std::vector<std::string> names{"Computer 1", "Computadora 1"};
    TwinScript hostScript(testsupport::templateBoard());
    hostScript.setUp(names);
    Twin& host = twin("host", hostScript.text() + "wait 30000\n");
    Twin& guest = twin("guest", "wait 1000000\n");
    startAll({&host, &guest}, names, "15", {"--langue", "en"});
    ASSERT_FALSE(HasFatalFailure());
    expectComputersPlayedTheirSeats(host, guest);
}

struct EndCase {
    const char* what;
    // "URL" stands for the test server's address; "FIFO" and "HUGE" for a FIFO and a file of 3 GiB
    // made in the machine's folder.
    std::vector<std::string> arguments;
    bool setUp;                           // the script sets up a game first
    int status;
    const char* says;
};

class OnlineEnds : public OnlineGameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OnlineEnds, AGameThatCannotGoOnSaysWhy) {
    const EndCase& c = GetParam();
    TwinScript script(testsupport::templateBoard());
    if (c.setUp) script.setUp({"J1", "J2"});
    Twin& machine = twin("machine", script.text() + "wait 100000\n");
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        const std::filesystem::path made = machine.folder() / "authorities.pem";
        if (argument == "FIFO") {
            ASSERT_EQ(::mkfifo(made.c_str(), 0600), 0);
        }
        if (argument == "HUGE") {
            testsupport::writeFile(made, "");
            std::filesystem::resize_file(made, std::uintmax_t{3} << 30);
        }
        arguments.push_back(argument == "URL" ? server->url() : argument == "FIFO" || argument == "HUGE" ? made.string() : argument);
    }
    machine.start(arguments);
    EXPECT_EQ(machine.wait(Bound), c.status) << machine.err();
    EXPECT_NE(machine.err().find(c.says), std::string::npos) << machine.err();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnlineEnds,
    ::testing::Values(
        EndCase{"nobody_comes", {"--online", "URL", "--seat", "J1", "--wait", "2"}, true, 75, "ne sont pas venus"},
        EndCase{"no_server", {"--online", "nats://127.0.0.1:1", "--wait", "2"}, true, 69, "pas de serveur"},
        // A malformed address is refused at start, before any game is set up.
        EndCase{"server_refused", {"--online", "http://127.0.0.1:4222"}, false, 69, "adresse de serveur refus"},
        EndCase{"server_port_zero", {"--online", "nats://127.0.0.1:0"}, false, 69, "adresse de serveur refus"},
        // The authorities' file is read only as a regular file of sensible size, hosting or
        // joining, against a server that is not even there.
        EndCase{"ca_fifo_host", {"--online", "tls://127.0.0.1:1", "--ca", "FIFO"}, true, 69, "n'est pas un fichier ordinaire"},
        EndCase{"ca_fifo_guest", {"--join", "trizelle+tls://127.0.0.1:1/0123456789abcdef0123456789abcdef", "--ca", "FIFO"},
                false, 69, "n'est pas un fichier ordinaire"},
        EndCase{"ca_dev_zero", {"--online", "tls://127.0.0.1:1", "--ca", "/dev/zero"}, true, 69, "n'est pas un fichier ordinaire"},
        EndCase{"ca_huge", {"--online", "tls://127.0.0.1:1", "--ca", "HUGE"}, true, 69, "est trop grand"},
        EndCase{"ca_missing", {"--online", "tls://127.0.0.1:1", "--ca", "missing.pem"}, true, 69, "n'existe pas"},
        EndCase{"link_refused", {"--join", "trizelle://127.0.0.1:4222/ABC", "--seat", "J1"}, false, 69, "lien refus"},
        EndCase{"both_at_once", {"--online", "URL", "--join", "trizelle://x"}, false, 64, "--join"},
        // Said in the language of the run.
        EndCase{"no_server_en", {"--langue", "en", "--online", "nats://127.0.0.1:1", "--wait", "2"}, true, 69,
                "no server at nats://127.0.0.1:1: "},
        EndCase{"server_refused_de", {"--langue", "de", "--online", "http://127.0.0.1:4222"}, false, 69,
                "Serveradresse abgelehnt: http://127.0.0.1:4222 (nats://RECHNER:PORT"},
        EndCase{"ca_huge_es", {"--langue", "es", "--online", "tls://127.0.0.1:1", "--ca", "HUGE"}, true, 69,
                "es demasiado grande"},
        EndCase{"ca_fifo_en", {"--langue", "en", "--online", "tls://127.0.0.1:1", "--ca", "FIFO"}, true, 69,
                "is not an ordinary file"},
        EndCase{"ca_missing_de", {"--langue", "de", "--online", "tls://127.0.0.1:1", "--ca", "missing.pem"}, true, 69,
                "Zertifizierungsstellen-Datei --ca abgelehnt: missing.pem gibt es nicht"},
        EndCase{"link_refused_es", {"--langue", "es", "--join", "trizelle://127.0.0.1:4222/ABC", "--seat", "J1"}, false,
                69, "enlace rechazado: trizelle://127.0.0.1:4222/ABC (trizelle://M\u00c1QUINA:PUERTO/SALA)"}),
    [](const auto& info) { return std::string(info.param.what); });

// Seats a guest cannot join: one nobody has, and the host's own, whether the host named them or
// kept them as a host does without --seat (its computers' seats). The host's game goes on as it was.
struct SeatNotJoined {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> hostSeats;  // the host's --seat names
    std::string asked;
};

class SeatsNotJoined : public OnlineGameTest, public ::testing::WithParamInterface<SeatNotJoined> {};

TEST_P(SeatsNotJoined, AreRefusedWithTheSeatsName) {
    const SeatNotJoined& c = GetParam();
    TwinScript script(testsupport::templateBoard());
    script.setUp(c.names);
    Twin& host = twin("host", script.text() + "wait 100000\n");
    std::vector<std::string> arguments{"--online", server->url(), "--wait", "20"};
    for (const std::string& seat : c.hostSeats) arguments.insert(arguments.end(), {"--seat", seat});
    host.start(arguments);
    const std::string link = host.link(std::chrono::seconds(30));
    ASSERT_FALSE(link.empty()) << host.err();
    Twin& guest = twin("guest", "wait 100000\n");
    guest.start(guestArguments(link, c.asked, "5"));
    EXPECT_EQ(guest.wait(Bound), 69) << guest.err();
    EXPECT_NE(guest.err().find("pas de place libre au nom de \u00ab " + c.asked), std::string::npos) << guest.err();
    const std::vector<std::string> log = guest.recordedEvents();
    EXPECT_EQ(countEvents(log, "claim"), 0) << "the refused claim is not even sent";
    host.kill();
}

// The guest's refusal in the language it speaks, whatever the host's.
TEST_F(OnlineGameTest, ASeatNobodyHasIsRefusedInTheGuestsLanguage) {
    TwinScript script(testsupport::templateBoard());
    script.setUp({"J1", "J2"});
    Twin& host = twin("host", script.text() + "wait 100000\n");
    host.start({"--online", server->url(), "--wait", "20", "--seat", "J1", "--seat", "J2"});
    const std::string link = host.link(std::chrono::seconds(30));
    ASSERT_FALSE(link.empty()) << host.err();
    for (const auto& [language, says] : std::vector<std::pair<std::string, std::string>>{
             {"en", "no free seat named \"Nadie\": nobody of that name in the game"},
             {"es", "no hay sitio libre con el nombre \u00abNadie\u00bb: nadie con ese nombre en la partida"}}) {
        Twin& guest = twin("guest-" + language, "wait 100000\n");
        std::vector<std::string> arguments = guestArguments(link, "Nadie", "5");
        arguments.insert(arguments.end(), {"--langue", language});
        guest.start(arguments);
        EXPECT_EQ(guest.wait(Bound), 69) << guest.err();
        EXPECT_NE(guest.err().find(says), std::string::npos) << guest.err();
    }
    host.kill();
}

INSTANTIATE_TEST_SUITE_P(
    Seats, SeatsNotJoined,
    ::testing::Values(SeatNotJoined{"nobody_has_it", {"J1", "J2"}, {"J1", "J2"}, "Personne"},
                      SeatNotJoined{"the_hosts_named_seat", {"J1", "J2"}, {"J1"}, "J1"},
                      SeatNotJoined{"the_hosts_computer", {"Ordinateur 1", "J2"}, {}, "Ordinateur 1"}),
    [](const auto& info) { return std::string(info.param.what); });

// A room's log is filled up to what the server keeps of a room (by the operator here: players may
// write only through the room service, one event after the other, for the room's door): no
// machine of it can play on, and each says so in words and ends at once, long before its wait
// for the others is over.
TEST_F(OnlineGameTest, ARoomFilledToTheServersLimitEndsOnEveryMachineInWords) {
    // Both machines wait on the room: the host for J1's player to come, the guest for J1's move.
    TwinScript script(testsupport::templateBoard());
    script.setUp({"J1", "J2", "J3"});
    Twin& host = twin("host", script.text() + "wait 100000\n");
    host.start(hostArguments("J2", "120"));
    const std::string link = host.link(std::chrono::seconds(30));
    ASSERT_FALSE(link.empty()) << host.err();
    Twin& guest = twin("guest", "wait 100000\n");
    guest.start(guestArguments(link, "J3", "120"));
    const std::optional<RoomLink> room = parseRoomLink(link);
    ASSERT_TRUE(room);
    // The guest is in once its claim is in the log, as a watcher reads it.
    onlinetest::TestClient watcher = onlinetest::connectClient(urls(), room->room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    ASSERT_TRUE(watcher->waitUntil([](const RoomState& state) { return state.started() && state.claimed(3); },
                                   std::chrono::seconds(30)));

    natsConnection* flooder = nullptr;
    natsOptions* options = nullptr;
    natsOptions_Create(&options);
    natsOptions_SetURL(options, server->url().c_str());
    natsOptions_SetUserInfo(options, "operator", onlinetest::OperatorPassword);
    ASSERT_EQ(natsConnection_Connect(&flooder, options), NATS_OK);
    natsOptions_Destroy(options);
    const std::string subject = deriveRoomKeys(room->room).logSubject();
    for (long long i = 0; i < RoomMessageLimit; ++i) natsConnection_PublishString(flooder, subject.c_str(), "x");
    natsConnection_FlushTimeout(flooder, 30000);
    natsConnection_Destroy(flooder);

    for (Twin* machine : {&host, &guest}) {
        EXPECT_EQ(machine->wait(std::chrono::seconds(60)), 69) << machine->err();
        EXPECT_NE(machine->err().find("la partie a atteint le nombre de messages que le serveur garde"),
                  std::string::npos)
            << machine->err();
    }
}

}  // namespace
}  // namespace onlinegame
