// The reading rules of game files: integers, texts, line ends and the Ctrl-Z that ends everything.
#include <gtest/gtest.h>

#include <optional>

#include "files/game_file_reader.h"
#include "files_test_support.h"
#include "platform/headless/headless.h"

using namespace filestest;

namespace {

// One row of the integer table: the bytes the file will hold and what reading them must give. The
// label becomes part of the test's name, so it must be unique and made of letters and digits only.
struct IntegerCase {
    const char* label;
    // A std::string rather than a C string, so that a row can hold a zero byte; such a row has to
    // give its length, as "12\0" "34" with 5 does.
    std::string bytes;
    std::optional<int> value;  // none: refused as not an integer (status 106)
};

// Bytes 0 to 32 in order, leaving out the Ctrl-Z.
std::string everyControlByteBut26() {
    std::string bytes;
    // 26 is left out because it ends the reading: with it in the run, the "5" that a row appends
    // would never be reached and the value would be 0.
    for (int b = 0; b <= 32; ++b)
        if (b != 26) bytes.push_back(static_cast<char>(b));
    return bytes;
}

class ReadInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, FollowsTheRules) {
    TempDir dir;
    writeFile(dir / "F", GetParam().bytes);
    // A value that no accepted row expects, so a read that never assigned its result cannot pass
    // for a right one.
    int value = -12345;
    testing::internal::CaptureStdout();
    // The run gives 0 when the lambda comes to its end and 106 when the read is refused. In the
    // second case the assignment to value never takes place.
    const int status = headless::run([&] {
        GameFileReader reader(FileName(dir / "F"));
        value = reader.readInteger();
    });
    const std::string output = testing::internal::GetCapturedStdout();
    // This asks whether a value is expected, not whether it is nonzero: rows such as "-0" or the
    // empty file expect 0 and still take this branch.
    if (GetParam().value) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(value, *GetParam().value);
    } else {
        EXPECT_EQ(status, 106);
        EXPECT_EQ(output, reportLine(106, dir / "F"));
    }
}

// Both ends of the 16-bit range appear with their first neighbour outside: 32767 is read and 32768
// refused, -32768 is read and -32769 refused. Literals are split after an escape where a digit
// follows, since "\x1a34" would be taken as one long escape and "\034" as a single byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadInteger,
    testing::Values(IntegerCase{"Plain", "42", 42}, IntegerCase{"Negative", "-17\r\n", -17},
                    IntegerCase{"Plus", "+8 ", 8}, IntegerCase{"LeadingZeros", "0007", 7},
                    IntegerCase{"MinusZero", "-0", 0}, IntegerCase{"Top", "32767", 32767},
                    IntegerCase{"Bottom", "-32768", -32768},
                    IntegerCase{"EveryControlByteBefore", everyControlByteBut26() + "5", 5},
                    IntegerCase{"LineEndsBefore", "\r\n\r\n\n\r 9", 9}, IntegerCase{"EndsAtABlank", "12 34", 12},
                    IntegerCase{"EndsAtAControlByte", std::string("12\0" "34", 5), 12},
                    IntegerCase{"EndsAtCtrlZ", "12\x1a" "34", 12}, IntegerCase{"EmptyFile", "", 0},
                    IntegerCase{"OnlyBlanks", " \t\r\n ", 0}, IntegerCase{"CtrlZFirst", "\x1a" "5", 0},
                    IntegerCase{"CtrlZAfterBlanks", "  \x1a" "5", 0},
                    IntegerCase{"AboveTop", "32768", std::nullopt}, IntegerCase{"BelowBottom", "-32769", std::nullopt},
                    IntegerCase{"ManyDigits", std::string(40, '9'), std::nullopt},
                    IntegerCase{"Letter", "a1", std::nullopt}, IntegerCase{"TrailingLetter", "1a", std::nullopt},
                    IntegerCase{"SignAlone", "- 5", std::nullopt}, IntegerCase{"TwoSigns", "+-5", std::nullopt},
                    IntegerCase{"Delete", "5\x7f", std::nullopt}, IntegerCase{"HighByte", "\xff", std::nullopt},
                    IntegerCase{"Comma", "1,5", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.label); });

// Reads a text of at most `max` bytes, skips the line, then reads another text.
std::pair<std::string, std::string> twoTexts(const std::string& bytes, std::size_t max, bool skip = true) {
    TempDir dir;
    writeFile(dir / "F", bytes);
    std::pair<std::string, std::string> texts;
    // The pair lives outside the lambda because the reader and everything else in it is gone once
    // the run returns.
    headless::run([&] {
        GameFileReader reader(FileName(dir / "F"));
        texts.first = reader.readText(max);
        // Without the skip, the second read goes on at the byte where the first stopped:
        // "abcdefgh" with a maximum of 5 gives "abcde", then "fgh".
        if (skip) reader.skipLine();
        texts.second = reader.readText(max);
        reader.close();
    });
    return texts;
}

TEST(ReadText, StopsAtCarriageReturnCtrlZOrTheMaximum) {
    struct Case {
        std::string bytes;
        std::size_t max;
        bool skip;
        std::string first, second;
    };
    // A carriage return ends a text, but a line feed alone is part of it. In "abc\r\n\ndef" the
    // skip takes one "\r\n" pair, so the second text starts with the remaining line feed. After a
    // Ctrl-Z the skip finds nothing more, and "ghi" on the next line is never read.
    const Case cases[] = {
        {"abc\r\ndef\r\n", 20, true, "abc", "def"},
        {"abc\rdef", 20, true, "abc", "def"},
        {"abc\r\n\ndef", 20, true, "abc", "\ndef"},
        {"a\nb\r\nc", 20, true, "a\nb", "c"},
        {"  x  \r\n", 20, true, "  x  ", ""},
        {"\r\nsecond", 20, true, "", "second"},
        {"abcdefgh\r\nnext", 5, true, "abcde", "next"},
        {"abcdefgh\r\nnext", 5, false, "abcde", "fgh"},
        {"abc\x1a" "def\r\nghi", 20, true, "abc", ""},
        {"abc", 20, true, "abc", ""},
        {"", 20, true, "", ""},
        {std::string("a\0b\r\n", 5), 20, true, std::string("a\0b", 3), ""},
    };
    for (const Case& c : cases) {
        const auto texts = twoTexts(c.bytes, c.max, c.skip);
        EXPECT_EQ(texts.first, c.first) << testing::PrintToString(c.bytes);
        EXPECT_EQ(texts.second, c.second) << testing::PrintToString(c.bytes);
    }
}

TEST(ReadText, FileLongerThanOneBufferIsReadToItsEnd) {
    // The first read takes 255 bytes, so the skip has to cross the other 9745 before it meets the
    // carriage return.
    std::string bytes(10000, 'x');
    bytes += "\r\nfin";
    const auto texts = twoTexts(bytes, 255);
    EXPECT_EQ(texts.first, std::string(255, 'x'));
    EXPECT_EQ(texts.second, "fin");
}

}  // namespace
