// Many rooms at once on one nats-server on this machine, or on a cluster of three: each a scripted game between two bots
// that think PACE milliseconds before each move (people take seconds). Prints the move latency
// from publish to the other client (median, 99th percentile) and the servers' memory per room,
// idle (every room started, nobody moving, the readers made at start gone) and after the games;
// with a pace of 0 every room publishes its next move at once, which measures the most moves per
// second the server and this machine take (the latency is then the queue of all rooms).
// DESIGN is how clients follow their room: "feed" (the stream's RePublish, a reader only to catch
// up), "readers" (a reader of its own per client for as long as it runs), or "both", one after the
// other on fresh servers in the same run.
// Usage: online_bench [ROOMS [MOVES PER ROOM [PACE [CONNECTIONS [NODES [DESIGN]]]]]]   (500 40 1000 16 1 both)
// With 3 NODES the rooms' stream keeps three copies and the connections go to the nodes in turn;
// the memory is the three servers' together. The clients share CONNECTIONS connections of this
// one process (a connection per seat would need 10000 file descriptors for 5000 rooms).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "online/room_client.h"
#include "tests/online/bot_player.h"
#include "tests/online/nats_server.h"
#include "tests/online/room_bot.h"
#include "tests/support/template_file.h"
#include "tests/support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Latencies {
    std::mutex mutex;
    // When each move left its sender, by room and the log sequence it was based on.
    std::map<std::pair<int, std::uint64_t>, Clock::time_point> sent;
    std::vector<double> milliseconds;
    std::vector<double> submits;  // from the move's publish until its sender has it back in the log
};

struct Seat {
    std::unique_ptr<RoomClient> client;
    SeatKey key = SeatKey::generate();
};

// Runs `job(i)` for i in [0, count) on `threads` threads at once: clients start in parallel, as
// players come, so that no one waits for every other's reader to be made first.
void inParallel(int count, int threads, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) job(i);
        });
    for (std::thread& worker : workers) worker.join();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}


struct Run {
    int rooms = 500;
    int movesPerRoom = 40;
    int pace = 1000;
    int connectionCount = 16;
    int nodeCount = 1;
    bool followFeed = true;
};

int run(const Run& plan) {
    const int rooms = plan.rooms;
    const int movesPerRoom = plan.movesPerRoom;
    const int pace = plan.pace;
    const int connectionCount = plan.connectionCount;
    const int nodeCount = plan.nodeCount;
    testsupport::ScratchFolder folder("online-bench");
    std::vector<std::unique_ptr<onlinetest::NatsServer>> servers;
    std::vector<int> routes;
    for (int i = 0; nodeCount > 1 && i < nodeCount; ++i) routes.push_back(onlinetest::freePort());
    std::vector<std::string> urls;
    std::string error;
    for (int i = 0; i < nodeCount; ++i) {
        servers.push_back(std::make_unique<onlinetest::NatsServer>(folder.path() / ("server" + std::to_string(i)),
                                                                   "trizelle-bench-" + std::to_string(i)));
        if (nodeCount > 1) servers.back()->joinCluster(routes[static_cast<std::size_t>(i)], routes);
        if (!servers.back()->start(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        urls.push_back(servers.back()->url());
    }
    if (!onlinetest::setUpRoomStream(urls, nodeCount, std::chrono::seconds(60), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A new stream of three copies takes some seconds to choose its leader; readers wait for it.
    if (nodeCount > 1) std::this_thread::sleep_for(std::chrono::seconds(8));
    auto serversKilobytes = [&] {
        long total = 0;
        for (const auto& server : servers) total += server->residentKilobytes();
        return total;
    };
    auto serversProcessorSeconds = [&] {
        double total = 0;
        for (const auto& server : servers) total += bench::processorSeconds(server->pid());
        return total;
    };
    std::vector<std::shared_ptr<RoomConnection>> connections;
    for (int i = 0; i < connectionCount; ++i) {
        ConnectionSettings settings;
        // Each connection starts at another node, and knows the others to go on after a loss.
        for (int n = 0; n < nodeCount; ++n) settings.servers.push_back(urls[static_cast<std::size_t>((i + n) % nodeCount)]);
        connections.push_back(RoomConnection::open(settings, error));
        if (!connections.back()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    const long serverBefore = serversKilobytes();
    const double serverCpuBefore = serversProcessorSeconds();

    Latencies latencies;
    std::vector<std::vector<Seat>> seats(static_cast<std::size_t>(rooms));
    std::vector<RoomSecret> secrets(static_cast<std::size_t>(rooms));
    for (RoomSecret& secret : secrets) secret = newRoomSecret();
    std::atomic<int> startFailures{0};
    std::mutex errorMutex;
    for (auto& two : seats) two.resize(2);
    const double startedAt = bench::now();
    inParallel(2 * rooms, 64, [&](int index) {
        const int room = index / 2;
        const int seat = index % 2 + 1;
        Seat& s = seats[static_cast<std::size_t>(room)][static_cast<std::size_t>(seat - 1)];
        RoomClientSettings clientSettings;
        clientSettings.room = secrets[static_cast<std::size_t>(room)];
        clientSettings.templateBoard = testsupport::templateBoard();
        clientSettings.key = s.key;
        clientSettings.followFeed = plan.followFeed;
        // The receiving side's clock stops when the event is applied, the move's sender aside.
        clientSettings.onEvent = [&latencies, room, seat](std::uint64_t, const std::string& text, const Judgement&) {
            const std::optional<RoomEvent> event = decodeEvent(text);
            if (!event || event->kind != EventKind::Move || event->seat == seat) return;
            const auto now = Clock::now();
            std::lock_guard lock(latencies.mutex);
            const auto found = latencies.sent.find({room, event->base});
            if (found != latencies.sent.end())
                latencies.milliseconds.push_back(std::chrono::duration<double, std::milli>(now - found->second).count());
        };
        s.client = std::make_unique<RoomClient>(connections[static_cast<std::size_t>(index % connectionCount)],
                                                clientSettings);
        std::string why;
        const bool started = s.client->start(why);
        if (static std::atomic<int> done{0}; ++done % 1000 == 0)
            std::fprintf(stderr, "%d clients started after %.1f s\n", done.load(), bench::now() - startedAt);
        if (!started) {
            if (startFailures++ == 0) {
                std::lock_guard lock(errorMutex);
                std::fprintf(stderr, "a client did not start: %s\n", why.c_str());
            }
        }
    });
    const double clientsStarted = bench::now() - startedAt;
    if (startFailures > 0) {
        std::fprintf(stderr, "%d clients did not start\n", startFailures.load());
        return 1;
    }
    // Every room started and its guest in, each on its own, as players do.
    std::atomic<int> setUpFailures{0};
    inParallel(rooms, 64, [&](int room) {
        std::vector<Seat>& two = seats[static_cast<std::size_t>(room)];
        const auto wait = std::chrono::seconds(60);
        const SeatKey& host = two[0].key;
        const SeatKey& guest = two[1].key;
        SubmitResult result = two[0].client->submit(
            [&](const RoomState&) { return std::optional(onlinetest::startEvent(host, 2, onlinetest::playerNames(2))); },
            wait);
        two[1].client->waitUntil([](const RoomState& state) { return state.started(); }, wait);
        result = two[1].client->submit(
            [&](const RoomState&) {
                RoomEvent claim;
                claim.kind = EventKind::Claim;
                claim.seat = 2;
                claim.key = guest.publicKey();
                return std::optional(claim);
            },
            wait);
        if (result.outcome != SubmitOutcome::Applied ||
            !two[0].client->waitUntil([](const RoomState& state) { return state.claimed(2); }, wait))
            ++setUpFailures;
    });
    const double roomsSetUp = bench::now() - startedAt;
    std::fprintf(stderr, "every room set up after %.1f s (%d failures); idle for 35 s\n", roomsSetUp, setUpFailures.load());
    // Idle: the readers made at start are gone once nobody has listened to them for their 30 s.
    std::this_thread::sleep_for(std::chrono::seconds(35));
    const long serverIdle = serversKilobytes();

    std::atomic<int> failures{setUpFailures.load()};
    std::atomic<int> moves{0};
    const double start = bench::now();
    std::vector<std::thread> games;
    for (int room = 0; room < rooms; ++room)
        games.emplace_back([&, room] {
            std::vector<Seat>& two = seats[static_cast<std::size_t>(room)];
            const auto wait = std::chrono::seconds(60);
            SubmitResult result;
            // Rooms begin at different moments, as people do.
            std::this_thread::sleep_for(std::chrono::milliseconds(pace * room / std::max(1, rooms)));
            for (int move = 0; move < movesPerRoom && failures == 0; ++move) {
                std::this_thread::sleep_for(std::chrono::milliseconds(pace));
                const int seat = move % 2 + 1;
                RoomClient& client = *two[static_cast<std::size_t>(seat - 1)].client;
                if (!client.waitUntil(
                        [&](const RoomState& state) { return state.over() || (state.claimed(2) && state.game().currentPlayer == seat); },
                        wait) ||
                    client.inspect([](const RoomState& state) { return state.over(); }))
                    break;
                const auto submitted = Clock::now();
                result = client.submit(
                    [&](const RoomState& state) -> std::optional<RoomEvent> {
                        std::optional<RoomEvent> event = state.prepareMove(seat, chooseTurn(state.game(), seat));
                        std::lock_guard lock(latencies.mutex);
                        latencies.sent[{room, state.lastSeq()}] = Clock::now();
                        return event;
                    },
                    wait);
                if (result.outcome != SubmitOutcome::Applied) {
                    ++failures;
                    break;
                }
                {
                    std::lock_guard lock(latencies.mutex);
                    latencies.submits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - submitted).count());
                }
                ++moves;
            }
        });
    for (std::thread& game : games) game.join();
    const double seconds = bench::now() - start;
    // Let the last moves reach their readers before the figures are read.
    for (auto& two : seats)
        for (Seat& s : two) {
            const std::uint64_t last = two[0].client->inspect([](const RoomState& state) { return state.lastSeq(); });
            s.client->waitUntil([&](const RoomState& state) { return state.lastSeq() >= last; }, std::chrono::seconds(10));
        }
    const long serverAfter = serversKilobytes();
    const double serverCpu = serversProcessorSeconds() - serverCpuBefore;

    std::lock_guard lock(latencies.mutex);
    std::printf("design                     %s\n", plan.followFeed ? "feed (the stream's RePublish, a reader only to catch up)"
                                                                 : "readers (a reader per client for as long as it runs)");
    std::printf("rooms at once              %d (2 bots each, %d connections, a move every %d ms in each room, %d node%s)\n",
                rooms, connectionCount, pace, nodeCount, nodeCount > 1 ? "s, three copies" : "");
    std::printf("set up                     %d clients started in %.1f s, every room started and joined after %.1f s\n",
                2 * rooms, clientsStarted, roomsSetUp);
    std::printf("moves played               %d in %.2f s (%.0f moves/s), %d failures\n", moves.load(), seconds,
                moves.load() / seconds, failures.load());
    std::printf("publish to other client    median %.2f ms, 99th percentile %.2f ms, worst %.2f ms (%zu moves)\n",
                percentile(latencies.milliseconds, 0.5), percentile(latencies.milliseconds, 0.99),
                percentile(latencies.milliseconds, 1.0), latencies.milliseconds.size());
    std::printf("publish to sender's own log median %.2f ms, 99th percentile %.2f ms\n", percentile(latencies.submits, 0.5),
                percentile(latencies.submits, 0.99));
    std::printf("server memory              %.1f MB before, %.1f MB idle: %.1f kB per idle room; %.1f MB after: %.1f kB per room\n",
                serverBefore / 1024.0, serverIdle / 1024.0, static_cast<double>(serverIdle - serverBefore) / rooms,
                serverAfter / 1024.0, static_cast<double>(serverAfter - serverBefore) / rooms);
    std::printf("server processor time      %.2f s\n", serverCpu);
    std::printf("this program's peak memory %.1f MB\n\n", bench::peakMegabytes());
    std::fflush(stdout);
    // The clients go before their connections and the servers.
    seats.clear();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Run plan;
    if (argc > 1) plan.rooms = std::atoi(argv[1]);
    if (argc > 2) plan.movesPerRoom = std::atoi(argv[2]);
    if (argc > 3) plan.pace = std::atoi(argv[3]);
    if (argc > 4) plan.connectionCount = std::atoi(argv[4]);
    plan.nodeCount = argc > 5 && std::atoi(argv[5]) == 3 ? 3 : 1;
    const std::string design = argc > 6 ? argv[6] : "both";
    if (!onlinetest::natsServerInstalled()) {
        std::fprintf(stderr, "nats-server is not installed\n");
        return 1;
    }
    // Rooms share the library's delivery threads; one thread for a thousand clients would be the bottleneck.
    nats_SetMessageDeliveryPoolSize(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
    int status = 0;
    for (const bool feed : {true, false}) {
        if ((feed && design == "readers") || (!feed && design == "feed")) continue;
        plan.followFeed = feed;
        status |= run(plan);
    }
    return status;
}
