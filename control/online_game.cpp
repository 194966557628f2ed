// Online play in the game: a room made after the player setup or joined at start-up; the other
// machines' moves drawn as a computer's are; this machine's moves and answers sent to the room.
#include "control/online_game.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "control/computer_seat.h"
#include "control/computer_turn.h"
#include "control/game.h"
#include "control/game_record.h"
#include "control/journal.h"
#include "control/program_room.h"
#include "control/shown_position.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "rules/game_position.h"
#include "rules/turn_order.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen/player_setup_dialog.h"
#include "screen/room_dialogs.h"
#include "texts/texts.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Exit statuses of an online game that cannot go on (the sysexits of a service that is missing or
// too slow), apart from the game's own.
constexpr int NoRoomStatus = 69;
constexpr int TooLongStatus = 75;

// How long a take-back request waits for the others' answers.
constexpr milliseconds TakeBackBound{30'000};
// How often a machine waiting for the room looks at the window.
constexpr std::uint16_t LookMs = 10;
// How often a machine playing its own turn looks at what the room did meanwhile.
constexpr milliseconds AttendEvery{5};

struct OnlinePlay {
    RoomRequest request;
    bool host = false;
    bool guest = false;
    std::uint64_t appliedSeq = 0;
    bool roomMoveShown = false;      // the turn now over is another machine's, drawn here
    std::uint64_t answered = 0;      // the last take-back question answered here
    Clock::time_point lastLook{};
};

OnlinePlay play;

// One plain line a script can read: the link the others join with. Through the C streams, which the
// web page's program carries anyway.
void printLink(const std::string& link) {
    std::fputs((link + "\n").c_str(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void stopOnline(int status, const std::string& why) {
    std::fprintf(stderr, "trizelle : %s\n", why.c_str());
    std::fflush(stderr);
    setOnlineRoom(nullptr);
    platform::closeSurface();
    platform::endProgram(status);
}

// The local game takes the room's position: after a take-back, a resignation, or a move the
// room refused. The name line shows the player to move, as the next pass of the game loop expects.
void adoptRoomGame(const GameState& room) {
    replaceShownPosition([&] {
        putPosition(positionOf(room), game);
        game.previousPlayer = room.currentPlayer;
        game.turnState = AwaitSelection;
        game.turnStartHole = NoHole;
    });
    followRoomPosition();
}

bool samePosition(const GameState& a, const GameState& b) {
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole)
        if (a.board[hole].occupant != b.board[hole].occupant) return false;
    return a.currentPlayer == b.currentPlayer && a.activeFlags == b.activeFlags && a.gameOver == b.gameOver;
}

RoomRequest requestFrom(const CommandLineOptions& options) {
    RoomRequest request;
    request.server = options.onlineServer;
    request.link = options.joinLink;
    request.seats = options.seats;
    request.bound = milliseconds(static_cast<long long>(options.waitSeconds) * 1000);
    request.caFile = options.onlineCa;
    return request;
}

// A remote move drawn as a computer's is; a path the local rules do not follow as the room did
// gives way to the room's position.
void showRemoteMove(const RoomHappening& happening) {
    TurnPath path;
    for (const std::int16_t hole : happening.path) path.push(hole);
    game.turnState = AwaitSelection;
    playTurnPath(path);
    if (game.turnState != TurnOver) return;  // the players here loaded or began another game meanwhile
    GameState next = game;
    advanceTurn(next);
    if (!samePosition(next, happening.after)) adoptRoomGame(happening.after);
    // The room has the move already: it is not published again.
    play.roomMoveShown = game.turnState == TurnOver;
}

// The answer of the players here to another machine's take-back request.
void answerQuestion(OnlineRoom& room) {
    const std::optional<TakeBackQuestion> question = room.takeBackQuestion();
    if (!question || question->request == play.answered) return;
    play.answered = question->request;
    const PlayerName& asker = game.playerNames[question->asker];
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    std::vector<std::string_view> lines{std::string_view(asker)};
    for (const std::string_view line : textLines(Text::OnlineTakeBackAsked)) lines.push_back(line);
    const bool agree = questionBox(lines);
    dialog.restore();
    platform::mouseShow();
    room.answerTakeBack(*question, agree, play.request.bound);
}

// Applies what the room did that is no move of the player to move; true when the game changed.
bool takeHappenings(OnlineRoom& room) {
    bool changed = false;
    while (const std::optional<RoomHappening> happening = room.next(play.appliedSeq, milliseconds(0))) {
        if (happening->kind == RoomHappening::Kind::Move && happening->seat == game.currentPlayer &&
            !room.plays(happening->seat))
            break;  // the remote turn shows it
        // A move of this machine's own seat that this run did not send was sent before it came back.
        play.appliedSeq = happening->seq;
        adoptRoomGame(happening->after);
        changed = true;
        if (happening->kind == RoomHappening::Kind::Closed) {
            leaveRoomAfterGame();
            break;
        }
    }
    return changed;
}

// A menu command while the room is awaited, as at the start of a turn; true when it ends the wait.
bool menuWhileWaiting(bool& held) {
    readMouseIntoGame(game);
    const bool pressed = game.mouseButtons != 0;
    const bool fresh = pressed && !held;
    held = pressed;
    if (!fresh || !contains(InGameMenuArea, game.mouseX, game.mouseY)) return false;
    const std::optional<MenuButton> button = menuButtonAt(game.mouseX, game.mouseY);
    return button && runMenuCommand(*button);
}

// A room that holds as many messages as the server keeps of one takes no event of anyone's any
// more: every machine can tell from what it read, says so and ends, instead of waiting in silence.
void stopIfRoomFull(const OnlineRoom& room) {
    if (room.status().full)
        stopOnline(NoRoomStatus, "la partie a atteint le nombre de messages que le serveur garde "
                                 "d'une partie : plus aucun coup ne peut y être joué");
}

// A host that named its own seats starts once every other seat is claimed, so that nobody's first
// turn goes by before they are there.
void waitForEverySeat() {
    OnlineRoom& room = *onlineRoom();
    if (play.request.seats.empty()) return;
    const Clock::time_point deadline = Clock::now() + play.request.bound;
    auto everyoneHere = [&] {
        const RoomGame now = room.current();
        for (int seat = 1; seat <= game.playerCount; ++seat)
            if (!room.plays(seat) && !now.claimed[seat]) return false;
        return true;
    };
    if (everyoneHere()) return;
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    noticeBox(textLines(Text::OnlineWaitingForOthers));
    platform::mouseShow();
    while (!everyoneHere()) {
        stopIfRoomFull(room);
        if (Clock::now() > deadline)
            stopOnline(TooLongStatus,
                       filled(Text::OnlineNobodyCame, {std::to_string(play.request.bound.count() / 1000)}));
        platform::awaitOutside(LookMs);
    }
    platform::mouseHide();
    dialog.restore();
    platform::mouseShow();
}

int mySeat(const OnlineRoom& room) {
    if (room.plays(game.currentPlayer)) return game.currentPlayer;
    for (int seat = 1; seat <= game.playerCount; ++seat)
        if (room.plays(seat)) return seat;
    return 0;
}

// The seat that asks for a take-back: a person's of this machine, whose round it is to take back
// when computers play in the room; a machine of computers only asks for its first seat.
int askingSeat(const OnlineRoom& room) {
    auto person = [&](int seat) { return room.plays(seat) && !seatLevel(game, seat).has_value(); };
    if (person(game.currentPlayer)) return game.currentPlayer;
    for (int seat = 1; seat <= game.playerCount; ++seat)
        if (person(seat)) return seat;
    return mySeat(room);
}

// A guest was started without the room's rules: when they are not the game's own, it is shown
// them before its first move, in the summary the host saw, and the game goes on after its OK.
void showRoomRules() {
    if (game.rules == DefaultRules) return;
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    showPlayerSummary(game.branchOwners, game.playerNames, game.rules);
    dialog.restore();
    platform::mouseShow();
}

}  // namespace

void askForOnlinePlay(const CommandLineOptions& options) {
    play = OnlinePlay{};
    play.host = !options.onlineServer.empty();
    play.guest = !options.joinLink.empty();
    seatComputersByEveryWord(play.host || play.guest);
    if (!play.host && !play.guest) return;
    if (roomOpener() == nullptr) stopOnline(64, std::string(text(Text::OnlineNotBuiltIn)));
    play.request = requestFrom(options);
    // A malformed address is refused at once, as a malformed link is, not at "Nouvelle partie".
    if (const RoomRequestCheck check = roomRequestCheck())
        if (const std::string why = check(play.request); !why.empty()) stopOnline(NoRoomStatus, why);
}

void hostRoomIfAsked() {
    if (!play.host || onlineRoom() != nullptr) return;
    std::string error;
    std::unique_ptr<OnlineRoom> room = roomOpener()(play.request, game.board, &game, error);
    if (!room) stopOnline(NoRoomStatus, error);
    play.appliedSeq = room->current().seq;
    printLink(room->status().link);
    platform::showTitle(room->status().link);
    setOnlineRoom(std::move(room));
    startRoomJournal();
    waitForEverySeat();
}

void playJoinedGameIfAsked() {
    if (!play.guest) return;
    play.guest = false;
    platform::mouseHide();
    game.fileName = std::string_view(TemplateFileName);
    game.askPlayers = false;
    // The template gives the holes, drawn as a load draws them; the room gives the rest, its
    // rules too, whatever this machine was started with.
    game.rules = DefaultRules;
    loadIntoGame();
    drawMenu();
    std::string error;
    std::unique_ptr<OnlineRoom> room = roomOpener()(play.request, game.board, nullptr, error);
    if (!room) stopOnline(NoRoomStatus, error);
    const RoomGame now = room->current();
    play.appliedSeq = now.seq;
    game.playerCount = now.game.playerCount;
    game.playerNames = now.game.playerNames;
    game.branchOwners = now.game.branchOwners;
    game.rules = now.game.rules;
    printLink(room->status().link);
    platform::showTitle(room->status().link);
    setOnlineRoom(std::move(room));
    if (hasComputerSeat(game)) platform::seedRandomFromClock();
    adoptRoomGame(now.game);
    startRoomJournal();
    showRoomRules();
    gameLoop();
    victoryScreen();
    leaveRoomAfterGame();
}

void leaveRoomAfterGame() {
    if (onlineRoom() == nullptr) return;
    // What the log held when this machine left ends its record.
    keepJournal();
    setOnlineRoom(nullptr);
    platform::showTitle("");
}

bool remoteTurnNow() {
    const OnlineRoom* room = onlineRoom();
    return room != nullptr && !room->plays(game.currentPlayer);
}

void runRemoteTurn() {
    OnlineRoom& room = *onlineRoom();
    const Clock::time_point deadline = Clock::now() + play.request.bound;
    bool held = true;
    for (;;) {
        if (takeHappenings(room) || onlineRoom() == nullptr) return;
        if (const std::optional<RoomHappening> move = room.next(play.appliedSeq, milliseconds(0))) {
            play.appliedSeq = move->seq;
            // In the record as soon as it is read, before the time its drawing takes.
            keepJournal();
            showRemoteMove(*move);
            return;
        }
        if (room.plays(game.currentPlayer)) return;
        answerQuestion(room);
        stopIfRoomFull(room);
        if (Clock::now() > deadline)
            stopOnline(TooLongStatus, filled(Text::OnlineNothingCame,
                                             {std::to_string(play.request.bound.count() / 1000),
                                              std::string_view(game.playerNames[game.currentPlayer])}));
        if (platform::awaitOutside(LookMs) && menuWhileWaiting(held)) return;
        if (onlineRoom() != &room) return;  // the players here left the room for another game
    }
}

void publishTurnIfOnline() {
    OnlineRoom* room = onlineRoom();
    if (std::exchange(play.roomMoveShown, false) || room == nullptr) return;
    const std::vector<std::int16_t>& played = completedPath();
    // A computer of this machine that found no turn passes, as at one machine: the room hears of
    // it too, or the others would wait for a move that never comes.
    const bool passes =
        played.size() < 2 && room->plays(game.currentPlayer) && seatLevel(game, game.currentPlayer).has_value();
    if (played.size() < 2 && !passes) return;
    const std::vector<std::int16_t> path = passes ? std::vector<std::int16_t>{} : played;
    const PublishResult result = room->publishMove(game.currentPlayer, path, play.request.bound);
    if (result.outcome == PublishOutcome::Taken) {
        play.appliedSeq = result.seq;
        return;
    }
    stopIfRoomFull(*room);
    // A turn the room never took cannot be played again on its own: the game here would go on
    // without the others.
    if (result.outcome == PublishOutcome::TimedOut) {
        const std::string seconds = std::to_string(play.request.bound.count() / 1000);
        if (!room->status().connected)
            stopOnline(NoRoomStatus, filled(Text::OnlineServerSilent, {seconds}));
        stopOnline(TooLongStatus, filled(Text::OnlineMoveNotTaken, {seconds}));
    }
    const RoomGame now = room->current();
    play.appliedSeq = now.seq;
    adoptRoomGame(now.game);
}

bool attendToRoom() {
    OnlineRoom* room = onlineRoom();
    if (room == nullptr) return false;
    // A scripted clock reads the mouse thousands of times a second: the room is looked at less often.
    const Clock::time_point now = Clock::now();
    if (now - play.lastLook < AttendEvery) return false;
    play.lastLook = now;
    stopIfRoomFull(*room);
    answerQuestion(*room);
    return takeHappenings(*room) || remoteTurnNow();
}

void askOthersToTakeBack() {
    OnlineRoom* room = onlineRoom();
    if (room == nullptr) return;
    const int seat = askingSeat(*room);
    if (seat == 0) return;
    const std::optional<std::uint64_t> request = room->askTakeBack(seat, play.request.bound);
    if (!request) return;
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    noticeBox(textLines(Text::OnlineTakeBackAsking));
    platform::mouseShow();
    const Clock::time_point deadline = Clock::now() + TakeBackBound;
    while (room->takeBackState(*request) == TakeBackState::Waiting && Clock::now() < deadline)
        platform::awaitOutside(LookMs);
    if (room->takeBackState(*request) == TakeBackState::Waiting) room->withdrawTakeBack(*request, play.request.bound);
    platform::mouseHide();
    dialog.restore();
    platform::mouseShow();
    takeHappenings(*room);
}

bool leaveRoomIfAgreed() {
    if (onlineRoom() == nullptr) return true;
    platform::mouseHide();
    SavedArea dialog(DialogArea);
    const bool leave = questionBox(textLines(Text::OnlineLeaving));
    dialog.restore();
    platform::mouseShow();
    if (leave) leaveRoomAfterGame();
    return leave;
}
