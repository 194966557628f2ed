// The game record file: writing its lines, and the strict reader that follows the game it tells.
#include "files/game_record_file.h"

#include <charconv>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/utf8.h"
#include "rules/rule_set.h"
#include "rules/turn_order.h"

namespace {

// Turns a game record into text and back. The writing functions put out the lines in the very
// order in which Reader's stages expect them. Reader fills the header line by line, and at the
// holes line it starts a RecordedPlay from that header; every later turn, take-back or resignation
// is played on it before it is kept, so each entry is judged against the position reached so far.
// The first line refused ends the reading, and no record is handed out.
constexpr std::string_view FirstLine = "trizelle-releve";
// Counted in decoded characters, not bytes: a name with accents may take more than 20 bytes of
// UTF-8.
constexpr std::size_t NameCharacters = 20;

// Anything but a branch number is written as a dot, which the reader turns back into EmptyHole.
char occupantLetter(std::int16_t occupant) {
    return occupant >= 1 && occupant <= BranchCount ? static_cast<char>('0' + occupant) : '.';
}

}  // namespace

// Only the occupants, the owners, the active flags, whose turn and the winner matter; the holes'
// links are the board file's.
RecordedPlay::RecordedPlay(const GameRecordHeader& header) {
    // Set first, since assignBranches works from the count.
    game_.playerCount = static_cast<std::int16_t>(header.names.size());
    // assignBranches wants flags to fill, but the record says itself who is still in the race, so
    // these are dropped and the header's start position supplies the real ones.
    ActiveFlags unused{};
    // The reader has already refused unknown words, so for a record it read the fallback serves
    // only the empty word, which stands for the default rules.
    game_.rules = readRuleSetWord(header.rules).value_or(DefaultRules);
    assignBranches(game_.playerCount, game_.branchOwners, unused, game_.rules);
    putPosition(header.start, game_);
    game_.gameOver = false;
    // Position 0 is the start, so after n turns there are n + 1 positions, and the size of the
    // list is also the number of the next turn.
    positions_.push_back(positionOf(game_));
}

// Plays one entry on the position reached and answers why it cannot be played, or nothing when it
// was.
std::optional<Text> RecordedPlay::play(const GameRecordEntry& entry) {
    switch (entry.kind) {
        case GameRecordEntry::Kind::Turn: return playTurn(entry);
        case GameRecordEntry::Kind::TakeBack:
            // A take-back must undo at least one turn. After 5 turns there are 6 positions:
            // keeping 5 is refused (5 + 1 >= 6), while keeping 4 leaves 5 positions, and the next
            // turn is again number 5.
            if (entry.kept + 1 >= positions_.size()) return Text::RecordTakeBackAhead;
            positions_.resize(entry.kept + 1);
            putPosition(positions_.back(), game_);
            return std::nullopt;
        case GameRecordEntry::Kind::Resignation: return resign(entry.seat);
    }
    return Text::RecordUnknownLine;
}

// All checks come before the game is changed, so a refused turn leaves both the game and the
// positions as they were.
std::optional<Text> RecordedPlay::playTurn(const GameRecordEntry& entry) {
    if (game_.gameOver) return Text::RecordTurnAfterEnd;
    if (entry.number != positions_.size()) return Text::RecordTurnOrder;
    if (entry.seat != game_.currentPlayer) return Text::RecordNotSeatsTurn;
    const std::vector<std::int16_t>& path = entry.path;
    // An empty path is a pass: the board stays as it is and only the turn moves on.
    if (!path.empty()) {
        if (path.size() < 2) return Text::RecordNoLanding;
        if (!mayPickUp(game_.board, game_.branchOwners, path.front(), entry.seat))
            return Text::RecordNoPiece;
        // Works on a copy, so that a path refused halfway does not leave the piece lifted from the
        // real board.
        Board board = game_.board;
        const std::int16_t piece = board[path.front()].occupant;
        // The start hole is emptied before the landings are tested, so a path may come back
        // through it: 5 7 5 passes these tests, while 5 5 is refused as landing in place.
        board[path.front()].occupant = EmptyHole;
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (path[i] == path[i - 1]) return Text::RecordLandsInPlace;
            if (board[path[i]].occupant != EmptyHole) return Text::RecordLandsOnPiece;
        }
        board[path.back()].occupant = piece;
        game_.board = board;
    }
    advanceTurn(game_);
    // Taken after advanceTurn, so that the stored position already says who moves next.
    positions_.push_back(positionOf(game_));
    return std::nullopt;
}

// A resignation is no turn: it adds no position but amends the last one, so the turn numbers go on
// unchanged. Earlier positions keep the player's flag, and a take-back to one of them brings the
// player back into the race.
std::optional<Text> RecordedPlay::resign(std::int16_t seat) {
    if (game_.gameOver) return Text::RecordResignAfterEnd;
    if (game_.activeFlags[seat] != 1) return Text::RecordResignOutOfRace;
    game_.activeFlags[seat] = 0;
    int active = 0;
    for (int p = 1; p <= MaxPlayers; ++p) active += game_.activeFlags[p] == 1;
    // With one player left there is nobody to take turns with. The winner is not touched here, so
    // a result line after this must still name the one already set, or 0.
    game_.gameOver = active <= 1;
    if (!game_.gameOver && seat == game_.currentPlayer) {
        int player = seat;
        // Walks round the seats to the next one still in the race: in a game of three, seat 3
        // gives 3 % 3 + 1 = 1. It ends because at least two players are still active here.
        do player = player % game_.playerCount + 1;
        while (game_.activeFlags[player] != 1);
        game_.currentPlayer = static_cast<std::int16_t>(player);
    }
    positions_.back().activeFlags = game_.activeFlags;
    positions_.back().currentPlayer = game_.currentPlayer;
    positions_.back().gameOver = game_.gameOver;
    return std::nullopt;
}

namespace {

// A whole number written as the record writes it: digits only, no leading zero, within `top`.
std::optional<long> numberIn(std::string_view word, long bottom, long top) {
    // Nine digits at most always fit in a long, even one of 32 bits. "0" passes, "07" does not.
    if (word.empty() || word.size() > 9 || (word.size() > 1 && word.front() == '0')) return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end test refuses a word such as "12x", of which from_chars reads only the front. A minus
    // sign would be read, but callers give a bottom of 0 or more, which shuts it out.
    if (error != std::errc{} || end != word.data() + word.size() || value < bottom || value > top) return std::nullopt;
    return value;
}

// Splits at every single blank, so there is always at least one word, and a doubled or trailing
// blank yields an empty one. That makes stray blanks show up as a wrong word count or a bad
// number.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (;;) {
        const std::size_t space = line.find(' ', at);
        // Without a further blank the length is huge, and substr cuts it to the end of the line.
        words.push_back(line.substr(at, space - at));
        if (space == std::string_view::npos) return words;
        at = space + 1;
    }
}

// decodeUtf8 moves `at` past each character it reads. The empty name is valid.
bool validName(std::string_view name) {
    std::size_t at = 0, characters = 0;
    while (at < name.size()) {
        const std::optional<char32_t> character = platform::decodeUtf8(name, at);
        if (!character || *character < 0x20 || *character == 0x7F || !platform::codePage437Byte(*character))
            return false;
        ++characters;
    }
    return characters <= NameCharacters;
}

bool validDate(std::string_view date) {
    constexpr std::string_view Form = "dddd-dd-ddTdd:dd:ddZ";
    if (date.size() != Form.size()) return false;
    // The shape is checked first, so that `two` below only ever computes with digits.
    for (std::size_t i = 0; i < Form.size(); ++i)
        if (Form[i] == 'd' ? (date[i] < '0' || date[i] > '9') : date[i] != Form[i]) return false;
    // The two-digit number at an offset: in "2024-03-15T09:05:00Z", two(5) is 3, two(8) is 15 and
    // two(11) is 9.
    auto two = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    return two(5) >= 1 && two(5) <= 12 && two(8) >= 1 && two(8) <= 31 && two(11) <= 23 && two(14) <= 59 &&
           two(17) <= 59;
}

// Reads the record line by line; each step answers what is wrong with its line, empty when nothing.
class Reader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    GameRecordReading read() {
        GameRecordReading reading;
        if (text_.size() > GameRecordMaxBytes) return refuse(reading, 1, Text::RecordTooLarge);
        std::size_t number = 0;
        std::size_t at = 0;
        // Empty until the holes line has been read, since the play needs the whole header.
        std::optional<RecordedPlay> line;
        while (at < text_.size()) {
            const std::size_t end = text_.find('\n', at);
            const std::string_view text = text_.substr(at, end - at);
            // Without a line feed this wraps to 0, which does no harm because the reading is
            // refused before `at` is used again.
            at = end + 1;
            ++number;
            // Told only once every line before it was read: the first fault is the one told.
            if (end == std::string_view::npos) return refuse(reading, number, Text::RecordNoLastLineFeed);
            if (text.find('\r') != std::string_view::npos) return refuse(reading, number, Text::RecordCarriageReturn);
            if (const std::optional<Text> why = take(text, line)) return refuse(reading, number, *why);
        }
        if (stage_ < Stage::Turns) return refuse(reading, number + 1, Text::RecordEndsInHeader);
        reading.record = std::move(record_);
        return reading;
    }

private:
    // In the order of the file. The order counts: read() compares with `<` to tell whether the
    // header is complete.
    enum class Stage { Version, Date, Names, Computers, Rules, Pace, ToMove, InRace, First, Holes, Turns, Done };

    static GameRecordReading& refuse(GameRecordReading& reading, std::size_t line, Text why) {
        reading.record.reset();
        reading.line = line;
        reading.why = why;
        return reading;
    }

    // Judges one line by the current stage, stores what it says and moves the stage on; answers
    // the fault, or nothing.
    std::optional<Text> take(std::string_view text, std::optional<RecordedPlay>& line) {
        const std::vector<std::string_view> words = wordsOf(text);
        const std::string_view key = words.front();
        GameRecordHeader& header = record_.header;
        // The names read before this line. The number is final once the Names stage is over, and
        // from then on it is the top for every seat number.
        const long seats = static_cast<long>(header.names.size());
        switch (stage_) {
            case Stage::Version:
                if (key != FirstLine || words.size() != 2) return Text::RecordNotARecord;
                // A literal of its own, while the writer uses GameRecordVersion: a change to one
                // needs the other to follow.
                if (words[1] != "1") return Text::RecordOtherVersion;
                stage_ = Stage::Date;
                return {};
            case Stage::Date:
                if (key != "date" || words.size() != 2 || !validDate(words[1])) return Text::RecordBadDate;
                header.date = words[1];
                stage_ = Stage::Names;
                return {};
            case Stage::Names:
                if (key == "joueur") return takeName(text);
                // The first line that is no name closes the list. The same line then falls through
                // to the next stages, so "regles" right after the last name passes Names and
                // Computers in this one call.
                if (seats != 2 && seats != 3 && seats != 4 && seats != 6) return Text::RecordSeatCount;
                // Level 0 stands for a seat without an "ordinateur" line, and the writer skips it.
                header.levels.assign(header.names.size(), 0);
                stage_ = Stage::Computers;
                [[fallthrough]];
            case Stage::Computers:
                if (key == "ordinateur") return takeComputer(words);
                stage_ = Stage::Rules;
                [[fallthrough]];
            case Stage::Rules: {
                if (key != "regles") return Text::RecordNoRules;
                if (words.size() > 2) return Text::RecordRulesBlank;
                const std::string_view word = words.size() == 2 ? words[1] : std::string_view{};
                // Checked here, so that the play started later need not report a bad word. A lone
                // "regles" means the default rules.
                if (words.size() == 2 && !readRuleSetWord(word)) return Text::RecordUnknownRules;
                header.rules = word;
                stage_ = Stage::Pace;
                return {};
            }
            case Stage::Pace: {
                // 32767 is the largest value the 16-bit pace can hold.
                const auto pace = words.size() == 2 && key == "cadence" ? numberIn(words[1], 1, 32767) : std::nullopt;
                if (!pace) return Text::RecordBadPace;
                header.pace = static_cast<std::int16_t>(*pace);
                stage_ = Stage::ToMove;
                return {};
            }
            case Stage::ToMove: {
                const auto seat = words.size() == 2 && key == "trait" ? numberIn(words[1], 1, seats) : std::nullopt;
                if (!seat) return Text::RecordNoFirstMover;
                // The record has no line for the previous player, so both start as the same seat.
                header.start.currentPlayer = header.start.previousPlayer = static_cast<std::int16_t>(*seat);
                stage_ = Stage::InRace;
                return {};
            }
            case Stage::InRace: {
                if (key != "en-course") return Text::RecordNoRace;
                long last = 0;
                for (std::size_t i = 1; i < words.size(); ++i) {
                    // The bottom is one above the seat before, so the list must rise: "1 3"
                    // passes, "3 1" and "1 1" do not.
                    const auto seat = numberIn(words[i], last + 1, seats);
                    if (!seat) return Text::RecordRaceOrder;
                    header.start.activeFlags[static_cast<int>(*seat)] = 1;
                    last = *seat;
                }
                stage_ = Stage::First;
                return {};
            }
            case Stage::First: {
                // 0 is allowed here, unlike for the seat to move: it means nobody yet.
                const auto seat = words.size() == 2 && key == "premier" ? numberIn(words[1], 0, seats) : std::nullopt;
                if (!seat) return Text::RecordNoFirstFinisher;
                header.start.winner = static_cast<std::int16_t>(*seat);
                stage_ = Stage::Holes;
                return {};
            }
            case Stage::Holes: {
                if (words.size() != 2 || key != "trous" || words[1].size() != HoleCount)
                    return Text::RecordBadHoles;
                for (int hole = 1; hole <= HoleCount; ++hole) {
                    // Holes count from 1, characters from 0: hole 1 is the first character.
                    const char c = words[1][static_cast<std::size_t>(hole - 1)];
                    if (c != '.' && (c < '1' || c > '6')) return Text::RecordBadHole;
                    header.start.occupants[hole] = c == '.' ? EmptyHole : static_cast<std::int16_t>(c - '0');
                }
                // Must be done before the stage moves on, since the Turns stage uses the play
                // without testing that it is there.
                line.emplace(header);
                stage_ = Stage::Turns;
                return {};
            }
            case Stage::Turns: return takeEntry(words, *line);
            case Stage::Done: return Text::RecordAfterResult;
        }
        return Text::RecordUnknownLine;
    }

    // Takes the raw line instead of its words, because a name may itself hold blanks.
    std::optional<Text> takeName(std::string_view text) {
        GameRecordHeader& header = record_.header;
        const std::string seat = std::to_string(header.names.size() + 1);
        // Seats must be numbered in order without gaps: after two names only "joueur 3 " will do.
        const std::string lead = "joueur " + seat + " ";
        if (!text.starts_with(lead)) return Text::RecordSeatNumbers;
        if (header.names.size() == MaxPlayers) return Text::RecordTooManySeats;
        const std::string_view name = text.substr(lead.size());
        if (!validName(name)) return Text::RecordBadName;
        header.names.emplace_back(name);
        return {};
    }

    std::optional<Text> takeComputer(const std::vector<std::string_view>& words) {
        GameRecordHeader& header = record_.header;
        if (words.size() != 3) return Text::RecordBadComputer;
        // Seats must rise from line to line, so none can be given two levels.
        const auto seat = numberIn(words[1], lastComputer_ + 1, static_cast<long>(header.names.size()));
        if (!seat) return Text::RecordComputerSeat;
        const auto level = numberIn(words[2], 1, 3);
        if (!level) return Text::RecordComputerLevel;
        header.levels[static_cast<std::size_t>(*seat - 1)] = static_cast<std::int16_t>(*level);
        lastComputer_ = *seat;
        return {};
    }

    std::optional<Text> takeEntry(const std::vector<std::string_view>& words, RecordedPlay& line) {
        const long seats = static_cast<long>(record_.header.names.size());
        GameRecordEntry entry;
        const std::string_view key = words.front();
        if (key == "tour") {
            if (words.size() < 4) return Text::RecordBadTurn;
            // The top has nine digits, as many as numberIn takes.
            const auto number = numberIn(words[1], 1, 100000000);
            const auto seat = numberIn(words[2], 1, seats);
            if (!number || !seat) return Text::RecordTurnNumbers;
            entry.number = static_cast<std::size_t>(*number);
            entry.seat = static_cast<std::int16_t>(*seat);
            // "passe" counts only as the sole word after the seat and leaves the path empty;
            // anywhere else it fails as a hole number. A single hole gets through here, and
            // playTurn refuses it for want of a landing.
            if (words.size() != 4 || words[3] != "passe") {
                for (std::size_t i = 3; i < words.size(); ++i) {
                    const auto hole = numberIn(words[i], 1, HoleCount);
                    if (!hole) return Text::RecordPathHoles;
                    entry.path.push_back(static_cast<std::int16_t>(*hole));
                }
            }
        } else if (key == "reprise") {
            // 0 is allowed: it goes back to the start position.
            const auto kept = words.size() == 2 ? numberIn(words[1], 0, 100000000) : std::nullopt;
            if (!kept) return Text::RecordBadTakeBack;
            entry.kind = GameRecordEntry::Kind::TakeBack;
            entry.kept = static_cast<std::size_t>(*kept);
        } else if (key == "abandon") {
            const auto seat = words.size() == 2 ? numberIn(words[1], 1, seats) : std::nullopt;
            if (!seat) return Text::RecordBadResignation;
            entry.kind = GameRecordEntry::Kind::Resignation;
            entry.seat = static_cast<std::int16_t>(*seat);
        } else if (key == "resultat") {
            const auto winner = words.size() == 2 ? numberIn(words[1], 0, seats) : std::nullopt;
            if (!winner) return Text::RecordBadResult;
            // A result is only confirmed, not played: the replayed game must be over and have the
            // same winner. It is kept apart from the entries, and after it no further line is
            // taken.
            if (!line.game().gameOver) return Text::RecordEarlyResult;
            if (*winner != line.game().winner) return Text::RecordWrongWinner;
            record_.winner = static_cast<std::int16_t>(*winner);
            stage_ = Stage::Done;
            return {};
        } else {
            return Text::RecordUnknownLine;
        }
        // Played before it is stored, so the record holds only entries that can be replayed in
        // order.
        if (const std::optional<Text> why = line.play(entry)) return why;
        record_.entries.push_back(std::move(entry));
        return {};
    }

    std::string_view text_;
    Stage stage_ = Stage::Version;
    GameRecordFile record_;
    // The seat of the last "ordinateur" line, 0 before the first.
    long lastComputer_ = 0;
};

}  // namespace

// The lines must stay in the order of Reader's stages, or the text could not be read back.
std::string gameRecordHeaderText(const GameRecordHeader& header) {
    std::string text = std::string(FirstLine) + " " + std::to_string(GameRecordVersion) + "\n";
    text += "date " + header.date + "\n";
    for (std::size_t seat = 0; seat < header.names.size(); ++seat)
        text += "joueur " + std::to_string(seat + 1) + " " + header.names[seat] + "\n";
    for (std::size_t seat = 0; seat < header.levels.size(); ++seat)
        if (header.levels[seat] != 0)
            text += "ordinateur " + std::to_string(seat + 1) + " " + std::to_string(header.levels[seat]) + "\n";
    // No blank after a lone "regles": the reader would take it for a second, empty word.
    text += header.rules.empty() ? "regles\n" : "regles " + header.rules + "\n";
    text += "cadence " + std::to_string(header.pace) + "\n";
    text += "trait " + std::to_string(header.start.currentPlayer) + "\n";
    // The line stays open for the seats; its line feed comes with the "premier" line below.
    text += "en-course";
    for (int seat = 1; seat <= MaxPlayers; ++seat)
        if (header.start.activeFlags[seat] == 1) text += " " + std::to_string(seat);
    text += "\npremier " + std::to_string(header.start.winner) + "\ntrous ";
    for (int hole = 1; hole <= HoleCount; ++hole) text += occupantLetter(header.start.occupants[hole]);
    return text + "\n";
}

std::string gameRecordEntryText(const GameRecordEntry& entry) {
    switch (entry.kind) {
        case GameRecordEntry::Kind::Turn: {
            std::string text = "tour " + std::to_string(entry.number) + " " + std::to_string(entry.seat);
            if (entry.path.empty()) return text + " passe\n";
            for (const std::int16_t hole : entry.path) text += " " + std::to_string(hole);
            return text + "\n";
        }
        case GameRecordEntry::Kind::TakeBack: return "reprise " + std::to_string(entry.kept) + "\n";
        case GameRecordEntry::Kind::Resignation: return "abandon " + std::to_string(entry.seat) + "\n";
    }
    return {};
}

std::string gameRecordResultText(std::int16_t winner) { return "resultat " + std::to_string(winner) + "\n"; }

// A game still open has no winner set, and its text simply ends with the last entry.
std::string gameRecordText(const GameRecordFile& record) {
    std::string text = gameRecordHeaderText(record.header);
    for (const GameRecordEntry& entry : record.entries) text += gameRecordEntryText(entry);
    if (record.winner) text += gameRecordResultText(*record.winner);
    return text;
}

GameRecordReading readGameRecord(std::string_view text) { return Reader(text).read(); }

// Replays the entries from the start and gives the positions that remain: a take-back removes
// those it undoes, so this is the final line of play, not everything ever played. The answers of
// play() are not looked at, so the entries should be ones known to replay, as those from
// readGameRecord are.
std::vector<GamePosition> recordedLine(const GameRecordFile& record) {
    RecordedPlay line(record.header);
    for (const GameRecordEntry& entry : record.entries) line.play(entry);
    return line.positions();
}
