// One seat's bot as a program of its own, for the tests that kill a player's machine mid-game.
// Usage: online_bot --server URL... [--ca FILE] --room HEX --key SECRET (--host COUNT | --seat N)
//                   [--name NAME...] [--record FILE] [--resume FILE] --result FILE
//                   [--ask-take-back MOVES] [--answer yes|no] [--after-take-back stop|play]
//                   [--stray-move MOVES]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "online/room/hex_text.h"
#include "platform/code_page_437.h"
#include "tests/online/room_bot.h"
#include "tests/support/scratch_folder.h"

namespace {

// Replaces the file at once: a bot killed while writing leaves the previous record whole.
void keepFile(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    testsupport::writeFile(partial, text);
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    onlinetest::BotSettings settings;
    std::string record, resume, resultFile;
    int names = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--server") {
            settings.servers.push_back(value);
        } else if (option == "--ca") {
            settings.caFile = value;
        } else if (option == "--room") {
            if (!fromHex(value, settings.room)) return 2;
        } else if (option == "--key") {
            std::optional<SeatKey> key = SeatKey::fromSecretHex(value);
            if (!key) return 2;
            settings.key = *key;
        } else if (option == "--host") {
            settings.playerCount = std::stoi(value);
            settings.names = onlinetest::playerNames(settings.playerCount);
        } else if (option == "--name") {
            // The host's players in order, after --host: "Joueur N" for those not named. Typed in
            // UTF-8, kept as the game's code page 437 bytes.
            const std::size_t named = static_cast<std::size_t>(names++);
            const std::vector<std::uint8_t> bytes = platform::typedTextBytes(value);
            if (named < settings.names.size()) settings.names[named] = std::string(bytes.begin(), bytes.end());
        } else if (option == "--seat") {
            settings.seat = std::stoi(value);
        } else if (option == "--record") {
            record = value;
        } else if (option == "--resume") {
            resume = value;
        } else if (option == "--result") {
            resultFile = value;
        } else if (option == "--ask-take-back") {
            settings.askTakeBackAfter = std::stoi(value);
        } else if (option == "--answer" && (value == "yes" || value == "no")) {
            using Answer = onlinetest::BotSettings::Answer;
            settings.answer = value == "yes" ? Answer::Agree : Answer::Refuse;
        } else if (option == "--after-take-back" && (value == "stop" || value == "play")) {
            settings.stopAfterTakeBack = value == "stop";
        } else if (option == "--stray-move") {
            settings.strayMoveAfter = std::stoi(value);
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (!resume.empty()) {
        const std::optional<ResumeRecord> kept = parseResumeRecord(testsupport::readFile(resume));
        if (!kept || kept->room != settings.room || !kept->key) {
            std::fprintf(stderr, "unreadable resume record %s\n", resume.c_str());
            return 2;
        }
        settings.key = *kept->key;
        settings.knownLog = kept->log;
    }
    if (!record.empty())
        settings.keepRecord = [&](const ResumeRecord& kept) { keepFile(record, formatResumeRecord(kept)); };
    const onlinetest::BotResult result = onlinetest::runBot(settings);
    if (!resultFile.empty())
        keepFile(resultFile, "finished " + std::to_string(result.finished) + "\nmoves " + std::to_string(result.moves) +
                                 "\nposition " + toHex(result.position) + "\nlast " + std::to_string(result.lastSeq) +
                                 "\ntakeback " + result.takeBack + "\nclaims " + std::to_string(result.claims) + "\nreplays " + std::to_string(result.replays) +
                                 "\nerror " + result.error + "\n");
    // Stopped as asked once a take-back was settled: that was the bot's whole task.
    const bool done = result.finished || (settings.stopAfterTakeBack && !result.takeBack.empty());
    if (!done) std::fprintf(stderr, "online_bot: %s\n", result.error.c_str());
    return done ? 0 : 1;
}
