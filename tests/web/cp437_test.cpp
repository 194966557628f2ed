// Characters of the page map onto code page 437 both ways round the table, and nothing else maps.
#include "platform/web/cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks two lookups: from a character to its code page 437 byte, and from a UTF-8 text to its
// single character. Two loops sweep whole ranges, printable ASCII and then the rest of the Basic
// Multilingual Plane, while the parameterised cases pin particular pairs and the inputs that must
// give nothing. The sweep shows that the upper bytes are each reached once, but not by which
// character; the listed pairs check that for some of them.
TEST(Cp437, PrintableAsciiIsItself) {
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        EXPECT_EQ(web::cp437Byte(c), static_cast<std::uint8_t>(c));
    }
}

TEST(Cp437, EveryUpperByteHasOneCharacter) {
    // Each byte 0x80..0xFF is reached by exactly one character of the Basic Multilingual Plane.
    int found[128] = {};
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (const auto byte = web::cp437Byte(c)) {
            // An assertion that stops the test, because a byte below 0x80 would give a negative
            // index on the next line.
            ASSERT_GE(*byte, 0x80) << std::hex << static_cast<unsigned>(c);
            ++found[*byte - 0x80];
        }
    }
    for (int i = 0; i < 128; ++i) {
        // A 0 here means no character reaches the byte, a 2 that two characters share it.
        EXPECT_EQ(found[i], 1) << "byte " << std::hex << 0x80 + i;
    }
}

struct CharacterCase {
    char32_t character;
    int byte;  // -1 when code page 437 lacks it
};

class Cp437Byte : public testing::TestWithParam<CharacterCase> {};

TEST_P(Cp437Byte, IsTheCodePageByte) {
    const auto byte = web::cp437Byte(GetParam().character);
    if (GetParam().byte < 0) {
        EXPECT_FALSE(byte.has_value());
    } else {
        // An empty optional never equals a value, so a missing mapping fails here too.
        EXPECT_EQ(byte, static_cast<std::uint8_t>(GetParam().byte));
    }
}

// The last five have no byte: è is in the code page but È is not, 0x7F lies between the two sweeps
// above, and the emoji lies beyond 0xFFFF, where the second one ends.
INSTANTIATE_TEST_SUITE_P(Characters, Cp437Byte,
                         testing::Values(CharacterCase{U'\u00E9', 0x82}, CharacterCase{U'\u00E0', 0x85},
                                         CharacterCase{U'\u00E8', 0x8A}, CharacterCase{U'\u00E7', 0x87},
                                         CharacterCase{U'\u00C9', 0x90}, CharacterCase{U'\u00F4', 0x93},
                                         CharacterCase{U'\u00FB', 0x96}, CharacterCase{U'\u00DF', 0xE1},
                                         CharacterCase{U'\u2591', 0xB0}, CharacterCase{U'\u25A0', 0xFE},
                                         CharacterCase{U'\u20AC', -1}, CharacterCase{U'\u00C8', -1},
                                         CharacterCase{U'\t', -1}, CharacterCase{U'\x7F', -1},
                                         CharacterCase{U'\U0001F600', -1}));

struct Utf8Case {
    const char* text;
    char32_t character;  // 0 when the text is not one character
};

class SingleCharacter : public testing::TestWithParam<Utf8Case> {};

TEST_P(SingleCharacter, DecodesExactlyOneCharacter) {
    const auto character = web::singleCharacter(GetParam().text);
    // Since 0 marks a refusal, a text holding the character U+0000 cannot be expressed as a case.
    if (GetParam().character == 0) {
        EXPECT_FALSE(character.has_value());
    } else {
        EXPECT_EQ(character, GetParam().character);
    }
}

// The bytes C3 A9 carry the bits 3 and 0x29, and 3 * 64 + 41 = 233 is U+00E9. The refused texts
// are an empty one, two characters, a lead byte cut short, a lead followed by a plain letter, a
// continuation byte alone, and a full character with a byte after it.
INSTANTIATE_TEST_SUITE_P(Texts, SingleCharacter,
                         testing::Values(Utf8Case{"a", U'a'}, Utf8Case{"\xC3\xA9", U'\u00E9'},
                                         Utf8Case{"\xE2\x82\xAC", U'\u20AC'},
                                         Utf8Case{"\xF0\x9F\x98\x80", U'\U0001F600'}, Utf8Case{"", 0},
                                         Utf8Case{"ab", 0}, Utf8Case{"\xC3", 0}, Utf8Case{"\xC3\x41", 0},
                                         Utf8Case{"\xA9", 0}, Utf8Case{"\xC3\xA9x", 0}));

}  // namespace
