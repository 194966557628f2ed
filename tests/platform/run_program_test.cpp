// The program's frame: the script read from standard input, refused scripts, the status given back.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/machine.h"

namespace {

// Runs platform::runProgram as a real main would, with a script on standard input, and collects
// what came of it: the status, the arguments the body saw and the text on standard error. The
// tests pass a script and, where needed, a body to runWithInput and then check the outcome.
// Standard input and error are redirected only for the length of that call.
struct Outcome {
    int status = -1;
    bool bodyRan = false;
    std::string errors;
    std::vector<std::string> arguments;
};

Outcome runWithInput(const std::string& script, const platform::ProgramBody& body = {}) {
    Outcome outcome;
    std::istringstream input(script);
    // Setting the buffer also clears cin's state, so an end of input from one script does not
    // carry over. The old buffer must be back before input is destroyed.
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    std::string first = "trizelle-headless";
    std::string second = "250";
    std::vector<char*> argv{first.data(), second.data(), nullptr};
    ::testing::internal::CaptureStderr();
    outcome.status = platform::runProgram(2, argv.data(), [&](int argc, char** args) {
        outcome.bodyRan = true;
        for (int i = 0; i < argc; ++i) {
            outcome.arguments.emplace_back(args[i]);
        }
        // Comes after the arguments are stored, so they are kept even when the body ends the
        // program itself.
        if (body) {
            body(argc, args);
        }
    });
    outcome.errors = ::testing::internal::GetCapturedStderr();
    std::cin.rdbuf(saved);
    return outcome;
}

struct RefusedCase {
    std::string script;
    std::string lineText;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.script; }

class RefusedScriptTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedScriptTest, EndsWith64BeforeTheProgramStartsAndNamesTheLine) {
    const Outcome outcome = runWithInput(GetParam().script);
    EXPECT_EQ(outcome.status, 64);
    EXPECT_FALSE(outcome.bodyRan);
    EXPECT_NE(outcome.errors.find(GetParam().lineText), std::string::npos) << outcome.errors;
}

// In the second row a valid command and a comment come first: the body still does not run, so the
// whole script is checked beforehand, and comment lines count in the numbering.
INSTANTIATE_TEST_SUITE_P(Scripts, RefusedScriptTest,
                         ::testing::Values(RefusedCase{"bogus\n", "line 1:"},
                                           RefusedCase{"menu 1\n# fine\nmenu 9\n", "line 3:"},
                                           RefusedCase{"type \xE2\x82\xAC", "line 1:"}));

TEST(RunProgramTest, RunsTheProgramOnTheScriptAndGivesBackItsStatus) {
    std::vector<std::uint8_t> keys;
    const Outcome outcome = runWithInput("type ok\n", [&](int, char**) {
        keys.push_back(platform::nextKey());
        keys.push_back(platform::nextKey());
        platform::endProgram(101);
    });
    EXPECT_EQ(outcome.status, 101);
    EXPECT_EQ(outcome.arguments, (std::vector<std::string>{"trizelle-headless", "250"}));
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{'o', 'k'}));
    EXPECT_TRUE(outcome.errors.empty()) << outcome.errors;
}

TEST(RunProgramTest, AScriptThatRunsOutGivesZero) {
    const Outcome outcome = runWithInput("click 10 10\n", [](int, char**) {
        for (;;) {
            platform::mouseRead();
        }
    });
    EXPECT_EQ(outcome.status, 0);
    // The click takes 30 ms of press and 1000 of idle time, 1030 in all; the clock has gone one
    // past that when the endless loop is ended.
    EXPECT_EQ(headless::clockMs(), 1031U);
}

}  // namespace
