// Where a machine keeps its place in a room between two runs: a file in the game's folder.
#pragma once

#include <optional>
#include <string>

#include "online/resume_record.h"

// The file's name for a room: one per room, so a machine may take part in several.
std::string resumeFileName(const RoomSecret& room);
std::optional<ResumeRecord> readResumeFile(const RoomSecret& room);
// Written whole to a scratch name first, so that a machine stopped meanwhile keeps the older record.
void writeResumeFile(const ResumeRecord& record);
