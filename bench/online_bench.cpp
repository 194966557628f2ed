// Many rooms at once on one nats-server on this machine, or on a cluster of three: each a scripted game between two bots
// that think PACE milliseconds before each move (people take seconds). Prints the move latency
// from publish to the other client (median, 99th percentile) and the servers' memory per room,
// idle (every room started, nobody moving, the readers made at start gone) and after the games;
// with a pace of 0 every room publishes its next move at once, which measures the most moves per
// second the server and this machine take (the latency is then the queue of all rooms).
// DESIGN is how clients follow their room: "feed" (the stream's RePublish, a reader only to catch
// up), "readers" (a reader of its own per client for as long as it runs), or "both", one after the
// other on fresh servers in the same run.
// Usage: online_bench [ROOMS [MOVES PER ROOM [PACE [CONNECTIONS [NODES [DESIGN [PROCESSES [SERVICES]]]]]]]]
//        (500 40 1000 16 1 both 1 1)
// With 3 NODES the rooms' stream keeps three copies and the connections go to the nodes in turn;
// the memory is the three servers' together. The room service runs as on a real server, SERVICES
// trizelle-rooms --serve processes in one queue group, spread over the nodes. The clients, a client
// per seat, are split by rooms over PROCESSES processes of this program, which share CONNECTIONS
// connections among them (a connection per seat would need 10000 file descriptors for 5000 rooms);
// each process reports its latencies, merged here. A process's clients share 2 threads of upkeep
// (TRZ_BENCH_UPKEEP_THREADS, 0 for a thread per client), their presence period may grow to 2 s
// while those run late (TRZ_BENCH_PRESENCE_LONGEST_MS, 0 for never), the idle rooms are measured
// after 35 s (TRZ_BENCH_IDLE_S), and the servers run at GOGC=50 unless GOGC is given.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "online/room_client.h"
#include "online/room_stream.h"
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


// A process this program started, with its standard input and output on pipes of ours.
struct Child {
    pid_t pid = -1;
    FILE* input = nullptr;   // what we write to it
    FILE* output = nullptr;  // what it writes to us
};

Child spawn(const std::vector<std::string>& words, const std::vector<std::string>& extraEnvironment = {}) {
    int toChild[2];
    int fromChild[2];
    Child child;
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    for (const int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, end);
    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> variables;
    for (std::string& entry : environment) variables.push_back(entry.data());
    variables.push_back(nullptr);
    if (posix_spawn(&child.pid, arguments[0], &actions, nullptr, arguments.data(), variables.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    child.input = fdopen(toChild[1], "w");
    child.output = fdopen(fromChild[0], "r");
    return child;
}

// The next line the child writes, without its end; empty once it is gone.
std::string readLine(const Child& child) {
    char line[256];
    if (std::fgets(line, sizeof line, child.output) == nullptr) return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

void stop(Child& child, int signal) {
    if (child.pid <= 0) return;
    if (signal != 0) ::kill(child.pid, signal);
    std::fclose(child.input);
    std::fclose(child.output);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
}

std::filesystem::path thisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

// ---- A process of clients: rooms [first, first + count) of `total`, told when to play. ----

struct ClientsPlan {
    bool followFeed = true;
    int totalRooms = 0;
    int firstRoom = 0;
    int roomCount = 0;
    int movesPerRoom = 0;
    int pace = 0;
    int connectionCount = 0;
    std::chrono::milliseconds presenceInterval{1000};
    // The threads of upkeep the process's clients share; 0 for a thread of its own per client.
    int upkeepThreads = 2;
    // How long the presence period may grow while the upkeep runs late (as the period: never).
    std::chrono::milliseconds presenceLongest{2000};
    std::string latencyFile;
    std::vector<std::string> urls;
};

// Lines on standard output: "connected" once its connections are open, and after "start" on
// standard input, "ready <clients started, s> <rooms set up, s> <failures>" once every
// room of the process is started and joined; then, after "go" on standard input, the games, and
// "done <moves> <failures> <seconds> <peak MB> <longest presence period, ms>" with the latencies written to the latency file.
int runClients(const ClientsPlan& plan) {
    const int rooms = plan.roomCount;
    std::string error;
    std::vector<std::shared_ptr<RoomConnection>> connections;
    for (int i = 0; i < plan.connectionCount; ++i) {
        ConnectionSettings settings;
        // Each connection starts at another node, and knows the others to go on after a loss.
        const std::size_t nodes = plan.urls.size();
        for (std::size_t n = 0; n < nodes; ++n)
            settings.servers.push_back(plan.urls[(static_cast<std::size_t>(plan.firstRoom + i) + n) % nodes]);
        connections.push_back(RoomConnection::open(settings, error));
        if (!connections.back()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // The servers' memory before any room is read with the connections open, as it was in one process.
    std::printf("connected\n");
    std::fflush(stdout);
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr || std::strncmp(line, "start", 5) != 0) return 1;
    Latencies latencies;
    const std::shared_ptr<RoomUpkeep> upkeep =
        plan.upkeepThreads > 0 ? std::make_shared<RoomUpkeep>(plan.upkeepThreads) : nullptr;
    std::vector<std::vector<Seat>> seats(static_cast<std::size_t>(rooms));
    std::vector<RoomSecret> secrets(static_cast<std::size_t>(rooms));
    for (RoomSecret& secret : secrets) secret = newRoomSecret();
    std::atomic<int> startFailures{0};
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
        clientSettings.presenceInterval = plan.presenceInterval;
        clientSettings.upkeep = upkeep;
        clientSettings.presenceLongest = plan.presenceLongest;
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
        s.client = std::make_unique<RoomClient>(connections[static_cast<std::size_t>(index % plan.connectionCount)],
                                                clientSettings);
        std::string why;
        if (!s.client->start(why) && startFailures++ == 0) std::fprintf(stderr, "a client did not start: %s\n", why.c_str());
    });
    const double clientsStarted = bench::now() - startedAt;
    // Every room started and its guest in, each on its own, as players do.
    std::atomic<int> setUpFailures{startFailures.load()};
    if (startFailures == 0)
        inParallel(rooms, 64, [&](int room) {
            std::vector<Seat>& two = seats[static_cast<std::size_t>(room)];
            const auto wait = std::chrono::seconds(60);
            const SeatKey& host = two[0].key;
            const SeatKey& guest = two[1].key;
            two[0].client->submit(
                [&](const RoomState&) { return std::optional(onlinetest::startEvent(host, 2, onlinetest::playerNames(2))); },
                wait);
            two[1].client->waitUntil([](const RoomState& state) { return state.started(); }, wait);
            const SubmitResult result = two[1].client->submit(
                [&](const RoomState&) { return std::optional(onlinetest::claimEvent(2, guest)); }, wait);
            if (result.outcome != SubmitOutcome::Applied ||
                !two[0].client->waitUntil([](const RoomState& state) { return state.claimed(2); }, wait))
                ++setUpFailures;
        });
    std::printf("ready %.2f %.2f %d\n", clientsStarted, bench::now() - startedAt, setUpFailures.load());
    std::fflush(stdout);
    if (std::fgets(line, sizeof line, stdin) == nullptr || std::strncmp(line, "go", 2) != 0) return 1;

    std::atomic<int> failures{setUpFailures.load()};
    std::atomic<int> moves{0};
    const double start = bench::now();
    // The longest presence period any client used while the games were played.
    std::atomic<bool> gamesOver{false};
    std::atomic<long long> longestPeriod{0};
    std::thread sampler([&] {
        while (!gamesOver) {
            for (auto& two : seats)
                for (Seat& seat : two)
                    longestPeriod = std::max<long long>(longestPeriod, seat.client->presencePeriod().count());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    std::vector<std::thread> games;
    for (int room = 0; room < rooms; ++room)
        games.emplace_back([&, room] {
            std::vector<Seat>& two = seats[static_cast<std::size_t>(room)];
            const auto wait = std::chrono::seconds(60);
            // Rooms begin at different moments, as people do, spread over every process's rooms.
            const int everyRoom = plan.firstRoom + room;
            std::this_thread::sleep_for(std::chrono::milliseconds(
                static_cast<long long>(plan.pace) * everyRoom / std::max(1, plan.totalRooms)));
            for (int move = 0; move < plan.movesPerRoom && failures == 0; ++move) {
                std::this_thread::sleep_for(std::chrono::milliseconds(plan.pace));
                const int seat = move % 2 + 1;
                RoomClient& client = *two[static_cast<std::size_t>(seat - 1)].client;
                if (!client.waitUntil(
                        [&](const RoomState& state) { return state.over() || (state.claimed(2) && state.game().currentPlayer == seat); },
                        wait) ||
                    client.inspect([](const RoomState& state) { return state.over(); }))
                    break;
                const auto submitted = Clock::now();
                const SubmitResult result = client.submit(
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
    gamesOver = true;
    sampler.join();
    // Let the last moves reach their readers before the figures are read.
    for (auto& two : seats)
        for (Seat& s : two) {
            const std::uint64_t last = two[0].client->inspect([](const RoomState& state) { return state.lastSeq(); });
            s.client->waitUntil([&](const RoomState& state) { return state.lastSeq() >= last; }, std::chrono::seconds(10));
        }
    {
        std::lock_guard lock(latencies.mutex);
        std::ofstream file(plan.latencyFile);
        for (const double value : latencies.milliseconds) file << "d " << value << "\n";
        for (const double value : latencies.submits) file << "s " << value << "\n";
    }
    std::printf("done %d %d %.3f %.1f %lld\n", moves.load(), failures.load(), seconds, bench::peakMegabytes(), longestPeriod.load());
    std::fflush(stdout);
    // Told when the servers' memory after the games is read; the clients go before their connections.
    std::fgets(line, sizeof line, stdin);
    seats.clear();
    return failures == 0 ? 0 : 1;
}

// ---- The run: servers, the room service, the processes of clients, the figures. ----

struct Run {
    int rooms = 500;
    int movesPerRoom = 40;
    int pace = 1000;
    int connectionCount = 16;
    int nodeCount = 1;
    bool followFeed = true;
    int processCount = 1;
    int serviceCount = 1;
    std::chrono::milliseconds presenceInterval{1000};
};

// The operator makes the rooms' stream once the cluster's JetStream takes it.
bool makeRoomStream(const std::vector<std::string>& urls, int replicas, std::string& error) {
    ConnectionSettings settings;
    settings.servers = urls;
    settings.user = "operator";
    settings.password = onlinetest::OperatorPassword;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    RoomStreamSettings stream;
    stream.replicas = replicas;
    while (true) {
        const std::shared_ptr<RoomConnection> connection = RoomConnection::open(settings, error);
        if (connection && ensureRoomStream(connection->nats(), stream, error)) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

int run(const Run& plan) {
    const int rooms = plan.rooms;
    // The servers collect their garbage when their heap has grown by half rather than doubled, as
    // the servers' own settings ask (docs/online.md, "The server"); GOGC given outside is kept.
    setenv("GOGC", "50", 0);
    testsupport::ScratchFolder folder("online-bench");
    std::vector<std::unique_ptr<onlinetest::NatsServer>> servers;
    std::vector<int> routes;
    for (int i = 0; plan.nodeCount > 1 && i < plan.nodeCount; ++i) routes.push_back(onlinetest::freePort());
    std::vector<std::string> urls;
    std::string error;
    for (int i = 0; i < plan.nodeCount; ++i) {
        servers.push_back(std::make_unique<onlinetest::NatsServer>(folder.path() / ("server" + std::to_string(i)),
                                                                   "trizelle-bench-" + std::to_string(i)));
        if (plan.nodeCount > 1) servers.back()->joinCluster(routes[static_cast<std::size_t>(i)], routes);
        if (!servers.back()->start(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        urls.push_back(servers.back()->url());
    }
    if (!makeRoomStream(urls, plan.nodeCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A new stream of three copies takes some seconds to choose its leader; readers wait for it.
    if (plan.nodeCount > 1) std::this_thread::sleep_for(std::chrono::seconds(8));
    // The room service as an operator runs it, each instance on a node of its own in turn.
    std::vector<Child> services;
    for (int i = 0; i < plan.serviceCount; ++i) {
        services.push_back(spawn({TRIZELLE_ROOMS_TOOL, "--serve", urls[static_cast<std::size_t>(i % plan.nodeCount)],
                                  std::to_string(plan.nodeCount)},
                                 {std::string("TRZ_OPERATOR_PASSWORD=") + onlinetest::OperatorPassword}));
        if (services.back().pid <= 0 || readLine(services.back()).empty()) {
            std::fprintf(stderr, "the room service did not start\n");
            return 1;
        }
    }
    auto serversKilobytes = [&] {
        long total = 0;
        for (const auto& server : servers) total += server->residentKilobytes();
        return total;
    };
    auto processorSeconds = [](const auto& pids) {
        double total = 0;
        for (const pid_t pid : pids) total += bench::processorSeconds(pid);
        return total;
    };
    std::vector<pid_t> serverPids;
    for (const auto& server : servers) serverPids.push_back(server->pid());
    std::vector<pid_t> servicePids;
    for (const Child& service : services) servicePids.push_back(service.pid);

    // The rooms in nearly equal shares, the connections too.
    const int processCount = std::clamp(plan.processCount, 1, rooms);
    std::vector<Child> clients;
    std::vector<std::filesystem::path> latencyFiles;
    for (int p = 0; p < processCount; ++p) {
        const int first = rooms * p / processCount;
        const int count = rooms * (p + 1) / processCount - first;
        const int connections = std::max(1, plan.connectionCount / processCount);
        latencyFiles.push_back(folder.path() / ("latencies" + std::to_string(p)));
        std::vector<std::string> words{thisProgram().string(), "--clients", plan.followFeed ? "feed" : "readers",
                                       std::to_string(rooms), std::to_string(first), std::to_string(count),
                                       std::to_string(plan.movesPerRoom), std::to_string(plan.pace),
                                       std::to_string(connections), std::to_string(plan.presenceInterval.count()),
                                       latencyFiles.back().string()};
        words.insert(words.end(), urls.begin(), urls.end());
        clients.push_back(spawn(words));
    }
    int failures = 0;
    for (Child& child : clients)
        if (readLine(child) != "connected") ++failures;
    if (failures > 0) {
        std::fprintf(stderr, "a process of clients did not connect\n");
        for (Child& child : clients) stop(child, SIGTERM);
        for (Child& service : services) stop(service, SIGTERM);
        return 1;
    }
    const long serverBefore = serversKilobytes();
    const double startedAt = bench::now();
    for (Child& child : clients) {
        std::fputs("start\n", child.input);
        std::fflush(child.input);
    }
    double clientsStarted = 0;
    double roomsSetUp = 0;
    for (Child& child : clients) {
        double started = 0;
        double setUp = 0;
        int failed = 1;
        if (std::sscanf(readLine(child).c_str(), "ready %lf %lf %d", &started, &setUp, &failed) != 3) failed = 1;
        clientsStarted = std::max(clientsStarted, started);
        roomsSetUp = std::max(roomsSetUp, setUp);
        failures += failed;
    }
    roomsSetUp = std::max(roomsSetUp, bench::now() - startedAt);
    // Idle: the readers made at start are gone once nobody has listened to them for their 30 s;
    // longer (TRZ_BENCH_IDLE_S), the ids the stream remembers for 120 s are gone too.
    const char* idleSeconds = std::getenv("TRZ_BENCH_IDLE_S");
    const int idle = idleSeconds ? std::max(1, std::atoi(idleSeconds)) : 35;
    std::fprintf(stderr, "every room set up after %.1f s (%d failures); idle for %d s\n", roomsSetUp, failures, idle);
    std::this_thread::sleep_for(std::chrono::seconds(idle));
    const long serverIdle = serversKilobytes();
    long clientsKilobytes = 0;
    std::vector<pid_t> clientPids;
    for (const Child& child : clients) {
        clientsKilobytes += onlinetest::residentKilobytes(child.pid);
        clientPids.push_back(child.pid);
    }
    const double serverCpuBefore = processorSeconds(serverPids);
    const double serviceCpuBefore = processorSeconds(servicePids);
    const double clientsCpuBefore = processorSeconds(clientPids);
    for (Child& child : clients) {
        std::fputs("go\n", child.input);
        std::fflush(child.input);
    }
    int moves = 0;
    double seconds = 0;
    double peakMegabytes = 0;
    long long longestPeriod = 0;
    for (Child& child : clients) {
        int played = 0;
        int failed = 1;
        double took = 0;
        double peak = 0;
        long long period = 0;
        if (std::sscanf(readLine(child).c_str(), "done %d %d %lf %lf %lld", &played, &failed, &took, &peak, &period) != 5)
            failed = 1;
        longestPeriod = std::max(longestPeriod, period);
        moves += played;
        failures += failed;
        seconds = std::max(seconds, took);
        peakMegabytes = std::max(peakMegabytes, peak);
    }
    const long serverAfter = serversKilobytes();
    const double serverCpu = processorSeconds(serverPids) - serverCpuBefore;
    const double serviceCpu = processorSeconds(servicePids) - serviceCpuBefore;
    const double clientsCpu = processorSeconds(clientPids) - clientsCpuBefore;
    long serviceKilobytes = 0;
    for (const pid_t pid : servicePids) serviceKilobytes += onlinetest::residentKilobytes(pid);
    for (Child& child : clients) {
        std::fputs("end\n", child.input);
        std::fflush(child.input);
        stop(child, 0);
    }
    for (Child& service : services) stop(service, SIGTERM);
    std::vector<double> deliveries;
    std::vector<double> submits;
    for (const std::filesystem::path& path : latencyFiles) {
        std::ifstream file(path);
        char kind = 0;
        double value = 0;
        while (file >> kind >> value) (kind == 'd' ? deliveries : submits).push_back(value);
    }

    std::printf("design                     %s\n", plan.followFeed ? "feed (the stream's RePublish, a reader only to catch up)"
                                                                 : "readers (a reader per client for as long as it runs)");
    std::printf("rooms at once              %d (2 bots each, a move every %d ms in each room, %d node%s)\n", rooms,
                plan.pace, plan.nodeCount, plan.nodeCount > 1 ? "s, three copies" : "");
    std::printf("clients                    %d in %d process%s sharing %d connections, presence every %lld ms\n",
                2 * rooms, processCount, processCount > 1 ? "es" : "", std::max(1, plan.connectionCount / processCount) * processCount,
                static_cast<long long>(plan.presenceInterval.count()));
    const char* upkeep = std::getenv("TRZ_BENCH_UPKEEP_THREADS");
    std::printf("clients' upkeep            %s\n", upkeep && std::atoi(upkeep) <= 0 ? "a thread per client"
                                                    : (std::to_string(upkeep ? std::atoi(upkeep) : 2) + " threads per process").c_str());
    std::printf("presence period in play    %lld ms at the longest\n", longestPeriod);
    std::printf("servers' Go heap           GOGC=%s\n", std::getenv("GOGC"));
    std::printf("room service               %d trizelle-rooms --serve process%s in a queue group\n", plan.serviceCount,
                plan.serviceCount > 1 ? "es" : "");
    std::printf("set up                     %d clients started in %.1f s, every room started and joined after %.1f s\n",
                2 * rooms, clientsStarted, roomsSetUp);
    std::printf("moves played               %d in %.2f s (%.0f moves/s of %.0f asked), %d failures\n", moves, seconds,
                moves / seconds, plan.pace > 0 ? 1000.0 * rooms / plan.pace : 0.0, failures);
    std::printf("publish to other client    median %.2f ms, 99th percentile %.2f ms, worst %.2f ms (%zu moves)\n",
                percentile(deliveries, 0.5), percentile(deliveries, 0.99), percentile(deliveries, 1.0), deliveries.size());
    std::printf("publish to sender's own log median %.2f ms, 99th percentile %.2f ms\n", percentile(submits, 0.5),
                percentile(submits, 0.99));
    std::printf("server memory              %.1f MB before, %.1f MB idle: %.1f kB per idle room; %.1f MB after: %.1f kB per room\n",
                serverBefore / 1024.0, serverIdle / 1024.0, static_cast<double>(serverIdle - serverBefore) / rooms,
                serverAfter / 1024.0, static_cast<double>(serverAfter - serverBefore) / rooms);
    std::printf("processor time in play     servers %.1f s, room service %.1f s, clients %.1f s (%.1f, %.1f, %.1f cores)\n",
                serverCpu, serviceCpu, clientsCpu, serverCpu / seconds, serviceCpu / seconds, clientsCpu / seconds);
    std::printf("other memory               room service %.1f MB, clients %.1f MB idle (largest process's peak %.1f MB)\n\n",
                serviceKilobytes / 1024.0, clientsKilobytes / 1024.0, peakMegabytes);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!onlinetest::natsServerInstalled()) {
        std::fprintf(stderr, "nats-server is not installed\n");
        return 1;
    }
    // Rooms share the library's delivery threads; one thread for a thousand clients would be the bottleneck.
    nats_SetMessageDeliveryPoolSize(static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
    if (argc > 11 && std::strcmp(argv[1], "--clients") == 0) {
        ClientsPlan plan;
        plan.followFeed = std::strcmp(argv[2], "feed") == 0;
        plan.totalRooms = std::atoi(argv[3]);
        plan.firstRoom = std::atoi(argv[4]);
        plan.roomCount = std::atoi(argv[5]);
        plan.movesPerRoom = std::atoi(argv[6]);
        plan.pace = std::atoi(argv[7]);
        plan.connectionCount = std::atoi(argv[8]);
        plan.presenceInterval = std::chrono::milliseconds(std::atoi(argv[9]));
        plan.latencyFile = argv[10];
        if (const char* threads = std::getenv("TRZ_BENCH_UPKEEP_THREADS")) plan.upkeepThreads = std::atoi(threads);
        if (const char* longest = std::getenv("TRZ_BENCH_PRESENCE_LONGEST_MS"))
            plan.presenceLongest = std::chrono::milliseconds(std::atoi(longest));
        plan.urls.assign(argv + 11, argv + argc);
        return runClients(plan);
    }
    // A process of clients that stops early must not take this one with it.
    signal(SIGPIPE, SIG_IGN);
    Run plan;
    if (argc > 1) plan.rooms = std::atoi(argv[1]);
    if (argc > 2) plan.movesPerRoom = std::atoi(argv[2]);
    if (argc > 3) plan.pace = std::atoi(argv[3]);
    if (argc > 4) plan.connectionCount = std::atoi(argv[4]);
    plan.nodeCount = argc > 5 && std::atoi(argv[5]) == 3 ? 3 : 1;
    const std::string design = argc > 6 ? argv[6] : "both";
    if (argc > 7) plan.processCount = std::max(1, std::atoi(argv[7]));
    if (argc > 8) plan.serviceCount = std::max(1, std::atoi(argv[8]));
    // The presence period is the clients' (a second); another is only to see what presence costs.
    if (const char* presence = std::getenv("TRZ_BENCH_PRESENCE_MS")) plan.presenceInterval = std::chrono::milliseconds(std::atoi(presence));
    int status = 0;
    for (const bool feed : {true, false}) {
        if ((feed && design == "readers") || (!feed && design == "feed")) continue;
        plan.followFeed = feed;
        status |= run(plan);
    }
    return status;
}
