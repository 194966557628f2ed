// Reads a game file as the format wants it: integers between any control bytes, texts up to the
// line end, and nothing after a Ctrl-Z. Every failure is reported and ends the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/game_state.h"

class GameFileReader {
public:
    // Opens the file; when it cannot be opened, the system's error code is reported.
    explicit GameFileReader(const FileName& fileName);
    ~GameFileReader();
    GameFileReader(const GameFileReader&) = delete;
    GameFileReader& operator=(const GameFileReader&) = delete;

    // The bytes up to the next CR, Ctrl-Z or end of file, at most maxLength of them; the rest of
    // the line stays for the next read.
    std::string readText(std::size_t maxLength);
    // Skips every control byte and blank, then reads an optional sign and decimal digits that must
    // fill the whole run of visible bytes and fit in 16 bits. The end of the file reads as 0.
    std::int16_t readInteger();
    // Skips up to and including the next CR, and one LF right after it.
    void skipLine();
    void close();

    // Ends the program as for a value that is not an integer.
    [[noreturn]] void reject() const;

private:
    static constexpr int End = -1;
    int peek();
    void take() { ++position_; }
    void fill();

    FileName fileName_;
    int fd_ = -1;
    bool ended_ = false;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t position_ = 0;
    std::size_t size_ = 0;
};
