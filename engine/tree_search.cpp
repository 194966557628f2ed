// The game-tree search: alpha-beta with iterative deepening and a transposition table, on a stack
// of its own so that it can stop after any amount of work and go on later.
#include "engine/tree_search.h"

#include <algorithm>

namespace engine {
namespace {

// Finishing scores are kept in the table as seen from the position, not from the root.
constexpr int Decisive = WinScore - 4096;
// Example: a finishing score of WinScore - 5 found at ply 3 is stored as WinScore - 2, and a read
// at ply 1 gives WinScore - 3. Scores between -Decisive and Decisive pass unchanged.
int toTable(int value, int ply) { return value > Decisive ? value + ply : value < -Decisive ? value - ply : value; }
int fromTable(int value, int ply) { return value > Decisive ? value - ply : value < -Decisive ? value + ply : value; }

// The same seed and turn give the same number every time, so a search can be repeated exactly.
std::uint32_t mix(std::uint32_t seed, TurnMove move) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(move.from) << 16) ^ static_cast<std::uint32_t>(move.to);
    h ^= h >> 16, h *= 0x7feb352du, h ^= h >> 15, h *= 0x846ca68bu, h ^= h >> 16;
    return h;
}

}  // namespace

TreeSearch::TreeSearch(SearchContext& context, const TreeSettings& settings, std::uint32_t seed)
    : context_(context),
      settings_(settings),
      seed_(seed),
      table_(settings.tableLog2),
      opponents_(context.opponentsAtStart()),
      moves_(static_cast<std::size_t>(settings.maxDepth + 1) * MaxPlayerTurns) {
    // The root and at most maxDepth frames below it fit in this reserve, so pushing a child never
    // moves the frames that references point to.
    stack_.reserve(static_cast<std::size_t>(settings.maxDepth + 2));
}

// `until` is compared with the context's running total, so it is an absolute mark, not an amount
// to add. Each pass does one small action, and all progress lives in members, which lets the next
// call continue.
bool TreeSearch::run(std::uint64_t until) {
    if (!started_) begin();
    while (!done_ && context_.work < until) {
        if (stack_.empty()) {
            startIteration();
        } else if (iteration_ > 1 && context_.work >= settings_.hardBudget) {
            // The first iteration is exempt from the hard budget, so every root turn is tried at
            // least once at depth 1.
            abortIteration();
        } else {
            step();
        }
    }
    return done_;
}

void TreeSearch::begin() {
    started_ = true;
    rootMoves_.resize(MaxPlayerTurns);
    const int count = context_.generate(true, rootMoves_.data());
    rootMoves_.resize(static_cast<std::size_t>(count));
    if (count == 0) {
        best_ = Pass;
        done_ = true;
        return;
    }
    // The best gain first; among equal gains the seed decides, so that games differ.
    std::vector<std::uint64_t> keys;
    // From the top bits down: gain, seeded tie-break, from, to. Gains of 3 and -2 become 1027 and
    // 1022, so the offset keeps order for gains down to -1024. The 16-bit casts stop a negative
    // hole number from spilling into the higher fields.
    for (const TurnMove& m : rootMoves_)
        keys.push_back((static_cast<std::uint64_t>(context_.gain(m) + 1024) << 48) |
                       (static_cast<std::uint64_t>(mix(seed_, m) & 0xffff) << 32) |
                       (static_cast<std::uint64_t>(static_cast<std::uint16_t>(m.from)) << 16) |
                       static_cast<std::uint16_t>(m.to));
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (std::size_t i = 0; i < keys.size(); ++i)
        rootMoves_[i] = TurnMove{static_cast<std::int16_t>((keys[i] >> 16) & 0xffff), static_cast<std::int16_t>(keys[i] & 0xffff)};
    // With rootNoise 3 the remainder is 0 to 3. The inverted seed gives numbers other than those
    // of the tie-break, and they stay with their turns through all iterations.
    for (const TurnMove& m : rootMoves_)
        rootNoise_.push_back(settings_.rootNoise > 0 ? static_cast<int>(mix(~seed_, m) % static_cast<std::uint32_t>(settings_.rootNoise + 1)) : 0);
    rootScores_.assign(rootMoves_.size(), -Infinity);
    best_ = rootMoves_.front();
    if (count == 1) done_ = true;
}

void TreeSearch::startIteration() {
    ++iteration_;
    std::copy(rootMoves_.begin(), rootMoves_.end(), moves_.begin());
    Frame root{};
    root.depth = iteration_;
    root.ply = 0;
    root.side = Mine;
    // The root skips enter(), so its turns keep the order set here and are neither generated again
    // nor looked up in the table.
    root.entered = true;
    root.alpha = root.alphaAtEntry = -Infinity;
    root.beta = root.betaAtEntry = Infinity;
    root.best = -Infinity;
    root.first = root.next = 0;
    root.end = rootMoves_.size();
    used_ = root.end;
    stack_.push_back(root);
}

// Does one thing per call: opens the top frame, closes it, or makes its next turn and pushes a
// child for it.
void TreeSearch::step() {
    Frame& frame = stack_.back();
    if (!frame.entered) {
        enter(frame);
        return;
    }
    if (frame.cut || frame.next == frame.end) {
        finish(frame);
        return;
    }
    const TurnMove move = moves_[frame.next++];
    Frame child{};
    child.depth = frame.depth - 1;
    child.ply = frame.ply + 1;
    child.side = after(frame.side);
    child.alpha = frame.alpha;
    child.beta = frame.beta;
    if (stack_.size() == 1) {
        // The chance a turn gets at the root moves the window it is searched with.
        const int noise = rootNoise_[frame.next - 1];
        // With alpha 10 and noise 3 the child is searched from 7: a result of 8 becomes 11 in
        // leave() and wins, while 7 becomes 10 and does not.
        child.alpha -= noise;
        child.beta -= noise;
    }
    child.via = move;
    // Every frame above the root stands for exactly one made turn, which leave() or
    // abortIteration() must take back.
    context_.position.make(move);
    stack_.push_back(child);
}

void TreeSearch::enter(Frame& frame) {
    ++context_.work;
    frame.entered = true;
    if (frame.depth <= 0 || context_.decided()) {
        // leave() pops this frame, so the reference is dead afterwards and the function must
        // return at once.
        leave(context_.evaluate(frame.ply));
        return;
    }
    // alpha and beta narrow as children report; finish() needs the window as it was here.
    frame.alphaAtEntry = frame.alpha;
    frame.betaAtEntry = frame.beta;
    frame.key = context_.position.hash() ^ ZobristKeys.side(frame.side);
    TurnMove known{};
    if (const TableEntry* entry = table_.find(frame.key)) {
        known = entry->best;
        // A shallower entry still supplies the turn to try first, but its value is not used.
        if (entry->depth >= frame.depth) {
            const int value = fromTable(entry->value, frame.ply);
            if (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && value >= frame.beta) ||
                (entry->bound == Bound::Upper && value <= frame.alpha)) {
                leave(value);
                return;
            }
        }
    }
    // Frames share moves_ as a stack: each one's turns begin where those of the frame below end.
    frame.first = frame.next = used_;
    int count = context_.generate(frame.side == Mine, moves_.data() + used_);
    if (count == 0) {
        // Nothing to play: the side lets the turn go by.
        moves_[used_] = Pass;
        count = 1;
    }
    frame.end = used_ + static_cast<std::size_t>(count);
    used_ = frame.end;
    order(frame.first, frame.end, known);
    frame.best = frame.side == Mine ? -Infinity : Infinity;
}

void TreeSearch::order(std::size_t first, std::size_t end, TurnMove firstChoice) {
    sortKeys_.clear();
    for (std::size_t i = first; i < end; ++i) {
        const TurnMove m = moves_[i];
        const int gain = m == Pass ? 0 : context_.gain(m);
        // The table's turn outranks any gain below 3071; if it is not among the turns, it changes
        // nothing.
        const std::uint64_t rank = m == firstChoice ? 4095 : static_cast<std::uint64_t>(gain + 1024);
        sortKeys_.push_back((rank << 32) | (static_cast<std::uint64_t>(static_cast<std::uint16_t>(m.from)) << 16) |
                            static_cast<std::uint16_t>(m.to));
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), std::greater<>());
    for (std::size_t i = 0; i < sortKeys_.size(); ++i)
        moves_[first + i] = TurnMove{static_cast<std::int16_t>((sortKeys_[i] >> 16) & 0xffff),
                                     static_cast<std::int16_t>(sortKeys_[i] & 0xffff)};
}

void TreeSearch::finish(Frame& frame) {
    if (stack_.size() == 1) {
        completeIteration(frame);
        return;
    }
    // For an entry window of 10 to 20, a best of 8 means at most 8, 25 means at least 25, and 15
    // is exact. This holds for both sides, as all scores are from the player's view.
    const Bound bound = frame.best <= frame.alphaAtEntry  ? Bound::Upper
                        : frame.best >= frame.betaAtEntry ? Bound::Lower
                                                          : Bound::Exact;
    table_.store(frame.key, frame.depth, toTable(frame.best, frame.ply), bound, frame.bestMove);
    leave(frame.best);
}

void TreeSearch::leave(int value) {
    // Copied, because pop_back() destroys the frame while its turn and range are still needed.
    const Frame child = stack_.back();
    stack_.pop_back();
    // Gives the child's part of moves_ back; a frame left before generating has an empty range and
    // changes nothing.
    if (child.entered && child.end > child.first) used_ = child.first;
    context_.position.unmake(child.via);
    Frame& parent = stack_.back();
    if (stack_.size() == 1) {
        const std::size_t index = parent.next - 1;
        value += rootNoise_[index];
        rootScores_[index] = value;
    }
    if (parent.side == Mine) {
        // Only a strictly better value replaces the best, so the earlier of two equal turns stays.
        if (value > parent.best) parent.best = value, parent.bestMove = child.via;
        parent.alpha = std::max(parent.alpha, value);
    } else {
        if (value < parent.best) parent.best = value, parent.bestMove = child.via;
        parent.beta = std::min(parent.beta, value);
    }
    if (parent.alpha >= parent.beta) parent.cut = true;
}

void TreeSearch::abortIteration() {
    while (stack_.size() > 1) {
        // Newest turn first, until the position is the root's again; the root itself has no turn
        // to take back.
        context_.position.unmake(stack_.back().via);
        stack_.pop_back();
    }
    // The turns searched so far at this depth include the best of the depth before, searched first.
    if (stack_.back().best > -Infinity) {
        // Reached only if some root turn was finished at this depth; otherwise the choice of the
        // previous iteration stands.
        best_ = stack_.back().bestMove;
        value_ = stack_.back().best;
    }
    stack_.clear();
    done_ = true;
}

void TreeSearch::completeIteration(const Frame& root) {
    // `root` lies inside stack_, so it must be read before the stack is cleared.
    best_ = root.bestMove;
    value_ = root.best;
    stack_.clear();
    // The next iteration looks at the best turns of this one first.
    std::vector<std::size_t> byScore(rootMoves_.size());
    for (std::size_t i = 0; i < byScore.size(); ++i) byScore[i] = i;
    // A turn that failed against the window may carry a score equal to the best one's. It was
    // searched later, so the stable sort keeps the true best in front, which abortIteration()
    // relies on.
    std::stable_sort(byScore.begin(), byScore.end(),
                     [&](std::size_t a, std::size_t b) { return rootScores_[a] > rootScores_[b]; });
    std::vector<TurnMove> moves;
    std::vector<int> noise;
    // Noise is looked up by position, so it has to move together with its turn.
    for (std::size_t i : byScore) moves.push_back(rootMoves_[i]), noise.push_back(rootNoise_[i]);
    rootMoves_ = moves;
    rootNoise_ = noise;
    rootScores_.assign(rootMoves_.size(), -Infinity);
    const bool decisive = value_ > Decisive || value_ < -Decisive;
    // The soft budget is checked only between iterations; left at 0, it ends the search after the
    // first.
    if (iteration_ >= settings_.maxDepth || context_.work >= settings_.softBudget || decisive) done_ = true;
}

}  // namespace engine
