// The scripted keyboard: key names, extended keys as two bytes, typed text in code page 437,
// key timing and the break request.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "machine_recorder.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using machinetest::recordKeys;

// Runs short scripts against small programs and checks the key bytes they read, the virtual clock
// at each and the status of the run. Where plain reading is enough, recordKeys is the program; the
// other tests pass their own, to poll for keys, pause or end early. A run can end inside a
// platform call, so results are gathered in variables outside the program, which stay readable
// afterwards. The status tells the endings apart: 0 for a script that ran out, 255 for a break,
// and 1 where the program ends itself.
struct KeyCase {
    std::string script;
    Bytes keys;
};

// Names a failing case by its script instead of by its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.script; }

class KeyBytesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyBytesTest, EntersTheseBytesInOrder) {
    const auto log = recordKeys(GetParam().script);
    // The recorder reads on until the script runs out, so a surplus byte would also be in the
    // list.
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.keys, GetParam().keys);
}

// Typed text is UTF-8 and arrives as one byte for each character: C3 A9 becomes 0x82, and E2 95 94
// becomes 0xC9. Only the first space after "type" separates it from the text; further spaces,
// trailing ones included, are typed, while a carriage return at the end is not. A bare "type"
// enters nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBytesTest,
    ::testing::Values(KeyCase{"key 65\n", {65}}, KeyCase{"key 0\n", {0}}, KeyCase{"key 255\n", {255}},
                      KeyCase{"key bksp\n", {8}}, KeyCase{"key tab\n", {9}}, KeyCase{"key enter\n", {13}},
                      KeyCase{"key esc\n", {27}}, KeyCase{"key space\n", {32}}, KeyCase{"key up\n", {0, 72}},
                      KeyCase{"key down\n", {0, 80}}, KeyCase{"key left\n", {0, 75}}, KeyCase{"key right\n", {0, 77}},
                      KeyCase{"key home\n", {0, 71}}, KeyCase{"key end\n", {0, 79}}, KeyCase{"key pgup\n", {0, 73}},
                      KeyCase{"key pgdn\n", {0, 81}}, KeyCase{"key ins\n", {0, 82}}, KeyCase{"key del\n", {0, 83}},
                      KeyCase{"key f1\n", {0, 59}}, KeyCase{"key f2\n", {0, 60}}, KeyCase{"key f9\n", {0, 67}},
                      KeyCase{"key f10\n", {0, 68}},
                      KeyCase{"type Bob\n", {'B', 'o', 'b'}},
                      KeyCase{"type \xC3\xA9t\xC3\xA9 \xC3\xA0\n", {0x82, 't', 0x82, ' ', 0x85}},
                      KeyCase{"type \xC3\xA7\xC3\xBC\xC3\x89\xE2\x95\x94\xE2\x96\x91\n", {0x87, 0x81, 0x90, 0xC9, 0xB0}},
                      KeyCase{"type \xE2\x98\xBA\xE2\x8C\x82\n", {0x01, 0x7F}},
                      KeyCase{"type  two  \n", {' ', 't', 'w', 'o', ' ', ' '}},
                      KeyCase{"type a b\r\n", {'a', ' ', 'b'}},
                      KeyCase{"type\n", {}},
                      KeyCase{"type x\nkey up\ntype y\n", {'x', 0, 72, 'y'}}));

TEST(KeyboardTest, ExtendedKeysWaitBetweenTheirTwoBytes) {
    std::vector<bool> waiting;
    Bytes keys;
    const int status = headless::runScript("key up\nwait 100\n", [&] {
        while (!platform::keyWaiting()) {
        }
        keys.push_back(platform::nextKey());
        // The second byte counts as a waiting key of its own, so a program can test for it after
        // reading the 0.
        waiting.push_back(platform::keyWaiting());
        keys.push_back(platform::nextKey());
        waiting.push_back(platform::keyWaiting());
        // Ending with 1 shows that the program came this far; a script that ran out would give 0.
        platform::endProgram(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(keys, (Bytes{0, 72}));
    EXPECT_EQ(waiting, (std::vector<bool>{true, false}));
}

TEST(KeyboardTest, KeysArriveTenMillisecondsApart) {
    const auto log = recordKeys("wait 50\ntype abc\nkey down\nkey 7\n");
    EXPECT_EQ(log.keys, (Bytes{'a', 'b', 'c', 0, 80, 7}));
    // The wait puts a at 50, b at 60 and c at 70. Both bytes of the down key are read at 80, as
    // they are one key, and 7 follows at 90.
    EXPECT_EQ(log.clocks, (std::vector<std::uint64_t>{50, 60, 70, 80, 80, 90}));
}

TEST(KeyboardTest, KeyTestsSeeAKeyOnlyOnceItsTimeHasCome) {
    std::vector<std::uint64_t> firstSeen;
    headless::runScript("wait 10\nkey 1\nwait 10\n", [&] {
        // The loop does nothing but test for a key, so the tests themselves must let the virtual
        // clock move on to 10.
        while (!platform::keyWaiting()) {
        }
        firstSeen.push_back(headless::clockMs());
        platform::endProgram(1);
    });
    EXPECT_EQ(firstSeen, (std::vector<std::uint64_t>{10}));
}

TEST(KeyboardTest, KeysTypedDuringAPauseStayQueued) {
    Bytes keys;
    headless::runScript("wait 5\ntype hi\nwait 100\n", [&] {
        // The keys arrive at 5 and 15, both well within the 60 ms.
        platform::pauseMs(60);
        keys.push_back(platform::nextKey());
        keys.push_back(platform::nextKey());
        platform::endProgram(1);
    });
    EXPECT_EQ(keys, (Bytes{'h', 'i'}));
}

TEST(KeyboardTest, BreakMakesTheKeyTestTrueAndTheKeyReadEndWith255) {
    std::vector<bool> waiting;
    bool readReturned = false;
    const int status = headless::runScript("wait 10\nbreak\nwait 100\n", [&] {
        while (!platform::keyWaiting()) {
        }
        waiting.push_back(true);
        // Asked again to show that testing does not use the break up.
        waiting.push_back(platform::keyWaiting());
        // Does not return: the break ends the run in here, so the next line is not reached.
        platform::nextKey();
        readReturned = true;
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(waiting, (std::vector<bool>{true, true}));
    EXPECT_FALSE(readReturned);
    EXPECT_EQ(headless::clockMs(), 11U);
}

TEST(KeyboardTest, BreakEmptiesTheQueueInsteadOfGivingItsKeys) {
    Bytes keys;
    const int status = headless::runScript("type abc\nbreak\nwait 100\n", [&] {
        // Long enough for all three keys and the break to have arrived before the first read.
        platform::pauseMs(50);
        // The read ends the run before push_back is called, so the list stays empty although three
        // keys had been typed.
        keys.push_back(platform::nextKey());
    });
    EXPECT_EQ(status, 255);
    EXPECT_TRUE(keys.empty());
}

TEST(KeyboardTest, BreakArrivingWhileAKeyReadWaitsEndsTheProgram) {
    const auto log = recordKeys("key 1\nwait 40\nbreak\nwait 10\nkey 2\n");
    EXPECT_EQ(log.status, 255);
    EXPECT_EQ(log.keys, (Bytes{1}));
    // The key takes 10 ms of the script and the wait 40, so the break comes at 50, while the
    // program is waiting for its second key.
    EXPECT_EQ(headless::clockMs(), 50U);
}

TEST(KeyboardTest, AKeyReadWithoutKeysToComeEndsTheRunWhenTheScriptIsOver) {
    const auto log = recordKeys("key 9\nwait 500\nmove 3 3\n");
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.keys, (Bytes{9}));
    // The key and the wait take 510 ms; the waiting read has to go past them to find that the
    // script holds no more keys.
    EXPECT_GT(headless::clockMs(), 510U);
}

}  // namespace
