// A game file taken in from outside: kept byte for byte under the name the game would type, and
// only when the loader would load it; anything refused leaves every file as it was.
#include "files/game_file_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files_test_support.h"

using namespace filestest;

namespace {

// Tests taking a game file in under a chosen name. The fixture keeps two folders apart: `folder_`
// stands for the game's folder, and `elsewhere_` holds the file being brought in. `takeIn` writes
// the bytes there, runs `importGameFile` and keeps what it printed; the tests then look at the
// verdict, the stored bytes and the whole folder listing, where a stray file would show.
// `RefusedName` and `RefusedContent` run the same fixture over tables of cases, while
// `ImportedFileName` tests the conversion of names alone, without files.
class GameFileImport : public testing::Test {
protected:
    // The page leaves the chosen file's bytes outside the game's folder.
    std::string source(const std::string& bytes) {
        // The source has the same name in each call, so the stored name can only come from the
        // name argument, and a later call simply overwrites it.
        writeFile(elsewhere_ / "chosen", bytes);
        return elsewhere_ / "chosen";
    }

    // `report_` holds the output of the latest call only; a test that imports twice must read it
    // in between.
    ImportOutcome takeIn(const std::string& name, const std::string& bytes, bool replace = false) {
        const std::string from = source(bytes);
        testing::internal::CaptureStdout();
        const ImportOutcome outcome = importGameFile(name, FileName(from), replace);
        report_ = testing::internal::GetCapturedStdout();
        return outcome;
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The tests give bare names such as "PARTIE.IND" to `readFile` and `writeFile`, which works
    // only while this folder is the current one.
    testsupport::CurrentFolder folder_{"import"};
    TempDir elsewhere_;
    std::string report_;
    const std::string good_ = joinLines(fileLines(sampleGame(3)));
};

TEST_F(GameFileImport, KeepsAGoodFileByteForByteUnderItsNameUpperCased) {
    // A blank at the end of the last line and a second line end: bytes the loader never reads.
    const std::string bytes = good_ + "\r\n";
    const ImportOutcome outcome = takeIn("partie du soir.ind", bytes);
    EXPECT_EQ(outcome.verdict, ImportVerdict::Stored);
    EXPECT_EQ(outcome.name.str(), "PARTIE DU SOIR.IND");
    EXPECT_EQ(readFile("PARTIE DU SOIR.IND"), bytes);
    // The full listing, not just the file, shows that nothing else was left beside it.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"PARTIE DU SOIR.IND"});
    EXPECT_EQ(report_, "");
}

// Each accented letter, two bytes in UTF-8, becomes the single byte 0x82 and is not turned into a
// capital, unlike the plain letters around it.
TEST_F(GameFileImport, AccentedLettersBecomeTheBytesTheDialogTypes) {
    const ImportOutcome outcome = takeIn("r\u00e9sum\u00e9.ind", good_);
    EXPECT_EQ(outcome.verdict, ImportVerdict::Stored);
    EXPECT_EQ(outcome.name.str(), "R\x82SUM\x82.IND");
    EXPECT_EQ(readFile("R\x82SUM\x82.IND"), good_);
}

// The second name differs from the first only in its capitals and still meets the same stored
// file. The old content is not a game, and it is kept all the same until replacing is asked for.
TEST_F(GameFileImport, AGameOfTheSameNameIsReplacedOnlyWhenAskedFor) {
    writeFile("PARTIE.IND", "avant");
    EXPECT_EQ(takeIn("partie.ind", good_).verdict, ImportVerdict::NameTaken);
    EXPECT_EQ(readFile("PARTIE.IND"), "avant");
    EXPECT_EQ(takeIn("Partie.IND", good_, true).verdict, ImportVerdict::Stored);
    EXPECT_EQ(readFile("PARTIE.IND"), good_);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"PARTIE.IND"});
}

// The name is a std::string with its own length, so that a case can carry a zero byte in the
// middle.
struct NameCase {
    const char* label;
    std::string name;
    ImportVerdict verdict;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RefusedName : public GameFileImport, public testing::WithParamInterface<NameCase> {};

// The bytes are good and replacing is allowed, which leaves the name as the only ground for
// refusal. The template's content is a marker that would be lost if anything wrote over it.
TEST_P(RefusedName, WritesNothing) {
    writeFile("trizel2.ind", "le mod\u00e8le");
    EXPECT_EQ(takeIn(GetParam().name, good_, true).verdict, GetParam().verdict);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"trizel2.ind"});
    EXPECT_EQ(readFile("trizel2.ind"), "le mod\u00e8le");
}

// The template's name is reserved whatever its capitals. "." and ".." consist of characters that
// can be typed but name folders, hence a verdict of their own. The explicit length 7 keeps
// "A\0B.IND" whole, where a plain literal would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedName,
    testing::Values(NameCase{"TheTemplate", "trizel2.ind", ImportVerdict::ReservedName},
                    NameCase{"TheTemplateInCapitals", "TriZel2.Ind", ImportVerdict::ReservedName},
                    NameCase{"ACharacterTheCodePageLacks", "partie\u20ac.ind", ImportVerdict::NameNotTypable},
                    NameCase{"AControlCharacter", "partie\t.ind", ImportVerdict::NameNotTypable},
                    NameCase{"BrokenUtf8", "partie\xc3.ind", ImportVerdict::NameNotTypable},
                    NameCase{"AFolder", "autre/partie.ind", ImportVerdict::NameNotTypable},
                    NameCase{"Empty", "", ImportVerdict::NameNotTypable},
                    NameCase{"AZeroByte", std::string("A\0B.IND", 7), ImportVerdict::NameNotTypable},
                    NameCase{"TheFolderItself", ".", ImportVerdict::NotAFileName},
                    NameCase{"TheFolderAbove", "..", ImportVerdict::NotAFileName},
                    NameCase{"LongerThanTheDialogTakes", std::string(256, 'a'), ImportVerdict::NameNotTypable}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// Without leave to replace, a file of that name would give `NameTaken`; a folder gives
// `NotAFileName` both times, since saying yes to replacing could not help.
TEST_F(GameFileImport, AFolderOfTheNameIsNeitherAskedAboutNorReplaced) {
    std::filesystem::create_directory("SAVES");
    EXPECT_EQ(takeIn("saves", good_).verdict, ImportVerdict::NotAFileName);
    EXPECT_EQ(takeIn("saves", good_, true).verdict, ImportVerdict::NotAFileName);
    EXPECT_TRUE(std::filesystem::is_directory("SAVES"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"SAVES"});
}

// Names that the dialog types differently are kept apart, each under the bytes it types.
TEST_F(GameFileImport, NamesOfDifferentAccentsAreDifferentGames) {
    // If é were raised to É, the first and last names would meet and the last import would give
    // `NameTaken`.
    for (const char* name : {"\u00e9.ind", "\u00e8.ind", "\u00ea.ind", "\u00c9.ind"})
        EXPECT_EQ(takeIn(name, good_).verdict, ImportVerdict::Stored) << name;
    // The list is in byte order, as `folderEntries` sorts it, not in the order of the imports: è
    // (0x8A) comes after ê (0x88).
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"\x82.IND", "\x88.IND", "\x8A.IND", "\x90.IND"}));
}

// `bytes` is empty when the name has a character that cannot be typed.
struct TypedNameCase {
    std::string chosen;
    std::optional<std::string> bytes;
};

class ImportedFileName : public testing::TestWithParam<TypedNameCase> {};

TEST_P(ImportedFileName, IsWhatTheDialogKeeps) { EXPECT_EQ(importedFileName(GetParam().chosen), GetParam().bytes); }

// Control bytes are reached only through the characters that picture them: ⌂ gives 0x7F, while a
// raw 0x7F in the chosen name is refused, and so is a raw carriage return although ♪ gives 0x0D.
INSTANTIATE_TEST_SUITE_P(
    Names, ImportedFileName,
    testing::Values(TypedNameCase{"partie.ind", "PARTIE.IND"}, TypedNameCase{"\u00e9t\u00e9.ind", "\x82T\x82.IND"},
                    // The characters the page gives a game's bytes outside printable ASCII.
                    TypedNameCase{"\u263a\u266a\u2302", "\x01\x0D\x7F"}, TypedNameCase{"\u00a0", "\xFF"},
                    TypedNameCase{std::string("A\0B", 3), std::nullopt}, TypedNameCase{"A\rB", std::nullopt},
                    TypedNameCase{"\x7F", std::nullopt}));

// The verdict and the status are checked separately: in these cases `NotAGameFile` goes with 1 and
// `BadValue` with 106.
struct ContentCase {
    const char* label;
    std::string bytes;
    ImportVerdict verdict;
    int status;
};

class RefusedContent : public GameFileImport, public testing::WithParamInterface<ContentCase> {};

// Replacing is allowed and the name is fine, so only the content can stop the import. The older
// game must come through whole, which means the bytes have to be judged before the stored file is
// touched.
TEST_P(RefusedContent, LeavesAnOlderGameOfThatNameAsItWas) {
    writeFile("PARTIE.IND", good_);
    const ImportOutcome outcome = takeIn("partie.ind", GetParam().bytes, true);
    EXPECT_EQ(outcome.verdict, GetParam().verdict);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(readFile("PARTIE.IND"), good_);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"PARTIE.IND"});
}

// The index counts from 0 as in `fileLines`: 0 is the header, 1 the current player, 2 the player
// count.
std::string withLine(std::size_t index, const std::string& text) {
    std::vector<std::string> lines = fileLines(sampleGame(3));
    lines[index] = text;
    return joinLines(lines);
}

std::string cutShort() {
    std::vector<std::string> lines = fileLines(sampleGame(3));
    // Nine lines come before the board with three players, so 60 lines end after hole 51.
    lines.resize(60);
    return joinLines(lines);
}

// An empty file fails at the header like a picture does, with 1; a file cut off later has a good
// header and fails with 106.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedContent,
    testing::Values(ContentCase{"Empty", "", ImportVerdict::NotAGameFile, 1},
                    ContentCase{"APicture", "\x89PNG\r\n\x1a\n", ImportVerdict::NotAGameFile, 1},
                    ContentCase{"AnotherHeader", withLine(0, "*Ne rien modifier*"), ImportVerdict::NotAGameFile, 1},
                    ContentCase{"FivePlayers", withLine(2, "5"), ImportVerdict::BadValue, 106},
                    ContentCase{"AWordForANumber", withLine(1, "un"), ImportVerdict::BadValue, 106},
                    ContentCase{"CutShort", cutShort(), ImportVerdict::BadValue, 106}),
    [](const testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.label); });

TEST_F(GameFileImport, AValueOutsideTheFormatIsReportedAsTheLoaderReportsIt) {
    const ImportOutcome outcome = takeIn("partie.ind", withLine(2, "5"));
    EXPECT_EQ(outcome.verdict, ImportVerdict::BadValue);
    // The report names the file that was read, in the other folder, and not the name it would have
    // been stored under.
    EXPECT_EQ(report_, reportLine(106, elsewhere_ / "chosen"));
}

}  // namespace
