// The resume record in the game's folder, read back when the machine joins the same room again.
#include "control/nats/resume_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "online/room_keys.h"

std::string resumeFileName(const RoomSecret& room) { return "trizelle-" + deriveRoomKeys(room).name + ".resume"; }

std::optional<ResumeRecord> readResumeFile(const RoomSecret& room) {
    std::ifstream in(resumeFileName(room), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<ResumeRecord> record = parseResumeRecord(text.str());
    if (!record || record->room != room) return std::nullopt;
    return record;
}

void writeResumeFile(const ResumeRecord& record) {
    const std::string name = resumeFileName(record.room);
    const std::string scratch = name + ".new";
    // The record holds the seat's secret key: only its owner may read it.
    const int file = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0) return;
    const std::string text = formatResumeRecord(record);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool whole = written == text.size();
    ::close(file);
    if (whole) std::rename(scratch.c_str(), name.c_str());
    else std::remove(scratch.c_str());
}
