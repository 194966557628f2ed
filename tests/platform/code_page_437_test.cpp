// Typed characters map onto code page 437 both ways round the table, and nothing else maps;
// typed text becomes the code page 437 bytes of the game's French texts; bytes become the text of
// the characters they show, a different text for every different name.
#include "platform/code_page_437.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TypedCharacter, PrintableAsciiIsItself) {
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        EXPECT_EQ(platform::typedCharacterByte(c), static_cast<std::uint8_t>(c));
    }
}

TEST(TypedCharacter, EveryUpperByteHasOneCharacter) {
    // Each byte 0x80..0xFF is reached by exactly one character of the Basic Multilingual Plane.
    int found[128] = {};
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (const auto byte = platform::typedCharacterByte(c)) {
            ASSERT_GE(*byte, 0x80) << std::hex << static_cast<unsigned>(c);
            ++found[*byte - 0x80];
        }
    }
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(found[i], 1) << "byte " << std::hex << 0x80 + i;
    }
}

struct CharacterCase {
    char32_t character;
    int byte;  // -1 when code page 437 lacks it
};

class TypedCharacterByte : public testing::TestWithParam<CharacterCase> {};

TEST_P(TypedCharacterByte, IsTheCodePageByte) {
    const auto byte = platform::typedCharacterByte(GetParam().character);
    if (GetParam().byte < 0) {
        EXPECT_FALSE(byte.has_value());
    } else {
        EXPECT_EQ(byte, static_cast<std::uint8_t>(GetParam().byte));
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharacterByte,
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
    const auto character = platform::singleCharacter(GetParam().text);
    if (GetParam().character == 0) {
        EXPECT_FALSE(character.has_value());
    } else {
        EXPECT_EQ(character, GetParam().character);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SingleCharacter,
                         testing::Values(Utf8Case{"a", U'a'}, Utf8Case{"\xC3\xA9", U'\u00E9'},
                                         Utf8Case{"\xE2\x82\xAC", U'\u20AC'},
                                         Utf8Case{"\xF0\x9F\x98\x80", U'\U0001F600'}, Utf8Case{"", 0},
                                         Utf8Case{"ab", 0}, Utf8Case{"\xC3", 0}, Utf8Case{"\xC3\x41", 0},
                                         Utf8Case{"\xA9", 0}, Utf8Case{"\xC3\xA9x", 0}));

struct TextCase {
    std::string utf8;
    std::vector<std::uint8_t> bytes;
};

class TypedText : public testing::TestWithParam<TextCase> {};

TEST_P(TypedText, GivesOneByteACharacter) { EXPECT_EQ(platform::typedTextBytes(GetParam().utf8), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedText,
    testing::Values(TextCase{"Alice", {'A', 'l', 'i', 'c', 'e'}}, TextCase{"\xC3\xA9", {0x82}},  // é
                    TextCase{"\xC3\xA0", {0x85}},                                                // à
                    TextCase{"\xC3\x87\xC3\xBC", {0x80, 0x81}},                                  // Ç ü
                    TextCase{"\xC3\xBF", {0x98}},                                                // ÿ
                    TextCase{"\xCE\xB1\xC3\x9F", {0xE0, 0xE1}},                                  // α ß
                    TextCase{"\xE2\x96\x88", {0xDB}},                                            // full block
                    TextCase{"\xC2\xA0", {0xFF}},                                                // no-break space
                    TextCase{" ~", {0x20, 0x7E}},
                    TextCase{"a\xE2\x82\xAC" "b", {'a', 'b'}},  // the euro sign is not in the set
                    TextCase{"\xF0\x9F\x98\x80", {}},           // nor are emoji
                    TextCase{"\x7F\x01", {}},                   // control characters never come as text
                    TextCase{"\xC3" "a", {'a'}},                // a broken sequence is skipped
                    TextCase{"\xA9" "b\xC3", {'b'}},          // so are a stray continuation and a cut end
                    TextCase{"", {}}));

struct ShownCase {
    std::string bytes;
    std::string utf8;
};

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsTheCharactersTheBytesShow) { EXPECT_EQ(platform::codePage437Text(GetParam().bytes), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Names, ShownText,
    testing::Values(ShownCase{"PARTIE 1.IND", "PARTIE 1.IND"}, ShownCase{"\x82.IND", "\xC3\xA9.IND"},  // é
                    ShownCase{"\x8A.IND", "\xC3\xA8.IND"},                                          // è
                    ShownCase{"\x88\x90", "\xC3\xAA\xC3\x89"},                                      // ê É
                    ShownCase{"A\x01", "A\xE2\x98\xBA"},                                            // ☺
                    ShownCase{"\x0D", "\xE2\x99\xAA"},                                              // ♪ (Enter)
                    ShownCase{"\x7F", "\xE2\x8C\x82"},                                              // ⌂
                    ShownCase{"\xFF", "\xC2\xA0"},                                                  // no-break space
                    ShownCase{std::string("A\0B", 3), std::string("A\0B", 3)}, ShownCase{"", ""}));

// The characters read back, as the page's import reads a chosen file's name, are the bytes again:
// no two bytes share a character, and no byte outside printable ASCII shows as one of it.
TEST(ShownText, EveryByteReadsBackAsItself) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text = platform::codePage437Text(std::string(1, static_cast<char>(byte)));
        std::size_t at = 0;
        const auto character = platform::decodeUtf8(text, at);
        ASSERT_TRUE(character.has_value()) << byte;
        EXPECT_EQ(at, text.size()) << byte;
        EXPECT_EQ(platform::codePage437Byte(*character), byte) << byte;
        if (byte < 0x20 || byte >= 0x7F) {
            EXPECT_GE(*character, 0x80u) << byte;
        }
    }
}

}  // namespace
