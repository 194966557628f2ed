// One language's table: an entry for each text, in the order of the names.
#pragma once

#include <array>
#include <string_view>

#include "texts/text_id.h"

struct TextEntry {
    Text id;
    std::string_view utf8;  // the screen's texts are turned into code page 437 when first looked up
};

using TextTable = std::array<TextEntry, TextCount>;

// Each table is checked where it is written: an entry for each name, none out of place.
constexpr bool inOrder(const TextTable& table) {
    for (int i = 0; i < TextCount; ++i)
        if (static_cast<int>(table[static_cast<std::size_t>(i)].id) != i) return false;
    return true;
}

extern const TextTable FrenchTexts;
extern const TextTable EnglishTexts;
extern const TextTable GermanTexts;
extern const TextTable SpanishTexts;
