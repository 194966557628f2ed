// The options file: the player's standing choices, one option a line, read before the command line.
#pragma once

#include <istream>
#include <span>
#include <string_view>

#include "control/command_line.h"

// Takes the options written in `text` (read from the file `fileName`) into `line`. A line holds
// one option as it is written on the command line, its two leading dashes optional, its value
// after "=" or a blank: "--hints", "palette=daltonien". Blank lines and lines whose first visible
// character is "#" do not count. False, with the mistake naming the file and the line, for a line
// that is no option of the table, lacks a value or has one refused, or asks for something other
// than a setting (the usage, the version, another options file).
bool takeOptionsText(CommandLine& line, std::istream& text, std::string_view fileName,
                     std::span<const CommandLineOption> options = gameOptions());
bool takeOptionsText(CommandLine& line, std::string_view text, std::string_view fileName,
                     std::span<const CommandLineOption> options = gameOptions());
// The same for the file itself; a file that cannot be read is a mistake too.
bool readOptionsFile(CommandLine& line, std::string_view fileName);
