// Where a machine keeps its place in a room between two runs: a file in the game's folder, held by
// one program at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/room/resume_record.h"

// The file's name for a room and the seats a program plays there ("--seat", in any order): one
// per room and set of seats, so that a machine may take part in several rooms, and two programs
// started in one folder for one room, each with seats of its own, keep a key each.
std::string resumeFileName(const RoomSecret& room, const std::vector<std::string>& seats);

class ResumeFile {
public:
    // Holds the record for the room and seats while the object lives, and reads what it kept.
    // Nothing, with the reason in `error`, when another program of this folder holds it already.
    static std::unique_ptr<ResumeFile> take(const RoomSecret& room, const std::vector<std::string>& seats,
                                            std::string& error);
    ~ResumeFile();
    ResumeFile(const ResumeFile&) = delete;
    ResumeFile& operator=(const ResumeFile&) = delete;

    const std::string& name() const { return name_; }
    // The key the record kept, whatever else in it was damaged.
    const std::optional<SeatKey>& key() const { return key_; }
    // Why the record gave no key: none in the folder, or what was wrong with it.
    const std::string& trouble() const { return trouble_; }

    // Written whole to a scratch file this program creates itself, readable by its owner only,
    // then put in the record's place: a machine stopped meanwhile keeps the older record.
    void write(const ResumeRecord& record);

private:
    ResumeFile(std::string name, int lock) : name_(std::move(name)), lock_(lock) {}
    void read(const RoomSecret& room);
    void warnOnce(const std::string& why);

    std::string name_;
    int lock_ = -1;
    std::optional<SeatKey> key_;
    std::string trouble_;
    std::string warned_;
};
