// What the online game tests share: a server of their own, twins in scratch folders, the host first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/online/online_fixture.h"
#include "tests/online_game/planned_game.h"
#include "tests/online_game/twin.h"
#include "tests/online_game/twin_script.h"
#include "tests/support/template_file.h"

namespace onlinegame {

inline constexpr auto Bound = std::chrono::seconds(150);
inline const std::string CopyName = "COPY.IND";

// The scripts of a planned game from move `from` on, each seat on its machine (the host's with the
// player setup when `setUp`); every machine saves the game as `CopyName` just before the last move:
// the mover at the start of its turn, the others as the move begins to be drawn. Under other rules
// than the game's own, the host's summary and each guest's are shot to `SummaryShot`, and each guest
// closes its summary before the game.
inline const std::string SummaryShot = "SUMMARY.PNG";
std::vector<TwinScript> scriptsFrom(const PlannedGame& plan, std::size_t from, bool setUp);

// The plan of a two-player game whose move `index` is another than `avoided`, the rest the engine's.
PlannedGame planWithOtherTurn(int moves, std::size_t index, const std::vector<std::int16_t>& avoided);

// J1 plays `played`'s first move, J2 plays `takenBack`, J1 asks from the menu to take it back and
// J2 answers; agreed, J2 then plays `played`'s second move instead.
void scriptTakeBackOfTheGuestsMove(TwinScript& host, TwinScript& guest, const PlannedGame& played,
                                   const std::vector<std::int16_t>& takenBack, bool agree);

class OnlineGameTest : public onlinetest::OnlineServerTest {
protected:
    Twin& twin(const std::string& name, const std::string& script) {
        twins_.push_back(std::make_unique<Twin>(folder.folder(name), script));
        return *twins_.back();
    }
    std::vector<std::string> hostArguments(const std::string& seat, const std::string& wait = "60") const {
        return {"--online", server->url(), "--seat", seat, "--wait", wait};
    }
    static std::vector<std::string> guestArguments(const std::string& link, const std::string& seat,
                                                   const std::string& wait = "60") {
        return {"--join", link, "--seat", seat, "--wait", wait};
    }
    // The host first, then a guest per other seat once the link is out.
    // The host may be started with options of its own besides (the rules it chooses).
    void startAll(std::vector<Twin*> seats, const std::vector<std::string>& names, const std::string& wait = "60",
                  const std::vector<std::string>& hostOptions = {}) {
        std::vector<std::string> arguments = hostArguments(names[0], wait);
        arguments.insert(arguments.end(), hostOptions.begin(), hostOptions.end());
        seats[0]->start(arguments);
        link_ = seats[0]->link(std::chrono::seconds(30));
        ASSERT_FALSE(link_.empty()) << seats[0]->err();
        for (std::size_t i = 1; i < seats.size(); ++i) seats[i]->start(guestArguments(link_, names[i], wait));
    }

    // Two machines play their scripts; each ends with its status, both saved `expectedCopy` and
    // read the same log, which is returned.
    std::vector<std::string> playOnTwoMachines(const TwinScript& host, const TwinScript& guest,
                                               const std::vector<std::string>& names, int hostStatus,
                                               int guestStatus, const std::string& expectedCopy);

    std::string link_;
    std::vector<std::unique_ptr<Twin>> twins_;
};

}  // namespace onlinegame
