// Which seats a host keeps when it opens a room, and which it opens to guests.
#include "online/host_seats.h"

#include <algorithm>


std::vector<int> seatsOpenToGuests(const std::vector<std::string>& names, const std::vector<int>& own) {
    std::vector<int> open;
    for (int seat = 1; seat <= static_cast<int>(names.size()); ++seat) {
        const bool kept = own.empty() ? seat == 1 : std::find(own.begin(), own.end(), seat) != own.end();
        if (!kept) open.push_back(seat);
    }
    return open;
}

int seatNamed(const std::vector<std::string>& names, const std::string& name, const std::vector<int>& taken) {
    for (int seat = 1; seat <= static_cast<int>(names.size()); ++seat)
        if (names[static_cast<std::size_t>(seat - 1)] == name && std::find(taken.begin(), taken.end(), seat) == taken.end())
            return seat;
    return 0;
}
