// Looking texts up: the tables built once, the screen's texts turned into code page 437 bytes.
#include "texts/texts.h"

#include <array>
#include <atomic>

#include "platform/code_page_437.h"
#include "platform/utf8.h"
#include "texts/text_table.h"

namespace {

using BuiltTable = std::array<std::string, TextCount>;

// French leaves the switch by its break, so the return below it serves French and also a value
// that is none of the four languages: every path gives a table.
const TextTable& tableOf(Language language) {
    switch (language) {
        case Language::English: return EnglishTexts;
        case Language::German: return GermanTexts;
        case Language::Spanish: return SpanishTexts;
        case Language::French: break;
    }
    return FrenchTexts;
}

// A character the font lacks shows as "?": the table's test sees that none does.
std::string codePage437(std::string_view utf8) {
    std::string bytes;
    // The loop has no step of its own: decodeUtf8 must move the position forward even when it
    // yields no character, or the loop never ends. Such bytes become "?" too.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> character = platform::decodeUtf8(utf8, at);
        const std::optional<std::uint8_t> byte = character ? platform::codePage437Byte(*character) : std::nullopt;
        bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return bytes;
}

// An id without an entry keeps an empty string, and of two entries with one id the later wins.
// Only screen texts are converted; the others stay UTF-8, so the id decides the encoding a caller
// gets.
std::array<BuiltTable, LanguageCount> buildTables() {
    std::array<BuiltTable, LanguageCount> built;
    for (const Language language : Languages)
        for (const TextEntry& entry : tableOf(language))
            built[static_cast<std::size_t>(language)][static_cast<std::size_t>(entry.id)] =
                isScreenText(entry.id) ? codePage437(entry.utf8) : std::string(entry.utf8);
    return built;
}

// Indexed like the built tables, language first. Relaxed order is enough because each flag stands
// alone and publishes no other data.
std::array<std::array<std::atomic<bool>, TextCount>, LanguageCount> lookedUp{};

}  // namespace

std::string_view text(Text id, Language language) {
    // Built on the first call, once even if several threads arrive together. The tables never
    // change afterwards, so the returned views stay valid without a copy.
    static const std::array<BuiltTable, LanguageCount> tables = buildTables();
    const auto l = static_cast<std::size_t>(language);
    const auto t = static_cast<std::size_t>(id);
    lookedUp[l][t].store(true, std::memory_order_relaxed);
    return tables[l][t];
}

std::string_view text(Text id) { return text(id, currentLanguage()); }

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", a final line end adds an empty last line,
// and an empty text gives one empty line.
std::vector<std::string_view> textLines(Text id) {
    std::vector<std::string_view> lines;
    std::string_view rest = text(id);
    for (;;) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) return lines;
        rest.remove_prefix(end + 1);
    }
}

std::string filled(Text id, std::initializer_list<std::string_view> words, Language language) {
    const std::string_view pattern = text(id, language);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Wraps to a huge number when the next character is below '1', hence the range test before
        // it is used. With one word given, "%2" makes 1, which is not below 1, so the mark stays
        // as written. "%12" is the first word followed by "2".
        const std::size_t word = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && word < words.size()) {
            // The word goes in byte for byte, so it must already be in the pattern's encoding. It
            // is not scanned again: a "%1" inside it stays.
            out += *(words.begin() + word);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool textLookedUp(Text id, Language language) {
    return lookedUp[static_cast<std::size_t>(language)][static_cast<std::size_t>(id)].load(std::memory_order_relaxed);
}

void forgetLookedUpTexts() {
    for (auto& table : lookedUp)
        for (std::atomic<bool>& seen : table) seen.store(false, std::memory_order_relaxed);
}
