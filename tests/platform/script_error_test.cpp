// Scripts that cannot be parsed are refused with the number of the first bad line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/headless/headless.h"

namespace {

// Feeds scripts to headless::loadScript and checks which ones it takes. Each refused script is a
// table row with a label, the text and the line number the ScriptError must carry; one test body
// runs for every row. A separate test loads a long script of valid commands and an empty one, and
// expects no exception. The two halves meet at the limits: a value the valid script uses at the
// edge of a range is refused one step further on in the table.
struct BadScript {
    // Also becomes part of the test's name through the lambda at the end of the table, so it may
    // hold only letters, digits and underscores and must be unique.
    const char* name;
    std::string script;
    // Counted from 1, with comment and blank lines included: in after_comments_and_blanks the bad
    // move is the fifth line, although it is only the second command.
    int line;
};

// Prints the label alone, so that a failure report does not spill a script with its line breaks
// and raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedAtItsFirstBadLine) {
    const BadScript& c = GetParam();
    try {
        // Must throw. An exception of another type passes the handler below, and GoogleTest then
        // reports it as a failure.
        headless::loadScript(c.script);
        // FAIL records a fatal failure and returns from the test; it does not throw, so the
        // handler is not entered.
        FAIL() << c.name << " was accepted";
    } catch (const headless::ScriptError& error) {
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(BadScript{"unknown_command", "dance\n", 1},
                      BadScript{"after_comments_and_blanks", "# a game\n\n   \nmove 10 10\nmove 640 0\n", 5},
                      BadScript{"crlf_lines", "move 1 2\r\nbogus\r\n", 2},
                      BadScript{"move_missing_y", "move 10\n", 1},
                      BadScript{"move_extra_word", "move 1 2 3\n", 1},
                      BadScript{"move_y_too_big", "move 0 480\n", 1},
                      BadScript{"move_negative", "move -1 0\n", 1},
                      BadScript{"move_not_decimal", "move 0x10 5\n", 1},
                      BadScript{"down_zero", "down 0\n", 1},
                      BadScript{"down_eight", "down 8\n", 1},
                      BadScript{"up_with_buttons", "up 1\n", 1},
                      BadScript{"wait_missing", "wait 5\nwait\n", 2},
                      BadScript{"wait_fraction", "wait 1.5\n", 1},
                      BadScript{"wait_negative", "wait -5\n", 1},
                      BadScript{"wait_plus", "wait +5\n", 1},
                      BadScript{"click_x_too_big", "click 640 10\n", 1},
                      BadScript{"click_bad_buttons", "click 10 10 9\n", 1},
                      BadScript{"hole_zero", "hole 0\n", 1},
                      BadScript{"hole_too_big", "hole 122\n", 1},
                      BadScript{"hole_missing", "hole\n", 1},
                      BadScript{"menu_zero", "menu 0\n", 1},
                      BadScript{"menu_seven", "menu 7\n", 1},
                      BadScript{"key_too_big", "key 256\n", 1},
                      BadScript{"key_unknown_name", "key escape\n", 1},
                      BadScript{"key_upper_case_name", "key Enter\n", 1},
                      BadScript{"key_f11", "key f11\n", 1},
                      BadScript{"key_missing", "key\n", 1},
                      BadScript{"lines_without_file", "lines\n", 1},
                      BadScript{"lines_without_blank", "lines\tx.txt\nlinesx.txt\n", 2},
                      BadScript{"pick_zero", "pick 0\n", 1},
                      BadScript{"pick_missing", "pick\n", 1},
                      BadScript{"pick_two_lines", "pick 1 2\n", 1},
                      BadScript{"key_two", "key 1 2\n", 1},
                      BadScript{"type_euro", "type ok\ntype 5 \xE2\x82\xAC\n", 2},
                      BadScript{"type_cjk", "type \xE6\x97\xA5\n", 1},
                      BadScript{"type_broken_utf8", "type caf\xC3\n", 1},
                      BadScript{"type_overlong_utf8", "type \xC0\xAF\n", 1},
                      BadScript{"break_with_word", "break now\n", 1},
                      BadScript{"close_with_word", "close 2\n", 1},
                      BadScript{"shot_without_file", "shot\n", 1},
                      BadScript{"shot_blank_file", "shot   \n", 1},
                      BadScript{"command_glued", "typeabc\n", 1}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

// Holds the largest accepted values, such as move 639 479, hole 121, menu 6 and key 255, and the
// looser forms: indented lines, a tab before the argument, and type with no text. A new command
// form belongs here, and its bad variants in the table above. In the literals a \x escape takes in
// every hex digit that follows, so a letter from a to f straight after one needs a split string.
TEST(ScriptTest, AcceptsEveryCommandInEveryForm) {
    const char* script =
        "# every command\n"
        "\n"
        "move 0 0\n"
        "  move 639 479\n"
        "down\n"
        "down 3\n"
        "up\n"
        "wait 0\n"
        "wait\t250\n"
        "click 10 20\n"
        "click 10 20 2\n"
        "hole 1\n"
        "hole 121 2\n"
        "menu 1\n"
        "menu 6 1\n"
        "key 0\n"
        "key 255\n"
        "key bksp\nkey tab\nkey enter\nkey esc\nkey space\n"
        "key up\nkey down\nkey left\nkey right\nkey home\nkey end\nkey pgup\nkey pgdn\nkey ins\nkey del\n"
        "key f1\nkey f5\nkey f10\n"
        "type Alice\n"
        "type \xC3\xA9t\xC3\xA9 \xC3\xA0 \xE2\x95\x94\n"
        "type\n"
        "type \n"
        "break\n"
        "close\n"
        "shot picture.png\n"
        "   # an indented comment\n";
    EXPECT_NO_THROW(headless::loadScript(script));
    // An empty script is valid too: no commands is not an error.
    EXPECT_NO_THROW(headless::loadScript(""));
}

}  // namespace
