// The game-tree search: alpha-beta with iterative deepening and a transposition table. Between
// two players it is plain minimax; with more, every opponent layer is the best reply of any one
// opponent (best-reply search). It runs on a stack of its own, so it can stop after any amount of
// work and go on later exactly where it was.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search_context.h"
#include "engine/transposition.h"

namespace engine {

struct TreeSettings {
    int maxDepth = 3;             // in turns, the player's and the opponents' layers alike
    std::uint64_t softBudget = 0;  // no deeper iteration starts once this much work is done
    std::uint64_t hardBudget = 0;  // an iteration under way stops here; what it finished counts
    int rootNoise = 0;            // up to this much chance added to each of the player's turns
    int tableLog2 = 16;
};

class TreeSearch {
public:
    TreeSearch(SearchContext& context, const TreeSettings& settings, std::uint32_t seed);

    // Works until the search is over or the context's work reaches `until`; true when over.
    bool run(std::uint64_t until);
    // The turn chosen (Pass when the player has none).
    TurnMove best() const { return best_; }

private:
    enum Side : std::uint8_t { Mine, Theirs };
    struct Frame {
        int depth;
        int ply;
        Side side;
        bool entered = false;
        bool cut = false;
        int alpha, beta;
        int alphaAtEntry, betaAtEntry;
        int best;
        std::size_t first = 0, next = 0, end = 0;  // the frame's turns in moves_
        TurnMove bestMove{};
        TurnMove via{};  // the turn that led here, taken back on leaving
        std::uint64_t key = 0;
    };

    void begin();
    void startIteration();
    void step();
    void enter(Frame& frame);
    void finish(Frame& frame);
    void leave(int value);
    void abortIteration();
    void completeIteration(const Frame& root);
    void order(std::size_t first, std::size_t end, TurnMove firstChoice);
    Side after(Side side) const { return side == Theirs || !opponents_ ? Mine : Theirs; }

    SearchContext& context_;
    TreeSettings settings_;
    std::uint32_t seed_;
    TranspositionTable table_;
    bool opponents_;
    bool started_ = false;
    bool done_ = false;
    int iteration_ = 0;
    std::vector<Frame> stack_;
    std::vector<TurnMove> moves_;
    std::size_t used_ = 0;
    std::vector<TurnMove> rootMoves_;
    std::vector<int> rootScores_;
    std::vector<int> rootNoise_;
    std::vector<std::uint64_t> sortKeys_;
    TurnMove best_ = TurnMove{};
    int value_ = 0;
};

}  // namespace engine
