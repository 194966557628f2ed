// What the page's review panel asks of the game: a record file read by the game's own strict
// reader before the page keeps it, the statistics of the page's journal as --bilan prints them,
// and where on the board a hint is asked. Built into the web version only.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "control/journal_table.h"
#include "files/game_record_file.h"
#include "platform/hole_locator.h"
#include "platform/hole_square.h"
#include "texts/language.h"
#include "texts/texts.h"

// clang-format off
EM_JS(void, trizelle_review_answer, (const char* text), { Module.trizelleReviewAnswer = UTF8ToString(text); });
// clang-format on

namespace {

// The hole whose middle the page presses for a hint: any hole does, the board's middle is always there.
constexpr int AdviceHole = 61;

// The file's bytes, or nothing when it cannot be read or is larger than any record.
std::optional<std::string> fileText(const char* name) {
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= GameRecordMaxBytes;)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

// 0 when the record at `file` is one the game reads; otherwise the number of the line where it
// goes wrong (-1 for a file that cannot be read), with the reader's reason as the answer.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_check_record(const char* file) {
    const std::optional<std::string> text = fileText(file);
    if (!text) {
        trizelle_review_answer("");
        return -1;
    }
    const GameRecordReading reading = readGameRecord(*text);
    trizelle_review_answer(reading.why ? std::string(::text(*reading.why, currentLanguage())).c_str() : "");
    if (reading.record) return 0;
    return reading.line == 0 ? 1 : static_cast<int>(reading.line);
}

// The answer is the table --bilan prints for the journal of the game's folder, in the run's language.
extern "C" EMSCRIPTEN_KEEPALIVE void trizelle_statistics() {
    trizelle_review_answer(statisticsText(currentLanguage()).c_str());
}

// The middle of the board's middle hole in picture pixels, column times 1024 plus row; -1 before
// there is a board.
extern "C" EMSCRIPTEN_KEEPALIVE int trizelle_advice_point() {
    const std::optional<platform::Point> corner = platform::locateHole(AdviceHole);
    if (!corner) return -1;
    const platform::Point middle = platform::holeMiddle(*corner);
    return middle.x * 1024 + middle.y;
}
