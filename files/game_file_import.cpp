// Taking a game file in: its name as typed in the game, the loader's verdict, then a safe copy.
#include "files/game_file_import.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "files/game_file.h"
#include "files/game_file_check.h"
#include "platform/code_page_437.h"
#include "platform/machine.h"
#include "platform/utf8.h"

namespace {

constexpr int NotAGame = 1;

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(platform::upperAscii(static_cast<std::uint8_t>(c)));
    return upper;
}

// Copies the file to a new one beside the target (a name without a folder, so in the current one)
// and renames it over the target, so that a failed copy leaves an older game of that name as it
// was; 0, or the system's error code. Nothing is synced: the page keeps the folder in the
// browser's storage once the copy is there, and cannot wait for a sync in the middle of its event.
int copyBeside(const std::string& source, const std::string& target) {
    const std::string copy = ".trizelle-import.tmp";
    std::FILE* from = std::fopen(source.c_str(), "rb");
    if (from == nullptr) return errno;
    std::FILE* to = std::fopen(copy.c_str(), "wb");
    int error = to == nullptr ? errno : 0;
    char buffer[4096];
    for (std::size_t got; error == 0 && (got = std::fread(buffer, 1, sizeof buffer, from)) > 0;)
        if (std::fwrite(buffer, 1, got, to) != got) error = errno != 0 ? errno : EIO;
    if (error == 0 && std::ferror(from)) error = EIO;
    std::fclose(from);
    if (to != nullptr && std::fclose(to) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(copy.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) std::remove(copy.c_str());
    return error;
}

// No game file can be kept under these: they name the folder itself and the one above it.
bool namesAFolder(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

std::optional<std::string> importedFileName(std::string_view utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        // A control character is a key of the keyboard (Enter, Tab...) or, a zero, the end of a
        // name: no character of a name as text. The symbols of those bytes are (U+266A for 13),
        // as the page's names show the bytes, so that an exported game comes back under its name.
        const auto character = platform::decodeUtf8(utf8, at);
        const bool text = character && *character >= 0x20 && *character != 0x7F;
        const auto byte = text ? platform::codePage437Byte(*character) : std::nullopt;
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    if (bytes.empty() || bytes.size() > FileName::maxLength || bytes.find('/') != std::string::npos)
        return std::nullopt;
    return upperCased(bytes);
}

ImportOutcome importGameFile(std::string_view typedName, const FileName& source, bool replace) {
    ImportOutcome outcome;
    const auto name = importedFileName(typedName);
    if (!name) return outcome;
    outcome.name = std::string_view(*name);
    if (*name == upperCased(TemplateFileName)) {
        outcome.verdict = ImportVerdict::ReservedName;
        return outcome;
    }
    const std::string target = platform::fileNameForWriting(*name);
    std::error_code error;
    const auto existing = std::filesystem::status(std::filesystem::path(target), error);
    const bool taken = std::filesystem::exists(existing);
    if (namesAFolder(*name) || (taken && !std::filesystem::is_regular_file(existing))) {
        outcome.verdict = ImportVerdict::NotAFileName;
        return outcome;
    }
    outcome.status = savedGameFault(source);
    if (outcome.status != 0) {
        outcome.verdict = outcome.status == NotAGame ? ImportVerdict::NotAGameFile : ImportVerdict::BadValue;
        return outcome;
    }
    if (!replace && taken) {
        outcome.verdict = ImportVerdict::NameTaken;
        return outcome;
    }
    outcome.status = copyBeside(source.str(), target);
    outcome.verdict = outcome.status == 0 ? ImportVerdict::Stored : ImportVerdict::NotStored;
    return outcome;
}
