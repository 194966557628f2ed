// Small files the online game reads (a resume record, a server's authorities): read without ever
// waiting on them, only when they are regular files of a sensible size.
#pragma once

#include <cstddef>
#include <string>

enum class FileRefusal {
    None,
    Missing,     // no such file
    Link,        // a symbolic link, where only the file itself is taken
    NotRegular,  // a folder, a FIFO, a device, a socket
    TooLarge,    // more than the limit
    Unreadable,  // any other failure to open or read it
};

struct SmallFile {
    FileRefusal refusal = FileRefusal::None;
    std::string text;  // the whole file when it was read
};

enum class Links { Follow, Refuse };

// Opens without blocking (a FIFO or a device answers at once), checks what was opened and reads
// at most `limit` bytes; anything else is refused unread.
SmallFile readSmallFile(const std::string& path, std::size_t limit, Links links);
