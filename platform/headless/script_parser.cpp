// Reads an input script line by line; each command adds its events at the current script time
// and moves that time on by what the command lasts.
#include <charconv>
#include <map>
#include <optional>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/headless/utf8_text.h"

namespace headless {

namespace {

constexpr std::uint64_t KeyMs = 10;
constexpr std::uint64_t PressMs = 30;
// Counted from the press, not from the release: a click at 500 presses at 500, releases at 530 and
// lets the next command start at 1530.
constexpr std::uint64_t ClickMs = 1030;

const std::map<std::string_view, int>& namedKeys() {
    static const std::map<std::string_view, int> keys{
        {"bksp", 8}, {"tab", 9}, {"enter", 13}, {"esc", 27}, {"space", 32},
    };
    return keys;
}

// Keys without a character code: they enter as 0, then this scan code.
const std::map<std::string_view, int>& extendedKeys() {
    static const std::map<std::string_view, int> keys{
        {"up", 72},   {"down", 80}, {"left", 75}, {"right", 77}, {"home", 71}, {"end", 79},
        {"pgup", 73}, {"pgdn", 81}, {"ins", 82},  {"del", 83},   {"f1", 59},   {"f2", 60},
        {"f3", 61},   {"f4", 62},   {"f5", 63},   {"f6", 64},    {"f7", 65},   {"f8", 66},
        {"f9", 67},   {"f10", 68},
    };
    return keys;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Lives for one line, while the script it appends to is shared by all of them. script_.endMs is
// the current script time: a command stamps its events from it first and moves it on afterwards.
class LineParser {
public:
    LineParser(Script& script, int line) : script_(script), line_(line) {}

    void parse(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size() && isBlank(text[start])) {
            ++start;
        }
        // A # opens a comment only as the first non-blank character; "type #5" types it, and after
        // "wait 5" it would count as an extra word.
        if (start == text.size() || text[start] == '#') {
            return;
        }
        text.remove_prefix(start);
        std::size_t end = 0;
        while (end < text.size() && !isBlank(text[end])) {
            ++end;
        }
        const std::string_view command = text.substr(0, end);
        // This command, shot and lines are dealt with before the line is split, because blanks
        // inside typed text and file names must survive.
        if (command == "type") {
            // Only the one blank after the command is a separator; the rest is typed.
            type(end < text.size() ? text.substr(end + 1) : std::string_view{});
            return;
        }
        if (command == "shot") {
            add(EventKind::Shot).file = fileName(text.substr(end), "shot FILE");
            return;
        }
        if (command == "lines") {
            add(EventKind::Lines).file = fileName(text.substr(end), "lines FILE");
            return;
        }
        words_ = split(text.substr(end));
        if (command == "move") {
            expectWords(2, 2, "move X Y");
            const int x = number(0, 0, 639, "X");
            const int y = number(1, 0, 479, "Y");
            add(EventKind::Move).x = x;
            script_.events.back().y = y;
        } else if (command == "down") {
            expectWords(0, 1, "down [BUTTONS]");
            add(EventKind::Buttons).buttons = buttonsAt(0);
        } else if (command == "up") {
            expectWords(0, 0, "up");
            add(EventKind::Buttons).buttons = 0;
        } else if (command == "wait") {
            expectWords(1, 1, "wait MS");
            // No event is added, yet a wait at the end of a script still counts: endMs decides how
            // long input requests go on being answered.
            script_.endMs += static_cast<std::uint64_t>(number(0, 0, 0x7FFFFFFF, "MS"));
        } else if (command == "click") {
            expectWords(2, 3, "click X Y [BUTTONS]");
            click(number(0, 0, 639, "X"), number(1, 0, 479, "Y"), buttonsAt(2));
        } else if (command == "hole") {
            expectWords(1, 2, "hole N [BUTTONS]");
            const int hole = number(0, 1, 121, "N");
            const int buttons = buttonsAt(1);
            // The reference must be filled in before the release is added, since growing the
            // vector may move its events. Only the hole's number is stored; no position is worked
            // out here.
            ScriptEvent& press = add(EventKind::HolePress);
            press.hole = hole;
            press.buttons = buttons;
            addAt(EventKind::HoleRelease, script_.endMs + PressMs);
            script_.endMs += ClickMs;
        } else if (command == "menu") {
            expectWords(1, 2, "menu K [BUTTONS]");
            const int button = number(0, 1, 6, "K");
            // Button 1 is clicked at (70, 11) and button 6 at (70, 86).
            click(70, 15 * button - 4, buttonsAt(1));
        } else if (command == "key") {
            expectWords(1, 1, "key K");
            key(words_[0]);
        } else if (command == "break") {
            expectWords(0, 0, "break");
            // Takes no script time, like move, down, up, shot, lines and close: the next command's
            // event gets the same time and follows only by its place in the vector.
            add(EventKind::Break);
        } else if (command == "pick") {
            expectWords(1, 1, "pick N");
            // The line number travels in the event's hole field. The parser does not know how long
            // the list is, so only the lower bound means anything here.
            add(EventKind::Pick).hole = number(0, 1, 0x7FFFFFFF, "N");
            script_.endMs += ClickMs;
        } else if (command == "close") {
            expectWords(0, 0, "close");
            add(EventKind::Close);
        } else {
            fail("unknown command '" + std::string(command) + "'");
        }
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError{line_, message}; }

    static std::vector<std::string_view> split(std::string_view text) {
        std::vector<std::string_view> words;
        std::size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && isBlank(text[at])) {
                ++at;
            }
            const std::size_t start = at;
            while (at < text.size() && !isBlank(text[at])) {
                ++at;
            }
            // Trailing blanks bring the loop here with no word started; without the test they
            // would add an empty word and upset the word count.
            if (at > start) {
                words.push_back(text.substr(start, at - start));
            }
        }
        return words;
    }

    // Must run before words_ is indexed, because number() does not check that its word exists.
    void expectWords(std::size_t least, std::size_t most, const char* form) const {
        if (words_.size() < least || words_.size() > most) {
            fail(std::string("expected '") + form + "'");
        }
    }

    // from_chars stops quietly at the first character that does not fit, so the end is compared
    // too: "12a" is refused. Signs are refused even for "-0", and a value too large for long comes
    // back as no number.
    std::optional<long> decimal(std::string_view word) const {
        long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc{} || end != word.data() + word.size() || word.empty() || word[0] == '-' || word[0] == '+') {
            return std::nullopt;
        }
        return value;
    }

    // Callers pass bounds that fit an int, so the final cast loses nothing. With the bounds 1 and
    // 121, "122" fails as "N must lie in 1..121".
    int number(std::size_t index, long least, long most, const char* name) const {
        const auto value = decimal(words_[index]);
        if (!value) {
            fail(std::string(name) + " is not a decimal number: '" + std::string(words_[index]) + "'");
        }
        if (*value < least || *value > most) {
            fail(std::string(name) + " must lie in " + std::to_string(least) + ".." + std::to_string(most));
        }
        return static_cast<int>(*value);
    }

    // Left out, the buttons are 1. A written 0 is refused, so a press always holds something;
    // letting go is the work of up.
    int buttonsAt(std::size_t index) const { return index < words_.size() ? number(index, 1, 7, "BUTTONS") : 1; }

    // The reference returned holds only until the next event is added. Times must not go backwards
    // from one event to the next; a release at endMs + 30 keeps to that because its command then
    // moves endMs on by 1030.
    ScriptEvent& addAt(EventKind kind, std::uint64_t time) {
        ScriptEvent event;
        event.time = time;
        event.kind = kind;
        event.line = line_;
        script_.events.push_back(event);
        return script_.events.back();
    }

    ScriptEvent& add(EventKind kind) { return addAt(kind, script_.endMs); }

    void addKey(int byte) {
        add(EventKind::Key).key = static_cast<std::uint8_t>(byte);
    }

    // The move and the press share one time, so their order here is what puts the mouse in place
    // before the button goes down.
    void click(int x, int y, int buttons) {
        ScriptEvent& move = add(EventKind::Move);
        move.x = x;
        move.y = y;
        add(EventKind::Buttons).buttons = buttons;
        addAt(EventKind::Buttons, script_.endMs + PressMs).buttons = 0;
        script_.endMs += ClickMs;
    }

    // Names are tried before numbers, and a number is the byte itself: "key 5" enters byte 5, not
    // the digit. "key up" enters 0 and 72 at the same time, and the pair lasts 10 ms like a single
    // key.
    void key(std::string_view name) {
        if (const auto named = namedKeys().find(name); named != namedKeys().end()) {
            addKey(named->second);
        } else if (const auto extended = extendedKeys().find(name); extended != extendedKeys().end()) {
            addKey(0);
            addKey(extended->second);
        } else if (decimal(name)) {
            addKey(number(0, 0, 255, "K"));
        } else {
            fail("unknown key '" + std::string(name) + "'");
        }
        script_.endMs += KeyMs;
    }

    // The whole text is converted before any key is added, so a problem anywhere in it fails the
    // line. Three keys typed at time 0 arrive at 0, 10 and 20 and leave endMs at 30.
    void type(std::string_view text) {
        std::string problem;
        const std::vector<std::uint8_t> keys = codePage437Keys(text, problem);
        if (!problem.empty()) {
            fail(problem);
        }
        for (const std::uint8_t byte : keys) {
            addKey(byte);
            script_.endMs += KeyMs;
        }
    }

    // Blanks are trimmed at both ends but kept inside, so a name may contain them. The rest of the
    // line still carries the blank after the command, and a rest of nothing but blanks fails.
    std::string fileName(std::string_view rest, const char* form) {
        std::size_t start = 0;
        while (start < rest.size() && isBlank(rest[start])) {
            ++start;
        }
        std::size_t end = rest.size();
        while (end > start && isBlank(rest[end - 1])) {
            --end;
        }
        if (start == end || start == 0) {
            fail(std::string("expected '") + form + "'");
        }
        return std::string(rest.substr(start, end - start));
    }

    Script& script_;
    int line_;
    // Views into the line being parsed, so that text must outlive the parser.
    std::vector<std::string_view> words_;
};

}  // namespace

// Blank and comment lines are counted too, so an error names the line as an editor shows it. Times
// start at 0 in each call; growScript shifts them when it appends the result to a longer script.
Script parseScript(std::string_view text) {
    Script script;
    int line = 0;
    while (!text.empty()) {
        ++line;
        // A last line without a newline gives npos: substr then takes all that is left, and the
        // text is emptied to end the loop.
        const std::size_t newline = text.find('\n');
        std::string_view current = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Scripts written on other systems end their lines with CR LF.
        if (!current.empty() && current.back() == '\r') {
            // Left in place, the CR would join the last word, and "up" would become an unknown
            // command.
            current.remove_suffix(1);
        }
        LineParser(script, line).parse(current);
    }
    return script;
}

}  // namespace headless
