// Small fixture programs for the scripted machine: record what the program sees and when.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace machinetest {

struct Reading {
    std::uint64_t clock;  // the virtual clock when the reading answered
    platform::MouseReading mouse;
};

// Runs a program that reads the mouse over and over until the script runs out.
struct MouseLog {
    int status = 0;
    std::vector<Reading> readings;
    // The reading that answered at exactly `clock`.
    const platform::MouseReading& at(std::uint64_t clock) const;
};
MouseLog recordMouse(std::string_view script);

// Runs a program that reads keys until the script runs out (or breaks it off).
struct KeyLog {
    int status = 0;
    std::vector<std::uint8_t> keys;
    std::vector<std::uint64_t> clocks;
};
KeyLog recordKeys(std::string_view script);

// A copy of the whole picture.
std::vector<std::uint8_t> pictureNow();

}  // namespace machinetest
