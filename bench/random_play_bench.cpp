// Random play by the million: the sessions of the random-play test, across every player count, on
// several processes at once, with every check after every action; prints actions per second.
// Usage: random_play_bench [ACTIONS [JOBS [ACTIONS_PER_SESSION]]]   (default 1000000 4 300)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "in_process_game.h"
#include "random_session.h"
#include "work_folder.h"

namespace {

using namespace reliability;

// Splits the actions asked for among forked child processes, each of which plays its sessions one
// after another and sends its counts back as text through a pipe. The parent reads no pipe until
// the children are started, then drains, reaps and adds them up in starting order. Figures stay
// apart by player count, so index k means the same count in PlayerCounts, in a child's result and
// in the totals. A fault does not end a child: it is counted, its files are kept and the next
// session follows.
constexpr int PlayerCounts[] = {2, 3, 4, 6};

struct JobResult {
    Figures figures[4];
    long faults = 0;
};

// Plain text because a child shares no memory with the parent. The fields carry no names, so their
// order here must match decode() exactly.
std::string encode(const JobResult& r) {
    std::ostringstream out;
    for (const Figures& f : r.figures)
        out << f.actions << ' ' << f.sessions << ' ' << f.stateChecks << ' ' << f.pictureChecks << ' ' << f.savesChecked
            << ' ' << f.savesCompared << ' ' << f.loadsChecked << ' ' << f.victories << ' ' << f.programEnds << ' '
            << f.replaysCompared << '\n';
    out << r.faults << '\n';
    return out.str();
}

JobResult decode(const std::string& text) {
    JobResult r;
    std::istringstream in(text);
    for (Figures& f : r.figures)
        in >> f.actions >> f.sessions >> f.stateChecks >> f.pictureChecks >> f.savesChecked >> f.savesCompared >>
            f.loadsChecked >> f.victories >> f.programEnds >> f.replaysCompared;
    // The fault count comes last, so a text that is empty or cut short anywhere leaves the stream
    // failed and counts as one fault. A child that died before writing therefore shows up both
    // here and among the crashed.
    if (!(in >> r.faults)) r.faults = 1;
    return r;
}

// One job: sessions for each player count in turn, with seeds of its own, until its share is played.
// Every eighth session is also played again whole and compared.
JobResult runJob(int job, long actions, int perSession) {
    JobResult result;
    WorkFolder folder("random-play-bench");
    const Outcome templateGame = loadSaved("trizel2.ind");
    const Board geometry = templateGame.state.board;
    const std::vector<std::string> kept = prepareRandomPlayFolder(folder, geometry);
    long played = 0;
    // The round picks the player count and the seed: job 0 in round 5 plays 3 players with seed
    // 100000005, job 1 the same round with 200000005. The share is tested only between sessions,
    // so the last one may run past it.
    for (std::uint64_t round = 0; played < actions; ++round) {
        const int k = static_cast<int>(round % 4);
        Figures& figures = result.figures[k];
        // The figures pile up over all sessions with this player count, so only the difference
        // belongs to this session.
        const long before = figures.actions;
        const std::uint64_t seed = 100000000ULL * static_cast<std::uint64_t>(job + 1) + round;
        Session session(seed, PlayerCounts[k], perSession, folder, geometry, kept, figures);
        // Dividing by 4 first makes the choice once per cycle of player counts: rounds 0 to 3 are
        // replayed, then 32 to 35, so each count gets its turn.
        const std::string fault = session.play((round / 4) % 8 == 0);
        played += figures.actions - before;
        if (!fault.empty()) {
            ++result.faults;
            const std::filesystem::path keep = folder.origin() / ("random-play-failure-" + std::to_string(seed));
            // Seeds are the same from run to run, so an earlier failure may have left a folder of
            // this name.
            std::filesystem::remove_all(keep);
            folder.forgetGames();
            folder.copyTo(keep);
            writeBytes(keep / "script.txt", session.script());
            std::cerr << "FAULT: " << fault << "\n  seed " << seed << ", " << PlayerCounts[k] << " players, pace "
                      << session.pace() << "; replay: trizelle-headless " << session.pace() << " < script.txt in "
                      << keep.string() << "\n";
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const long actions = argc > 1 ? std::atol(argv[1]) : 1000000;
    // At least one job, since the share and the rate per process are divided by it.
    const int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    const int perSession = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
    std::cout << "Random play: " << actions << " actions on " << jobs << " processes, sessions of up to " << perSession
              << " actions\n"
              << std::flush;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<pid_t, int>> children;
    for (int job = 0; job < jobs; ++job) {
        int channel[2];
        if (pipe(channel) != 0) return 2;
        const pid_t pid = fork();
        if (pid == 0) {
            close(channel[0]);
            // The share is rounded up so that the total is not missed: 10 actions on 4 jobs give 3
            // each.
            const std::string text = encode(runJob(job, (actions + jobs - 1) / jobs, perSession));
            const bool written = write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
            // Leaves without running the exit handlers or flushing the stream buffers inherited
            // from the parent.
            _exit(written ? 0 : 3);
        }
        // Closed before the next fork, so that no later child inherits this write end; otherwise
        // the read below would not see the end of the data when this child finishes.
        close(channel[1]);
        children.emplace_back(pid, channel[0]);
    }
    JobResult total;
    long crashed = 0;
    for (const auto& [pid, fd] : children) {
        std::string text;
        char buffer[4096];
        // Read to the end before waiting: a child blocked on a full pipe would never exit.
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
        close(fd);
        int raw = 0;
        waitpid(pid, &raw, 0);
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) ++crashed;
        const JobResult r = decode(text);
        for (int k = 0; k < 4; ++k) total.figures[k] += r.figures[k];
        total.faults += r.faults;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Figures all;
    for (int k = 0; k < 4; ++k) {
        std::cout << "  " << PlayerCounts[k] << " players: " << total.figures[k].summary() << "\n";
        all += total.figures[k];
    }
    std::printf("Total: %s\n", all.summary().c_str());
    std::printf("%ld actions in %.1f s: %.0f actions per second (%.0f per process); %ld faults, %ld processes that died\n",
                all.actions, seconds, all.actions / seconds, all.actions / seconds / jobs, total.faults, crashed);
    return total.faults == 0 && crashed == 0 ? 0 : 1;
}
