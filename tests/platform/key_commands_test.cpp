// Keyboard play's key filter: which keys become commands in each reading, and the clicks commands
// make, one after the other, as the mouse is read.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/key_commands.h"

namespace {

using platform::KeyCommand;
using platform::KeyReading;

// Feeds key bytes to the filter and checks the bytes left in the queue, the commands handed to the
// handler and the mouse readings that its clicks give. The settings and the handler are in place
// before the keys are fed; commandReading then hands the commands over as it is called. The filter
// keeps its state between tests, and so does this list of commands, so both are emptied before a
// test begins.
std::vector<KeyCommand> heard;

// Puts the number of the command into x, so a reading tells which command made the click. Up gives
// no reading, which covers a command without a click.
std::optional<platform::MouseReading> recordingHandler(KeyCommand command) {
    heard.push_back(command);
    if (command == KeyCommand::Up) return std::nullopt;  // moves something, clicks nothing
    return platform::MouseReading{static_cast<std::uint16_t>(10 + static_cast<int>(command)), 20, 1};
}

struct FilterCase {
    const char* what;
    bool on;
    KeyReading reading;
    // Raw bytes as they arrive; an extended key is a 0 and then its code, so {0, 72} is one key.
    std::vector<std::uint8_t> keys;
    // What must be left for the program, in its old order.
    std::vector<std::uint8_t> queued;
    std::vector<KeyCommand> commands;
    // False by default, so only the cases that name it turn the hint key on.
    bool hintKey = false;
};

class KeyFilter : public ::testing::TestWithParam<FilterCase> {
protected:
    void SetUp() override {
        platform::forgetKeyCommands();
        heard.clear();
    }
    // Cleared afterwards as well, so that no setting or unread command reaches a test outside this
    // fixture.
    void TearDown() override { platform::forgetKeyCommands(); }
};

TEST_P(KeyFilter, TakesTheCommandKeysOutOfTheQueueWhereTheyStandForClicks) {
    const FilterCase& c = GetParam();
    platform::setKeyCommands(c.on);
    platform::setHintKey(c.hintKey);
    platform::setKeyCommandHandler(recordingHandler);
    platform::setKeyReading(c.reading);
    std::deque<std::uint8_t> queue;
    // Bytes go in one at a time, so the two bytes of an extended key come in separate calls and
    // still have to be judged together.
    for (const std::uint8_t key : c.keys) platform::feedKey(key, queue);
    // Checked before the first commandReading, so the queue shows what feeding alone did.
    EXPECT_EQ(std::vector<std::uint8_t>(queue.begin(), queue.end()), c.queued);
    // Each command is handed over at a read, once the click of the one before is let go.
    for (int read = 0; read < 200; ++read) platform::commandReading();
    // The 200 reads suffice for the longest case: five clicks of 30 pressed readings and one
    // released make 155, and Up makes no click.
    EXPECT_EQ(heard, c.commands);
}

// The reading decides what is taken. With commands on, Space leaves the queue in "commands" but
// stays in "text", where only Enter (13) and Escape (27) are taken. In "commands" the pair 0, 65
// stays queued because the hint key is off there.
INSTANTIATE_TEST_SUITE_P(
    Readings, KeyFilter,
    ::testing::Values(
        FilterCase{"off", false, KeyReading::Commands, {0, 72, 13, 32, 'a', 0, 59}, {0, 72, 13, 32, 'a', 0, 59}, {}},
        FilterCase{"commands",
                   true,
                   KeyReading::Commands,
                   {0, 72, 13, 'a', 32, 27, 0, 59, 0, 64, 0, 65, 8},
                   {'a', 0, 65, 8},
                   {KeyCommand::Up, KeyCommand::Enter, KeyCommand::Space, KeyCommand::Escape, KeyCommand::F1,
                    KeyCommand::F6}},
        FilterCase{"text", true, KeyReading::Text, {0, 80, 32, 13, 'b', 27, 0, 60}, {0, 80, 32, 'b', 0, 60},
                   {KeyCommand::Enter, KeyCommand::Escape}},
        FilterCase{"any_key", true, KeyReading::AnyKey, {13, 0, 75, 32}, {13, 0, 75, 32}, {}},
        // The hint key (F7) alone: taken in every reading, every other key queued as without it.
        FilterCase{"hint_key", false, KeyReading::Commands, {0, 65, 13, 'a', 0, 66, 0, 59, 0, 65}, {13, 'a', 0, 66, 0, 59},
                   {KeyCommand::Hint, KeyCommand::Hint}, true},
        FilterCase{"hint_key_in_text", false, KeyReading::Text, {'b', 0, 65, 'c'}, {'b', 'c'}, {KeyCommand::Hint}, true},
        FilterCase{"hint_key_for_any_key", true, KeyReading::AnyKey, {0, 65, 32}, {32}, {KeyCommand::Hint}, true},
        FilterCase{"hint_key_with_commands", true, KeyReading::Text, {0, 65, 0, 60}, {0, 60}, {KeyCommand::Hint}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(KeyClick, IsHeldForAShortClickThenLetGoWhereItWasAndAPauseEndsIt) {
    platform::forgetKeyCommands();
    heard.clear();
    platform::setKeyCommands(true);
    platform::setKeyCommandHandler(recordingHandler);
    std::deque<std::uint8_t> queue;
    // Enter, Escape and Enter again, all waiting before the first reading.
    for (const std::uint8_t key : {13, 27, 13}) platform::feedKey(key, queue);
    int pressed = 0;
    std::optional<platform::MouseReading> r;
    while ((r = platform::commandReading()) && r->buttons == 1) ++pressed;
    // The loop also stops when there is no reading at all; this makes sure that it stopped at a
    // released one.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(pressed, 30);
    // The release comes at the place of the press.
    EXPECT_EQ(r->x, 10 + static_cast<int>(KeyCommand::Enter));
    EXPECT_EQ(r->buttons, 0);
    // Escape is already waiting, but it is not handed over before the click of Enter has been let
    // go.
    EXPECT_EQ(heard, std::vector<KeyCommand>{KeyCommand::Enter});
    // The next command's click, ended by a pause before it is let go.
    r = platform::commandReading();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->x, 10 + static_cast<int>(KeyCommand::Escape));
    // Ends the click after a single pressed reading. The next reading already belongs to the third
    // command, with no released reading between them.
    platform::endCommandClick();
    r = platform::commandReading();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->x, 10 + static_cast<int>(KeyCommand::Enter));
    platform::forgetKeyCommands();
    // The third click had shown only one pressed reading; forgetting drops the rest of it.
    EXPECT_FALSE(platform::commandReading().has_value());
}

}  // namespace
