// The options file: the player's standing choices, one option a line, read before the command line.
#pragma once

#include <cstddef>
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
// The largest options file the game reads: far more than every option written out with comments,
// and little enough that a file named by mistake (a huge log, a disk image) is refused at once.
constexpr std::size_t OptionsFileMaxBytes = 65536;

// The same for the file itself. Only a regular file of at most OptionsFileMaxBytes is read; a
// file that cannot be opened or read, a folder, anything else that is not a regular file (a
// FIFO, a device, a socket) and a larger file are mistakes too, said in one line.
bool readOptionsFile(CommandLine& line, std::string_view fileName);
