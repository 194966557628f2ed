// Fresh folders for one test under the system's temporary folder, removed with all they hold.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class ScratchFolder {
public:
    // Named trizelle-<label>-XXXXXX, so that one left by a killed test shows where it came from.
    explicit ScratchFolder(const std::string& label = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A folder inside, made if needed.
    std::filesystem::path folder(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// A scratch folder made the current directory for the object's lifetime; the old one comes back after.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& label = "test");
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    // The current directory from before.
    const std::filesystem::path& previous() const { return previous_; }

private:
    std::filesystem::path previous_;
    ScratchFolder folder_;
};

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Replaces the file's bytes; throws when they cannot be written.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testsupport
