// The race plan: the player's own turns, searched layer by layer keeping the most promising
// positions (a beam) until every piece is home; the others stand still, or race as well.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search_context.h"

namespace engine {

struct RaceSettings {
    int width = 300;           // positions kept per layer
    int maxDepth = 40;         // turns of the player's looked ahead at most
    std::uint64_t budget = 0;  // no new layer once this much work is done in one future
    // After each of the player's turns every opponent still playing takes the turn that brings
    // its piece nearest home, as racing players do, instead of standing still.
    bool othersRace = false;
    // Racers with several equally good turns may take any of them: the plan is made this many
    // times, each time with the others choosing another way between equals, and the first turn
    // that does best over all of these futures is taken.
    int futures = 1;
    // Percent: how much the steps the leading opponent still has to go count for the player, as
    // the others race (the player's own steps count a hundred).
    int rival = 0;
};

class RaceSearch {
public:
    RaceSearch(SearchContext& context, const RaceSettings& settings, std::uint32_t seed);

    // Works until the plan is made or the context's work reaches `until`; true when made.
    bool run(std::uint64_t until);
    // The first turn of the best plan (Pass when the player has none).
    TurnMove best() const { return best_; }

private:
    // A first turn and how far it falls behind the best one, summed over the futures.
    struct Candidate {
        TurnMove first;
        std::int64_t behind;
    };
    struct State {
        std::uint64_t hash;
        int distance;       // the player's steps still to go
        int squares;        // ... and the squares of each piece's, summed
        int home;           // pieces on their own target zone
        int urgency;        // the pieces' urgency to leave the zones others must fill
        int walled;         // the player's pieces walled in there, in the weights' units
        int rival;          // the steps the leading opponent still has to go, in the weights' units
        std::int64_t path;  // the ranks of the positions on the way here, summed: early progress counts
        TurnMove first;     // the turn this line of play begins with
    };
    struct Child {
        int rank;  // how far from home, lower is better
        std::int64_t path;
        std::uint32_t chance;  // the seed's word between otherwise equal positions
        std::uint32_t parent;
        std::int16_t piece;  // index in the parent's pieces
        std::int16_t to;
        std::uint64_t hash;
        int distance, squares, home, urgency, walled, rival;
    };

    void begin();
    void startFuture();
    void expand(std::size_t index);
    void closeLayer();
    // Sums up how the first turns did in the future just played out; the last one makes the choice.
    void endFuture();
    // The board of a state: the others' pieces (fixed, or as they raced there) and the player's.
    void load(std::size_t state, const std::int16_t* holes);
    void unload(const std::int16_t* holes);
    // Plays every opponent's turn on board_ after the player's. Whether one of them finishes first
    // does not count: a plan that only keeps others from finishing would never end the game.
    void othersPlay(std::uint64_t& hash);
    // The leading opponent's steps to go on board_, in the weights' units.
    int rivalOn() const;
    const std::int16_t* piecesOf(std::size_t state) const { return &holes_[state * pieceCount_]; }

    SearchContext& context_;
    RaceSettings settings_;
    std::uint32_t seed_;
    bool started_ = false;
    bool done_ = false;
    int depth_ = 0;
    int needed_ = 0;  // pieces the player must bring home
    std::size_t pieceCount_ = 0;
    std::vector<std::int16_t> branches_;  // per piece index, its branch
    UrgencyTable urgency_{};
    Board board_{};                       // the others' pieces; the player's are set per state
    std::vector<State> states_;
    std::vector<std::int16_t> holes_;  // pieceCount_ holes per state
    std::vector<std::int8_t> others_;  // with othersRace, the others' pieces per state, hole by hole
    std::vector<Child> children_;
    std::vector<TurnMove> moves_;
    std::size_t nextState_ = 0;
    TurnMove best_{};
    int future_ = 0;
    std::uint64_t futureSeed_ = 0;  // breaks the others' ties in this future
    std::uint64_t futureWork_ = 0;  // the work done before this future began
    State root_{};
    std::vector<std::int16_t> rootHoles_;
    std::vector<std::int8_t> rootOthers_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
