// Typed text becomes the code page 437 bytes of the game's French texts.
#include "platform/sdl/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    std::string utf8;
    std::vector<std::uint8_t> bytes;
};

class Cp437Text : public testing::TestWithParam<TextCase> {};

TEST_P(Cp437Text, GivesOneByteACharacter) { EXPECT_EQ(sdl::cp437Bytes(GetParam().utf8), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp437Text,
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
                    TextCase{"", {}}));

}  // namespace
