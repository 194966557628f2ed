// A folder of its own for a test, made the current directory, with the template beside the games.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/scratch_folder.h"

namespace reliability {

class WorkFolder {
public:
    // Creates a fresh folder under the system's temporary folder, copies the template into it and
    // makes it the current directory; the destructor goes back and removes it.
    explicit WorkFolder(const std::string& label);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    // The current directory from before, where a failing test leaves what it needs to be replayed.
    const std::filesystem::path& origin() const { return folder_.previous(); }
    // Files that forgetGames puts back as they are now (the template always).
    void keep(const std::string& name);
    // Removes everything the game wrote and puts the kept files back, so that a script replayed
    // from the start meets the folder as it was when the script first ran.
    void forgetGames() const;
    // Copies the folder's files to `destination` (kept when a test fails, to replay it).
    void copyTo(const std::filesystem::path& destination) const;

private:
    testsupport::CurrentFolder folder_;
    std::map<std::string, std::string> kept_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace reliability
