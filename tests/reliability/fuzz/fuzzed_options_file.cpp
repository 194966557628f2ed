// Arbitrary bytes as the player's options file: read line by line, taken or refused soundly.
#include "fuzzed_options_file.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "control/command_line.h"
#include "control/options_file.h"
#include "fuzz_support.h"
#include "texts/texts.h"

namespace reliability {
namespace {

// Serves both as the file written in the current directory and as the name expected inside a
// refusal, so readings from text and from the file can be compared word for word.
constexpr std::string_view FileName = "options";

// Each reading starts from its own fresh CommandLine, so nothing taken from one text carries over
// into the next.
struct Reading {
    bool taken = false;
    CommandLine line;
};

Reading fromText(std::string_view text) {
    Reading r;
    r.taken = takeOptionsText(r.line, text, FileName);
    return r;
}

// The fields are compared one by one, the mistake's wording included. An option added to
// CommandLineOptions must be added here too, or readings that differ in it would pass as the same.
bool sameReading(const Reading& a, const Reading& b) {
    const CommandLineOptions& x = a.line.options;
    const CommandLineOptions& y = b.line.options;
    return a.taken == b.taken && a.line.request == b.line.request && a.line.mistake == b.line.mistake &&
           x.pace == y.pace && x.aids == y.aids && x.onlineServer == y.onlineServer && x.joinLink == y.joinLink &&
           x.seats == y.seats && x.waitSeconds == y.waitSeconds && x.onlineCa == y.onlineCa &&
           x.language == y.language && x.keyboardPlay == y.keyboardPlay && x.journal == y.journal &&
           x.replayFile == y.replayFile && x.advice == y.advice;
}

// Where line `number` (from 1) begins.
std::size_t lineStart(std::string_view text, int number) {
    std::size_t start = 0;
    for (int n = 1; n < number; ++n) start = text.find('\n', start) + 1;
    return start;
}

// The line number a refusal names, 0 when it names none as it should. The refusal is said in the
// language chosen so far (a `langue` line before it changes it), so it is read in that language.
int refusedLine(const std::string& mistake, Language language) {
    // The message is matched against its own template, which must hold %1, %2 and %3 in that
    // order. With a form like "%1, line %2: %3" the lead is "options, line " and the text between
    // is ": ".
    const std::string_view form = text(Text::OptionsFileLine, language);
    const std::size_t name = form.find("%1"), number = form.find("%2"), why = form.find("%3");
    if (name == std::string_view::npos || number == std::string_view::npos || why == std::string_view::npos) return 0;
    const std::string lead =
        std::string(form.substr(0, name)) + std::string(FileName) + std::string(form.substr(name + 2, number - name - 2));
    const std::string_view between = form.substr(number + 2, why - number - 2);
    if (!mistake.starts_with(lead)) return 0;
    int found = 0;
    const char* first = mistake.data() + lead.size();
    const auto [end, error] = std::from_chars(first, mistake.data() + mistake.size(), found);
    // from_chars stops at the first character that is no digit, so what follows must be the
    // template's own text. A number too large for an int is an error and gives 0, which the caller
    // rejects.
    if (error != std::errc{} || !std::string_view(end, mistake.data() + mistake.size()).starts_with(between)) return 0;
    return found;
}

std::string faultOfText(std::string_view text, const Reading& r) {
    if (r.line.request != CommandLineRequest::Play) return "the options file asked for something besides a game";
    if (r.line.options.pace != 500) return "the options file set the pace";
    if (r.taken) {
        if (!r.line.mistake.empty()) return "options taken with a mistake";
        if (r.line.options.waitSeconds <= 0) return "a wait of " + std::to_string(r.line.options.waitSeconds);
        for (const std::string& seat : r.line.options.seats)
            if (seat.empty()) return "a seat without a name";
        return {};
    }
    // What remains is a refusal.
    if (r.line.mistake.find('\n') != std::string::npos) return "a refusal of more than one line";
    const int number = refusedLine(r.line.mistake, r.line.options.language);
    if (number < 1 || number > lineCount(text)) return "a refusal naming no line of the text: " + r.line.mistake;
    if (!fromText(text.substr(0, lineStart(text, number))).taken) return "a refusal after a line that is refused";
    return {};
}

std::string faultOfFile(std::string_view text, const Reading& fromBytes) {
    std::FILE* file = std::fopen(std::string(FileName).c_str(), "wb");
    // fclose is checked as well, because buffered bytes may only fail to be written when the file
    // is closed.
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
        return "the options file could not be written";
    Reading r;
    r.taken = readOptionsFile(r.line, FileName);
    // A file of exactly OptionsFileMaxBytes is still read and compared; one byte more must give
    // this very message, with the bound in units of 1024 bytes and in bytes.
    if (text.size() > OptionsFileMaxBytes) {
        const bool refused =
            !r.taken && r.line.mistake == filled(Text::OptionsFileTooLarge,
                                                 {FileName, std::to_string(OptionsFileMaxBytes / 1024),
                                                  std::to_string(OptionsFileMaxBytes)},
                                                 r.line.options.language);
        return refused ? "" : "a file beyond the bound was not refused as too large";
    }
    return sameReading(r, fromBytes) ? "" : "the file reads otherwise than its text";
}

}  // namespace

std::string readFuzzedOptionsFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading r = fromText(text);
    // The reading from memory is judged first, since the stream, the CR LF text and the file are
    // then only compared with it.
    if (std::string fault = faultOfText(text, r); !fault.empty()) return fault;

    Reading streamed;
    std::istringstream stream{std::string(text)};
    streamed.taken = takeOptionsText(streamed.line, stream, FileName);
    if (!sameReading(streamed, r)) return "the text reads otherwise from a stream";
    // Changed line ends leave the line numbers alone, so even a refusal must come out in the same
    // words.
    if (!sameReading(fromText(withCrLf(text)), r)) return "CR LF line ends read otherwise";
    return faultOfFile(text, r);
}

}  // namespace reliability
