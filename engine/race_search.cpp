// The race plan: the player's own turns, searched layer by layer keeping the most promising
// positions (a beam) until every piece is home; the others stand still, or race as well.
#include "engine/race_search.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

// How far behind the best a first turn may fall in one future, in steps.
constexpr int FutureSpread = 8;

// Each step can be undone (a shifted xor, a product with an odd number), so different inputs never
// give the same output. That makes it fit for drawing between equals from a hash and a seed.
std::uint64_t scramble(std::uint64_t h) {
    h ^= h >> 33, h *= 0xff51afd7ed558ccdu, h ^= h >> 33;
    return h;
}

}  // namespace

// moves_ gets its full size here because expand() hands its raw storage to the generator, which
// writes into it without growing it.
RaceSearch::RaceSearch(SearchContext& context, const RaceSettings& settings, std::uint32_t seed)
    : context_(context), settings_(settings), seed_(seed), moves_(MaxPlayerTurns) {}

// Each pass either expands one state of the present layer or, when all are expanded, closes the
// layer, which builds the next one or ends the future. The work is compared with `until` only
// between these steps, so a call can overshoot by one of them. Everything needed to go on is kept
// in members, and a later call resumes where this one stopped.
bool RaceSearch::run(std::uint64_t until) {
    if (!started_) begin();
    while (!done_ && context_.work < until) {
        if (nextState_ < states_.size()) {
            expand(nextState_++);
        } else {
            closeLayer();
        }
    }
    return done_;
}

// Splits the position in two: the player's pieces go into rootHoles_ and branches_, and board_
// keeps only the others. A piece's index in these lists stays its name for the whole search. The
// context's position itself is never moved by this class, so what is asked of it later describes
// the start of the search.
void RaceSearch::begin() {
    started_ = true;
    const Position& position = context_.position;
    const int player = context_.player;
    board_ = position.board();
    pieceCount_ = static_cast<std::size_t>(position.pieceCount(player));
    for (int branch = 1; branch <= BranchCount; ++branch) needed_ += position.owners()[branch] == player ? ZoneSize : 0;
    urgency_ = urgencyTable(position, context_.distances, player, context_.weights);
    root_ = State{position.hash(), position.distance(player), position.squares(player), 0, 0, 0, 0, 0, Pass};
    for (std::size_t i = 0; i < pieceCount_; ++i) {
        const std::int16_t hole = position.pieces(player)[i];
        const int branch = board_[hole].occupant;
        branches_.push_back(static_cast<std::int16_t>(branch));
        rootHoles_.push_back(hole);
        root_.home += context_.distances.inTarget(branch, hole);
        root_.urgency += urgency_[static_cast<std::size_t>(hole)];
        board_[hole].occupant = EmptyHole;
    }
    // Copied only after the player's pieces were lifted, so load() can put them back wherever a
    // state has them. Entry 0 is a filler that lets hole numbers index the row directly.
    if (settings_.othersRace)
        for (int hole = 0; hole <= HoleCount; ++hole)
            rootOthers_.push_back(static_cast<std::int8_t>(hole == 0 ? EmptyHole : board_[hole].occupant));
    if (pieceCount_ == 0 || position.finished(player)) {
        best_ = Pass;
        done_ = true;
        return;
    }
    startFuture();
}

// Goes back to the root for another future while candidates_ and future_ carry over. Only
// othersPlay() reads futureSeed_, so the futures differ only when the others race. futureWork_
// gives each future a budget of its own.
void RaceSearch::startFuture() {
    states_.assign(1, root_);
    holes_ = rootHoles_;
    others_ = rootOthers_;
    children_.clear();
    nextState_ = 0;
    depth_ = 0;
    futureSeed_ = scramble(seed_ + 0x9e3779b97f4a7c15u * static_cast<std::uint64_t>(future_ + 1));
    futureWork_ = context_.work;
}

// Between uses board_ holds none of the player's pieces, so each load() is paired with an unload()
// of the same holes. When the others race, their whole row is written over board_, and whatever an
// earlier state left there does not matter.
void RaceSearch::load(std::size_t state, const std::int16_t* holes) {
    if (settings_.othersRace) {
        const std::int8_t* others = &others_[state * (HoleCount + 1)];
        for (int hole = 1; hole <= HoleCount; ++hole) board_[hole].occupant = others[hole];
    }
    for (std::size_t i = 0; i < pieceCount_; ++i) board_[holes[i]].occupant = branches_[i];
}

void RaceSearch::unload(const std::int16_t* holes) {
    for (std::size_t i = 0; i < pieceCount_; ++i) board_[holes[i]].occupant = EmptyHole;
}

// Moves one piece for each opponent still playing and keeps the hash in step, so that a later
// opponent's draw depends on the earlier answers. An opponent with any turn takes one, even if its
// best turn loses steps, because the first turn found is accepted whatever its gain.
void RaceSearch::othersPlay(std::uint64_t& hash) {
    const Position& position = context_.position;
    const Distances& distances = context_.distances;
    const int count = position.playerCount();
    // Each opponent's pieces, farthest from home first: no turn gains more than its piece's
    // distance, so once the best found gains more than the next piece's, the search stops.
    std::array<std::array<std::pair<int, std::int16_t>, HoleCount>, MaxPlayers + 1> pieces;
    std::array<int, MaxPlayers + 1> held{};
    for (std::int16_t hole = 1; hole <= HoleCount; ++hole) {
        const int branch = board_[hole].occupant;
        if (!BranchOwners::holds(branch)) continue;
        const int owner = position.owners()[branch];
        if (owner < 1 || owner > MaxPlayers || owner == context_.player) continue;
        const auto o = static_cast<std::size_t>(owner);
        pieces[o][static_cast<std::size_t>(held[o]++)] = {distances(branch, hole), hole};
    }
    std::array<std::int16_t, HoleCount> ends{};
    // In turn order, from the player after this one.
    for (int step = 1; step < count; ++step) {
        // Wraps round the table: for player 2 of 4 the steps 1, 2 and 3 give players 3, 4 and 1.
        const int other = (context_.player - 1 + step) % count + 1;
        if (!position.playing(other)) continue;
        auto& list = pieces[static_cast<std::size_t>(other)];
        const auto end = list.begin() + held[static_cast<std::size_t>(other)];
        std::sort(list.begin(), end, [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        TurnMove best = Pass;
        int bestGain = 0;
        std::uint64_t bestDraw = 0;
        for (auto it = list.begin(); it != end; ++it) {
            const auto [here, hole] = *it;
            // The comparison is strict because a piece exactly bestGain steps away can still tie
            // and win the draw. With a best gain of 5, pieces 5 steps away are tried and the first
            // one 4 away ends the loop.
            if (best != Pass && here < bestGain) break;
            const int branch = board_[hole].occupant;
            const int found = context_.generator.turnEnds(board_, hole, ends.data());
            context_.work += 1 + static_cast<std::uint64_t>(found) / 2;
            for (int i = 0; i < found; ++i) {
                const std::int16_t to = ends[static_cast<std::size_t>(i)];
                const int gain = here - distances(branch, to);
                if (best != Pass && gain < bestGain) continue;
                // Between equal turns the future decides, the same way wherever it meets them.
                const std::uint64_t draw = scramble(hash ^ futureSeed_ ^ (static_cast<std::uint64_t>(hole) << 40) ^
                                                    (static_cast<std::uint64_t>(to) << 20));
                if (best == Pass || gain > bestGain || draw > bestDraw)
                    best = TurnMove{hole, to}, bestGain = gain, bestDraw = draw;
            }
        }
        if (best == Pass) continue;
        const int branch = board_[best.from].occupant;
        hash ^= ZobristKeys.piece(best.from, branch) ^ ZobristKeys.piece(best.to, branch);
        movePiece(board_, best.from, best.to);
    }
}

// Recounts from board_ the sum that Position keeps as distance(), since the position's own sums do
// not follow the raced board. With opponents at 30 and 42 steps the result is 30 times the
// distance weight; with no opponent playing, least stays -1 and the result is 0.
int RaceSearch::rivalOn() const {
    const Position& position = context_.position;
    std::array<int, MaxPlayers + 1> left{};
    for (int branch = 1; branch <= BranchCount; ++branch) {
        const int owner = position.owners()[branch];
        if (owner >= 1 && owner <= MaxPlayers) left[static_cast<std::size_t>(owner)] -= context_.distances.homeSum(branch);
    }
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int branch = board_[hole].occupant;
        if (!BranchOwners::holds(branch)) continue;
        const int owner = position.owners()[branch];
        if (owner >= 1 && owner <= MaxPlayers) left[static_cast<std::size_t>(owner)] += context_.distances(branch, hole);
    }
    int least = -1;
    for (int other = 1; other <= position.playerCount(); ++other)
        if (other != context_.player && position.playing(other) && (least < 0 || left[static_cast<std::size_t>(other)] < least))
            least = left[static_cast<std::size_t>(other)];
    return std::max(0, least) * context_.weights.distance;
}

// Adds one child for each turn the player has in this state. The sums are carried over by the
// difference the moved piece makes, as in Position::make(), so no child needs a board of its own.
// Only children_ grows here, which keeps the references into states_ and holes_ valid.
void RaceSearch::expand(std::size_t index) {
    const State& state = states_[index];
    const std::int16_t* holes = piecesOf(index);
    std::array<std::int16_t, HoleCount + 1> pieceAt{};
    for (std::size_t i = 0; i < pieceCount_; ++i) pieceAt[static_cast<std::size_t>(holes[i])] = static_cast<std::int16_t>(i);
    load(index, holes);
    const int count = context_.generator.playerTurns(board_, context_.position.owners(),
                                                     static_cast<std::int16_t>(context_.player), moves_.data());
    unload(holes);
    context_.work += 4 + static_cast<std::uint64_t>(count);
    const Distances& distances = context_.distances;
    const Weights& w = context_.weights;
    for (int m = 0; m < count; ++m) {
        const TurnMove move = moves_[static_cast<std::size_t>(m)];
        const std::int16_t piece = pieceAt[static_cast<std::size_t>(move.from)];
        const int branch = branches_[static_cast<std::size_t>(piece)];
        const int from = distances(branch, move.from), to = distances(branch, move.to);
        Child child;
        child.parent = static_cast<std::uint32_t>(index);
        child.piece = piece;
        child.to = move.to;
        child.hash = state.hash ^ ZobristKeys.piece(move.from, branch) ^ ZobristKeys.piece(move.to, branch);
        child.distance = state.distance + to - from;
        child.squares = state.squares + to * to - from * from;
        child.home = state.home + int(distances.inTarget(branch, move.to)) - int(distances.inTarget(branch, move.from));
        child.urgency = state.urgency + urgency_[static_cast<std::size_t>(move.to)] - urgency_[static_cast<std::size_t>(move.from)];
        // Walled and rival are the parent's values: they are worked out in closeLayer(), and only
        // for the states that are kept. The others' answers to this turn therefore show in the
        // ranks one layer later.
        child.walled = state.walled;
        child.rival = state.rival;
        // Lower is better, and the rival's steps come off: with settings_.rival at 50, a rival
        // value of 300 lowers the rank by 150.
        child.rank = w.distance * child.distance + w.square * child.squares / 16 + child.urgency + child.walled -
                     settings_.rival * child.rival / 100;
        child.path = state.path + child.rank;
        // Drawn from seed_ and not from futureSeed_, so the player's own ties fall the same way in
        // every future.
        child.chance = static_cast<std::uint32_t>(scramble(child.hash ^ seed_) >> 32);
        children_.push_back(child);
    }
}

void RaceSearch::closeLayer() {
    ++depth_;
    ++context_.work;
    // Between equal ranks the lower path wins, which favours early progress: ranks 55 then 40
    // (path 95) come before 60 then 40 (path 100).
    const auto before = [](const Child& a, const Child& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.path != b.path) return a.path < b.path;
        if (a.chance != b.chance) return a.chance < b.chance;
        return a.parent != b.parent ? a.parent < b.parent : a.to < b.to;
    };
    const bool finishing = std::any_of(children_.begin(), children_.end(), [&](const Child& c) { return c.home == needed_; });
    // The first layer in which a line brings every piece home ends the future, since a deeper one
    // could only finish later. The default budget of 0 is already used up here, so each future
    // then ends after one layer.
    const bool last = finishing || depth_ >= settings_.maxDepth || context_.work - futureWork_ >= settings_.budget;
    // The best few of the layer, each position once; the last layer is judged whole.
    const std::size_t keep = last ? children_.size() : std::min(children_.size(), static_cast<std::size_t>(settings_.width) * 2);
    // Twice the width is sorted to leave room for the duplicates dropped below: at width 300, the
    // best 600. On the last layer `keep` is the full size and this call does nothing.
    std::nth_element(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(keep), children_.end(), before);
    children_.resize(keep);
    std::sort(children_.begin(), children_.end(), before);
    if (children_.empty() && depth_ == 1) {
        // No turn at all: the root has nothing to play.
        best_ = Pass;
        done_ = true;
        return;
    }
    if (last || children_.empty()) {
        endFuture();
        return;
    }
    // Built beside the old layer, because parents, their holes and their boards are read from it
    // until the last child is placed.
    std::vector<State> states;
    std::vector<std::int16_t> holes;
    std::vector<std::int8_t> others;
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(keep);
    for (const Child& child : children_) {
        if (states.size() >= static_cast<std::size_t>(settings_.width)) break;
        // The same turns in another order reach the same position and hash. The children are
        // sorted, so the copy kept is the best one.
        if (!seen.insert(child.hash).second) continue;
        const State& parent = states_[child.parent];
        const std::int16_t* parentHoles = piecesOf(child.parent);
        State next{child.hash, child.distance, child.squares, child.home, child.urgency, child.walled, child.rival, child.path, parent.first};
        if (depth_ == 1) next.first = TurnMove{parentHoles[child.piece], child.to};
        for (std::size_t i = 0; i < pieceCount_; ++i)
            holes.push_back(i == static_cast<std::size_t>(child.piece) ? child.to : parentHoles[i]);
        if (settings_.othersRace) {
            // The opponents answer on the whole board.
            const std::int16_t* mine = &holes[holes.size() - pieceCount_];
            // Restores the others as they stood before this child's turn, then lifts the player's
            // old holes before setting the new ones, so that the moved piece does not stand in two
            // places.
            load(child.parent, parentHoles);
            unload(parentHoles);
            for (std::size_t i = 0; i < pieceCount_; ++i) board_[mine[i]].occupant = branches_[i];
            othersPlay(next.hash);
            if (settings_.rival > 0) next.rival = rivalOn();
            // The others' answers may have walled a piece of the player's in: later layers see it.
            if (context_.weights.shutInOwn > 0)
                next.walled = shutIn(board_, context_.position, context_.distances, context_.generator, context_.player,
                                     context_.weights);
            unload(mine);
            for (int hole = 0; hole <= HoleCount; ++hole)
                others.push_back(static_cast<std::int8_t>(hole == 0 ? EmptyHole : board_[hole].occupant));
        }
        states.push_back(next);
    }
    children_.clear();
    states_ = std::move(states);
    holes_ = std::move(holes);
    others_ = std::move(others);
    nextState_ = 0;
}

// Reduces the last layer to one figure per first turn, adds it to the running totals, and then
// either starts the next future or makes the choice. `seen` is never empty here, because a first
// layer without children was dealt with in closeLayer(); this is what allows the results of
// min_element to be read unchecked.
void RaceSearch::endFuture() {
    // Each first turn is worth its best line in this future: home counts above every position
    // still on the way. How far it falls behind the best is bounded, so that one future where
    // a turn went wrong does not outweigh all the others.
    const int spread = FutureSpread * context_.weights.distance;
    const auto value = [&](const Child& c) { return c.home == needed_ ? -spread : c.rank; };
    std::vector<Candidate> seen;
    // Every line kept is walled in for good (only on a board shut like no game leaves it): their
    // first turns are worth the same.
    for (const State& state : children_.empty() ? states_ : std::vector<State>{})
        if (std::none_of(seen.begin(), seen.end(), [&](const Candidate& c) { return c.first == state.first; }))
            seen.push_back(Candidate{state.first, 0});
    // After one layer the states still hold only the root, whose first turn is Pass, so the turn
    // is read from the child itself.
    for (const Child& child : children_) {
        const TurnMove first =
            depth_ == 1 ? TurnMove{piecesOf(child.parent)[child.piece], child.to} : states_[child.parent].first;
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const Candidate& c) { return c.first == first; });
        if (it == seen.end())
            seen.push_back(Candidate{first, value(child)});
        else
            it->behind = std::min<std::int64_t>(it->behind, value(child));
    }
    // The children are in order: between equals, the first turn whose line came first.
    const std::int64_t best =
        std::min_element(seen.begin(), seen.end(), [](const Candidate& a, const Candidate& b) { return a.behind < b.behind; })->behind;
    // With a spread of 80, values of 120, 150 and 260 become 0, 30 and 80. Where some line got
    // home the best is -80, and a turn whose best rank is 0 or more falls the full 80 behind.
    for (Candidate& c : seen) c.behind = std::min<std::int64_t>(c.behind - best, spread);
    // Every candidate must carry one term per future for the sums to compare. One that is missing
    // from this future is charged the full spread; one first met now is charged it for each
    // earlier future: 30 behind in the third future gives 30 + 2 * 80 = 190.
    for (Candidate& known : candidates_) {
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const Candidate& c) { return c.first == known.first; });
        known.behind += it == seen.end() ? spread : it->behind;
    }
    for (const Candidate& c : seen)
        if (std::none_of(candidates_.begin(), candidates_.end(), [&](const Candidate& k) { return k.first == c.first; }))
            candidates_.push_back(Candidate{c.first, c.behind + static_cast<std::int64_t>(future_) * spread});
    ++future_;
    // A setting of 0 or less still plays one future.
    if (future_ < std::max(1, settings_.futures)) {
        startFuture();
        return;
    }
    // The first found wins between equals: the first future's order.
    const auto chosen = std::min_element(candidates_.begin(), candidates_.end(),
                                         [](const Candidate& a, const Candidate& b) { return a.behind < b.behind; });
    best_ = chosen->first;
    done_ = true;
}

}  // namespace engine
