// Keys pressed in the page give the bytes the PC keyboard gave, and the browser keeps its own keys.
#include "platform/web/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::KeyOutcome;
using web::KeyPress;
using web::translateKey;

// Checks how a browser key press becomes one of three outcomes: bytes for the game, nothing, or a
// break request. Each outcome is tested together with whether the browser is kept from acting on
// the key, since a key the game takes must not also scroll or leave the page, and one it ignores
// must still work there. The cases feed a key name, a physical key code and modifier flags to the
// translator, then compare the kind, the bytes and that flag.
struct KeyCase {
    const char* key;
    const char* code;
    bool ctrl;
    bool alt;
    std::vector<int> bytes;
};

std::vector<int> bytesOf(const KeyOutcome& outcome) {
    std::vector<int> bytes;
    // Reads just the first count entries, so whatever the rest of the array holds does not affect
    // a comparison.
    for (int i = 0; i < outcome.count; ++i) {
        bytes.push_back(outcome.bytes[i]);
    }
    return bytes;
}

class TranslatedKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslatedKey, GivesThePcBytesAndKeepsTheKeyFromTheBrowser) {
    const KeyCase& c = GetParam();
    // The fields go in the order key, code, Ctrl, Alt, Meta. Meta is false for this whole group;
    // its effect is tested with the ignored keys.
    const KeyOutcome outcome = translateKey(KeyPress{c.key, c.code, c.ctrl, c.alt, false});
    EXPECT_EQ(outcome.kind, KeyOutcome::Kind::Bytes);
    // Comparing whole vectors checks the number of bytes as well as their values, so an arrow key
    // that lost its leading 0 would fail.
    EXPECT_EQ(bytesOf(outcome), c.bytes);
    EXPECT_TRUE(outcome.keepFromBrowser);
}

// Keys without a character give two bytes, a 0 and then the PC scan code: F1 gives 59, F5 63 and
// F10 68, which is 58 plus the key's number. Characters follow the key name and not the physical
// key, so "a" on KeyQ, as on a French layout, gives 'a'. Accented letters are decoded from UTF-8
// and then mapped to code page 437: C3 A9 is U+00E9, which becomes 0x82.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslatedKey,
    testing::Values(KeyCase{"Backspace", "Backspace", false, false, {8}},
                    KeyCase{"Tab", "Tab", false, false, {9}},
                    KeyCase{"Enter", "Enter", false, false, {13}},
                    KeyCase{"Enter", "NumpadEnter", false, false, {13}},
                    KeyCase{"Escape", "Escape", false, false, {27}},
                    KeyCase{"ArrowUp", "ArrowUp", false, false, {0, 72}},
                    KeyCase{"ArrowDown", "ArrowDown", false, false, {0, 80}},
                    KeyCase{"ArrowLeft", "ArrowLeft", false, false, {0, 75}},
                    KeyCase{"ArrowRight", "ArrowRight", false, false, {0, 77}},
                    KeyCase{"Home", "Home", false, false, {0, 71}},
                    KeyCase{"End", "End", false, false, {0, 79}},
                    KeyCase{"PageUp", "PageUp", false, false, {0, 73}},
                    KeyCase{"PageDown", "PageDown", false, false, {0, 81}},
                    KeyCase{"Insert", "Insert", false, false, {0, 82}},
                    KeyCase{"Delete", "Delete", false, false, {0, 83}},
                    KeyCase{"F1", "F1", false, false, {0, 59}},
                    KeyCase{"F5", "F5", false, false, {0, 63}},
                    KeyCase{"F10", "F10", false, false, {0, 68}},
                    KeyCase{"a", "KeyQ", false, false, {'a'}},
                    KeyCase{"A", "KeyQ", false, false, {'A'}},
                    KeyCase{" ", "Space", false, false, {32}},
                    KeyCase{"~", "Backquote", false, false, {'~'}},
                    KeyCase{"\xC3\xA9", "Digit2", false, false, {0x82}},  // é
                    KeyCase{"\xC3\xA0", "Digit0", false, false, {0x85}},  // à
                    KeyCase{"\xC3\x87", "Digit9", false, false, {0x80}},  // Ç
                    KeyCase{"\xC2\xA0", "Space", false, false, {0xFF}},   // no-break space
                    KeyCase{"\xC2\xB2", "Backquote", false, false, {0xFD}},  // ²
                    // AltGr arrives as Ctrl and Alt together and still types its character.
                    KeyCase{"@", "Digit0", true, true, {'@'}},
                    KeyCase{"ArrowUp", "ArrowUp", true, false, {0, 72}}));

struct IgnoredCase {
    const char* key;
    const char* code;
    bool ctrl;
    bool meta;
};

class IgnoredKey : public testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredKey, GivesNothingAndStaysWithTheBrowser) {
    const IgnoredCase& c = GetParam();
    // Alt is false throughout this group, so Ctrl with "r" is a true shortcut here and not the
    // Ctrl and Alt pair that AltGr produces.
    const KeyOutcome outcome = translateKey(KeyPress{c.key, c.code, c.ctrl, false, c.meta});
    EXPECT_EQ(outcome.kind, KeyOutcome::Kind::Ignored);
    // The count must be 0 as well as the kind being right, so that a caller going by the count
    // alone would add no bytes.
    EXPECT_EQ(outcome.count, 0);
    EXPECT_FALSE(outcome.keepFromBrowser);
}

// Several cases differ in one point from keys that do give bytes: the left arrow is refused with
// Meta held, and F11 and F12 come after F10, the last function key among the accepted cases. The
// euro sign is a single character but has no byte in code page 437, while "ab" and the empty name
// are not single characters.
INSTANTIATE_TEST_SUITE_P(Keys, IgnoredKey,
                         testing::Values(IgnoredCase{"Shift", "ShiftLeft", false, false},
                                         IgnoredCase{"Dead", "BracketLeft", false, false},
                                         IgnoredCase{"F11", "F11", false, false},
                                         IgnoredCase{"F12", "F12", false, false},
                                         IgnoredCase{"r", "KeyR", true, false},
                                         IgnoredCase{"ArrowLeft", "ArrowLeft", false, true},
                                         IgnoredCase{"\xE2\x82\xAC", "KeyE", false, false},  // €
                                         IgnoredCase{"ab", "KeyA", false, false},
                                         IgnoredCase{"", "", false, false}));

// The same physical key may be named "Cancel" or "Pause" when Ctrl is held, and both must give the
// request. It comes with no bytes, so a break is told apart by its kind and never arrives as typed
// input.
TEST(BreakKey, CtrlPauseIsABreakRequestAndNoKey) {
    for (const KeyPress press : {KeyPress{"Cancel", "Pause", true, false, false},
                                 KeyPress{"Pause", "Pause", true, false, false}}) {
        const KeyOutcome outcome = translateKey(press);
        EXPECT_EQ(outcome.kind, KeyOutcome::Kind::BreakRequest);
        EXPECT_EQ(outcome.count, 0);
        EXPECT_TRUE(outcome.keepFromBrowser);
    }
    // Without Ctrl the key is ignored, which shows that the modifier makes the break and not the
    // Pause key alone.
    EXPECT_EQ(translateKey(KeyPress{"Pause", "Pause", false, false, false}).kind, KeyOutcome::Kind::Ignored);
}

}  // namespace
