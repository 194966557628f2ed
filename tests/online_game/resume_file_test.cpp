// The resume record's file in the game's folder: read only when it is a regular file of the game's
// own, written only to a file the game creates itself, held by one program at a time.
#include "online/desktop/resume_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/support/child_within.h"
#include "tests/support/scratch_folder.h"
#include "texts/language.h"

namespace {

namespace fs = std::filesystem;

using testsupport::inChildWithin;

RoomSecret someRoom() {
    RoomSecret room{};
    room[0] = 7;
    return room;
}

const std::vector<std::string> Seats{"J2"};

ResumeRecord someRecord() {
    ResumeRecord record;
    record.room = someRoom();
    record.key = SeatKey::generate();
    return record;
}

fs::perms permissionsOf(const fs::path& path) { return fs::symlink_status(path).permissions(); }

class ResumeFileTest : public ::testing::Test {
protected:
    testsupport::CurrentFolder here{"resume-file"};
    const std::string name = resumeFileName(someRoom(), Seats);
    const std::string scratch = name + ".new";
};

TEST_F(ResumeFileTest, AWrittenRecordGivesItsKeyBackToTheNextProgram) {
    const ResumeRecord record = someRecord();
    {
        std::string error;
        const std::unique_ptr<ResumeFile> file = ResumeFile::take(record.room, Seats, error);
        ASSERT_TRUE(file) << error;
        EXPECT_FALSE(file->key());
        EXPECT_NE(file->trouble().find("aucune fiche de reprise"), std::string::npos) << file->trouble();
        file->write(record);
    }
    EXPECT_TRUE(fs::is_regular_file(name));
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_EQ(permissionsOf(name), fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    const std::unique_ptr<ResumeFile> again = ResumeFile::take(record.room, Seats, error);
    ASSERT_TRUE(again) << error;
    ASSERT_TRUE(again->key());
    EXPECT_EQ(again->key()->publicKey(), record.key->publicKey());
    EXPECT_EQ(again->trouble(), "");
}

// What the record has to say is said in the language of the run.
TEST_F(ResumeFileTest, ItsTroubleIsSaidInTheLanguageOfTheRun) {
    const std::pair<Language, const char*> cases[] = {{Language::English, "no resume record "},
                                                      {Language::German, "kein Fortsetzungsblatt "},
                                                      {Language::Spanish, "no hay ficha de reanudación "}};
    for (const auto& [language, said] : cases) {
        setLanguage(language);
        std::string error;
        const std::unique_ptr<ResumeFile> file = ResumeFile::take(someRoom(), Seats, error);
        setLanguage(Language::French);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->trouble().rfind(said, 0), 0u) << file->trouble();
        EXPECT_NE(file->trouble().find(name), std::string::npos) << file->trouble();
    }
}

// Two programs started in one folder for one room: the second with the same seats is refused
// while the first plays, and one with other seats keeps a record, and a key, of its own.
TEST_F(ResumeFileTest, OneProgramAtATimeHoldsTheRecordOfASetOfSeats) {
    std::string error;
    std::unique_ptr<ResumeFile> first = ResumeFile::take(someRoom(), {"J2", "J3"}, error);
    ASSERT_TRUE(first) << error;
    std::string refused;
    EXPECT_FALSE(ResumeFile::take(someRoom(), {"J3", "J2"}, refused));
    EXPECT_NE(refused.find("un autre programme joue déjà cette partie depuis ce dossier"), std::string::npos) << refused;
    const std::unique_ptr<ResumeFile> other = ResumeFile::take(someRoom(), {"J4"}, error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(other->name(), first->name());
    EXPECT_NE(resumeFileName(someRoom(), {}), first->name());
    first.reset();
    EXPECT_TRUE(ResumeFile::take(someRoom(), {"J2", "J3"}, error)) << error;
}

struct PlantedFile {
    const char* what;
    std::function<void(const std::string& record)> plant;
    const char* trouble;
};

class ARecordThatIsNoFile : public ResumeFileTest, public ::testing::WithParamInterface<PlantedFile> {};

// Whatever stands at the record's name, taking it answers at once and says why it gave no key.
TEST_P(ARecordThatIsNoFile, IsRefusedAtOnceAndSaysWhy) {
    GetParam().plant(name);
    const int status = inChildWithin([&] {
        std::string error;
        const std::unique_ptr<ResumeFile> file = ResumeFile::take(someRoom(), Seats, error);
        return file && !file->key() && file->trouble().find(GetParam().trouble) != std::string::npos;
    });
    EXPECT_EQ(status, 0) << "-1: it hung";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARecordThatIsNoFile,
    ::testing::Values(
        PlantedFile{"fifo", [](const std::string& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); },
                    "n'est pas un fichier ordinaire"},
        PlantedFile{"link_to_dev_zero", [](const std::string& record) { fs::create_symlink("/dev/zero", record); },
                    "lien symbolique"},
        PlantedFile{"folder", [](const std::string& record) { fs::create_directory(record); },
                    "n'est pas un fichier ordinaire"},
        PlantedFile{"huge", [](const std::string& record) {
                        testsupport::writeFile(record, "");
                        fs::resize_file(record, std::uintmax_t{3} << 30);
                    },
                    "trop grande"}),
    [](const auto& info) { return std::string(info.param.what); });

struct PlantedScratch {
    const char* what;
    std::function<void(const std::string& scratch, const fs::path& outside)> plant;
};

class WhateverStandsAtTheScratchName : public ResumeFileTest, public ::testing::WithParamInterface<PlantedScratch> {};

// The key goes only into a file the program creates: never through a link, never into a FIFO or a
// file someone else made, and what ends in the record's place is the owner's alone.
TEST_P(WhateverStandsAtTheScratchName, IsNeverWrittenThrough) {
    const testsupport::ScratchFolder elsewhere("resume-outside");
    const fs::path outside = elsewhere.path() / "outside";
    testsupport::writeFile(outside, "untouched");
    GetParam().plant(scratch, outside);
    const ResumeRecord record = someRecord();
    const int status = inChildWithin([&] {
        std::string error;
        const std::unique_ptr<ResumeFile> file = ResumeFile::take(record.room, Seats, error);
        if (!file) return false;
        file->write(record);
        return true;
    });
    ASSERT_EQ(status, 0) << "-1: it hung";
    EXPECT_EQ(testsupport::readFile(outside), "untouched");
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch)));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    EXPECT_EQ(permissionsOf(name), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testsupport::readFile(name), formatResumeRecord(record));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhateverStandsAtTheScratchName,
    ::testing::Values(
        PlantedScratch{"fifo", [](const std::string& scratch, const fs::path&) {
                           ASSERT_EQ(::mkfifo(scratch.c_str(), 0600), 0);
                       }},
        PlantedScratch{"link_outside", [](const std::string& scratch, const fs::path& outside) {
                           fs::create_symlink(outside, scratch);
                       }},
        PlantedScratch{"readable_by_everyone", [](const std::string& scratch, const fs::path&) {
                           testsupport::writeFile(scratch, "older");
                           fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read);
                       }}),
    [](const auto& info) { return std::string(info.param.what); });

// A folder in the record's place cannot be replaced: the scratch file with the key goes too.
TEST_F(ResumeFileTest, AFolderInTheRecordsPlaceLeavesNoKeyBehind) {
    fs::create_directory(name);
    std::string error;
    const std::unique_ptr<ResumeFile> file = ResumeFile::take(someRoom(), Seats, error);
    ASSERT_TRUE(file) << error;
    file->write(someRecord());
    EXPECT_TRUE(fs::is_directory(name));
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch)));
}

}  // namespace
