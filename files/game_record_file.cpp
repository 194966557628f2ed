// The game record file: writing its lines, and the strict reader that follows the game it tells.
#include "files/game_record_file.h"

#include <charconv>
#include <utility>

#include "platform/code_page_437.h"
#include "platform/utf8.h"
#include "rules/rule_set.h"
#include "rules/turn_order.h"

namespace {

constexpr std::string_view FirstLine = "trizelle-releve";
constexpr std::size_t NameCharacters = 20;

char occupantLetter(std::int16_t occupant) {
    return occupant >= 1 && occupant <= BranchCount ? static_cast<char>('0' + occupant) : '.';
}

// The game the record tells, played on as its lines are read: only the occupants, the owners, the
// active flags, whose turn and the winner matter; the holes' links are the board file's.
struct PlayedLine {
    GameState game{};
    std::vector<GamePosition> positions;  // the start, then after each turn that stands

    explicit PlayedLine(const GameRecordHeader& header) {
        game.playerCount = static_cast<std::int16_t>(header.names.size());
        ActiveFlags unused{};
        game.rules = readRuleSetWord(header.rules).value_or(DefaultRules);
        assignBranches(game.playerCount, game.branchOwners, unused, game.rules);
        putPosition(header.start, game);
        game.gameOver = false;
        positions.push_back(positionOf(game));
    }

    std::string play(const GameRecordEntry& entry) {
        switch (entry.kind) {
            case GameRecordEntry::Kind::Turn: return playTurn(entry);
            case GameRecordEntry::Kind::TakeBack:
                if (entry.kept + 1 >= positions.size()) return "a take-back to a turn not yet played";
                positions.resize(entry.kept + 1);
                putPosition(positions.back(), game);
                return {};
            case GameRecordEntry::Kind::Resignation: return resign(entry.seat);
        }
        return "an unknown line";
    }

    std::string playTurn(const GameRecordEntry& entry) {
        if (game.gameOver) return "a turn after the end of the game";
        if (entry.number != positions.size()) return "a turn numbered out of order";
        if (entry.seat != game.currentPlayer) return "a turn by a seat whose turn it is not";
        const std::vector<std::int16_t>& path = entry.path;
        if (!path.empty()) {
            if (path.size() < 2) return "a path without a landing";
            if (!mayPickUp(game.board, game.branchOwners, path.front(), entry.seat))
                return "a path from a hole without the seat's piece";
            Board board = game.board;
            const std::int16_t piece = board[path.front()].occupant;
            board[path.front()].occupant = EmptyHole;
            for (std::size_t i = 1; i < path.size(); ++i) {
                if (path[i] == path[i - 1]) return "a path landing where it stands";
                if (board[path[i]].occupant != EmptyHole) return "a path landing on a piece";
            }
            board[path.back()].occupant = piece;
            game.board = board;
        }
        advanceTurn(game);
        positions.push_back(positionOf(game));
        return {};
    }

    // The seat leaves the race; when it was its turn, the turn goes to the next seat in the race.
    std::string resign(std::int16_t seat) {
        if (game.gameOver) return "a resignation after the end of the game";
        if (game.activeFlags[seat] != 1) return "a resignation by a seat out of the race";
        game.activeFlags[seat] = 0;
        int active = 0;
        for (int p = 1; p <= MaxPlayers; ++p) active += game.activeFlags[p] == 1;
        game.gameOver = active <= 1;
        if (!game.gameOver && seat == game.currentPlayer) {
            int player = seat;
            do player = player % game.playerCount + 1;
            while (game.activeFlags[player] != 1);
            game.currentPlayer = static_cast<std::int16_t>(player);
        }
        positions.back().activeFlags = game.activeFlags;
        positions.back().currentPlayer = game.currentPlayer;
        positions.back().gameOver = game.gameOver;
        return {};
    }
};

// A whole number written as the record writes it: digits only, no leading zero, within `top`.
std::optional<long> numberIn(std::string_view word, long bottom, long top) {
    if (word.empty() || word.size() > 9 || (word.size() > 1 && word.front() == '0')) return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || value < bottom || value > top) return std::nullopt;
    return value;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (;;) {
        const std::size_t space = line.find(' ', at);
        words.push_back(line.substr(at, space - at));
        if (space == std::string_view::npos) return words;
        at = space + 1;
    }
}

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
    for (std::size_t i = 0; i < Form.size(); ++i)
        if (Form[i] == 'd' ? (date[i] < '0' || date[i] > '9') : date[i] != Form[i]) return false;
    auto two = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    return two(5) >= 1 && two(5) <= 12 && two(8) >= 1 && two(8) <= 31 && two(11) <= 23 && two(14) <= 59 &&
           two(17) <= 59;
}

// Reads the record line by line; each step answers what is wrong with its line, empty when nothing.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    GameRecordReading read() {
        GameRecordReading reading;
        if (text_.size() > GameRecordMaxBytes) return refuse(reading, 1, "a record larger than 4 MiB");
        std::size_t number = 0;
        std::size_t at = 0;
        std::optional<PlayedLine> line;
        while (at < text_.size()) {
            const std::size_t end = text_.find('\n', at);
            const std::string_view text = text_.substr(at, end - at);
            at = end + 1;
            ++number;
            // Told only once every line before it was read: the first fault is the one told.
            if (end == std::string_view::npos) return refuse(reading, number, "a last line without its line feed");
            if (text.find('\r') != std::string_view::npos) return refuse(reading, number, "a carriage return");
            if (const std::string why = take(text, line); !why.empty()) return refuse(reading, number, why);
        }
        if (stage_ < Stage::Turns) return refuse(reading, number + 1, "a record that ends within its header");
        reading.record = std::move(record_);
        return reading;
    }

private:
    enum class Stage { Version, Date, Names, Computers, Rules, Pace, ToMove, InRace, First, Holes, Turns, Done };

    static GameRecordReading& refuse(GameRecordReading& reading, std::size_t line, std::string why) {
        reading.record.reset();
        reading.line = line;
        reading.why = std::move(why);
        return reading;
    }

    std::string take(std::string_view text, std::optional<PlayedLine>& line) {
        const std::vector<std::string_view> words = wordsOf(text);
        const std::string_view key = words.front();
        GameRecordHeader& header = record_.header;
        const long seats = static_cast<long>(header.names.size());
        switch (stage_) {
            case Stage::Version:
                if (key != FirstLine || words.size() != 2) return "not a game record";
                if (words[1] != "1") return "a record version this game does not read";
                stage_ = Stage::Date;
                return {};
            case Stage::Date:
                if (key != "date" || words.size() != 2 || !validDate(words[1])) return "a date other than YYYY-MM-DDTHH:MM:SSZ";
                header.date = words[1];
                stage_ = Stage::Names;
                return {};
            case Stage::Names:
                if (key == "joueur") return takeName(text);
                if (seats != 2 && seats != 3 && seats != 4 && seats != 6) return "a game of other than 2, 3, 4 or 6 seats";
                header.levels.assign(header.names.size(), 0);
                stage_ = Stage::Computers;
                [[fallthrough]];
            case Stage::Computers:
                if (key == "ordinateur") return takeComputer(words);
                stage_ = Stage::Rules;
                [[fallthrough]];
            case Stage::Rules: {
                if (key != "regles") return "the rules line is missing";
                if (words.size() > 2) return "a rules word with a blank";
                const std::string_view word = words.size() == 2 ? words[1] : std::string_view{};
                if (words.size() == 2 && !readRuleSetWord(word)) return "rules this game does not know";
                header.rules = word;
                stage_ = Stage::Pace;
                return {};
            }
            case Stage::Pace: {
                const auto pace = words.size() == 2 && key == "cadence" ? numberIn(words[1], 1, 32767) : std::nullopt;
                if (!pace) return "a pace other than 1 to 32767";
                header.pace = static_cast<std::int16_t>(*pace);
                stage_ = Stage::ToMove;
                return {};
            }
            case Stage::ToMove: {
                const auto seat = words.size() == 2 && key == "trait" ? numberIn(words[1], 1, seats) : std::nullopt;
                if (!seat) return "no seat of the game to move first";
                header.start.currentPlayer = header.start.previousPlayer = static_cast<std::int16_t>(*seat);
                stage_ = Stage::InRace;
                return {};
            }
            case Stage::InRace: {
                if (key != "en-course") return "the seats in the race are missing";
                long last = 0;
                for (std::size_t i = 1; i < words.size(); ++i) {
                    const auto seat = numberIn(words[i], last + 1, seats);
                    if (!seat) return "seats in the race out of order or not of the game";
                    header.start.activeFlags[static_cast<int>(*seat)] = 1;
                    last = *seat;
                }
                stage_ = Stage::First;
                return {};
            }
            case Stage::First: {
                const auto seat = words.size() == 2 && key == "premier" ? numberIn(words[1], 0, seats) : std::nullopt;
                if (!seat) return "no first seat to finish, nor 0";
                header.start.winner = static_cast<std::int16_t>(*seat);
                stage_ = Stage::Holes;
                return {};
            }
            case Stage::Holes: {
                if (words.size() != 2 || key != "trous" || words[1].size() != HoleCount)
                    return "the holes line is not 121 holes";
                for (int hole = 1; hole <= HoleCount; ++hole) {
                    const char c = words[1][static_cast<std::size_t>(hole - 1)];
                    if (c != '.' && (c < '1' || c > '6')) return "a hole neither empty nor a branch's piece";
                    header.start.occupants[hole] = c == '.' ? EmptyHole : static_cast<std::int16_t>(c - '0');
                }
                line.emplace(header);
                stage_ = Stage::Turns;
                return {};
            }
            case Stage::Turns: return takeEntry(words, *line);
            case Stage::Done: return "a line after the result";
        }
        return "a line out of place";
    }

    std::string takeName(std::string_view text) {
        GameRecordHeader& header = record_.header;
        const std::string seat = std::to_string(header.names.size() + 1);
        const std::string lead = "joueur " + seat + " ";
        if (!text.starts_with(lead)) return "seats not numbered 1, 2, 3... in order";
        if (header.names.size() == MaxPlayers) return "more than 6 seats";
        const std::string_view name = text.substr(lead.size());
        if (!validName(name)) return "a name of more than 20 characters, or with one the game cannot show";
        header.names.emplace_back(name);
        return {};
    }

    std::string takeComputer(const std::vector<std::string_view>& words) {
        GameRecordHeader& header = record_.header;
        if (words.size() != 3) return "a computer line other than: ordinateur SEAT LEVEL";
        const auto seat = numberIn(words[1], lastComputer_ + 1, static_cast<long>(header.names.size()));
        if (!seat) return "a computer seat out of order or not of the game";
        const auto level = numberIn(words[2], 1, 3);
        if (!level) return "a computer level other than 1, 2 or 3";
        header.levels[static_cast<std::size_t>(*seat - 1)] = static_cast<std::int16_t>(*level);
        lastComputer_ = *seat;
        return {};
    }

    std::string takeEntry(const std::vector<std::string_view>& words, PlayedLine& line) {
        const long seats = static_cast<long>(record_.header.names.size());
        GameRecordEntry entry;
        const std::string_view key = words.front();
        if (key == "tour") {
            if (words.size() < 4) return "a turn other than: tour NUMBER SEAT HOLES, or passe";
            const auto number = numberIn(words[1], 1, 100000000);
            const auto seat = numberIn(words[2], 1, seats);
            if (!number || !seat) return "a turn's number or seat that is not one";
            entry.number = static_cast<std::size_t>(*number);
            entry.seat = static_cast<std::int16_t>(*seat);
            if (words.size() != 4 || words[3] != "passe") {
                for (std::size_t i = 3; i < words.size(); ++i) {
                    const auto hole = numberIn(words[i], 1, HoleCount);
                    if (!hole) return "a path through something other than holes 1 to 121";
                    entry.path.push_back(static_cast<std::int16_t>(*hole));
                }
            }
        } else if (key == "reprise") {
            const auto kept = words.size() == 2 ? numberIn(words[1], 0, 100000000) : std::nullopt;
            if (!kept) return "a take-back other than: reprise TURNS-KEPT";
            entry.kind = GameRecordEntry::Kind::TakeBack;
            entry.kept = static_cast<std::size_t>(*kept);
        } else if (key == "abandon") {
            const auto seat = words.size() == 2 ? numberIn(words[1], 1, seats) : std::nullopt;
            if (!seat) return "a resignation other than: abandon SEAT";
            entry.kind = GameRecordEntry::Kind::Resignation;
            entry.seat = static_cast<std::int16_t>(*seat);
        } else if (key == "resultat") {
            const auto winner = words.size() == 2 ? numberIn(words[1], 0, seats) : std::nullopt;
            if (!winner) return "a result other than: resultat SEAT, or 0";
            if (!line.game.gameOver) return "a result before the end of the game";
            if (*winner != line.game.winner) return "a result other than the seat that finished first";
            record_.winner = static_cast<std::int16_t>(*winner);
            stage_ = Stage::Done;
            return {};
        } else {
            return "a line that is neither a turn, a take-back, a resignation nor the result";
        }
        if (std::string why = line.play(entry); !why.empty()) return why;
        record_.entries.push_back(std::move(entry));
        return {};
    }

    std::string_view text_;
    Stage stage_ = Stage::Version;
    GameRecordFile record_;
    long lastComputer_ = 0;
};

}  // namespace

std::string gameRecordHeaderText(const GameRecordHeader& header) {
    std::string text = std::string(FirstLine) + " " + std::to_string(GameRecordVersion) + "\n";
    text += "date " + header.date + "\n";
    for (std::size_t seat = 0; seat < header.names.size(); ++seat)
        text += "joueur " + std::to_string(seat + 1) + " " + header.names[seat] + "\n";
    for (std::size_t seat = 0; seat < header.levels.size(); ++seat)
        if (header.levels[seat] != 0)
            text += "ordinateur " + std::to_string(seat + 1) + " " + std::to_string(header.levels[seat]) + "\n";
    text += header.rules.empty() ? "regles\n" : "regles " + header.rules + "\n";
    text += "cadence " + std::to_string(header.pace) + "\n";
    text += "trait " + std::to_string(header.start.currentPlayer) + "\n";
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

std::string gameRecordText(const GameRecordFile& record) {
    std::string text = gameRecordHeaderText(record.header);
    for (const GameRecordEntry& entry : record.entries) text += gameRecordEntryText(entry);
    if (record.winner) text += gameRecordResultText(*record.winner);
    return text;
}

GameRecordReading readGameRecord(std::string_view text) { return Reader(text).read(); }

std::vector<GamePosition> recordedLine(const GameRecordFile& record) {
    PlayedLine line(record.header);
    for (const GameRecordEntry& entry : record.entries) line.play(entry);
    return line.positions;
}
