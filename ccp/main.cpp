// trizelle-engine: the computer player speaking the engine protocol on standard input and output.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "ccp/session.h"

int main() {
    ccp::Session session([](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    ccp::LineReader reader;
    bool open = true;
    char buffer[4096];
    while (open) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) break;
        reader.feed({buffer, static_cast<std::size_t>(got)}, [&](std::string_view line, bool tooLong) {
            if (!open) return;
            if (tooLong)
                session.tooLong();
            else
                open = session.hear(line);
        });
    }
    // The input ended: the move under way is still given before leaving.
    session.finishSearch();
    return 0;
}
