// Which seats a host keeps when it opens a room, and which it opens to guests.
#include "online/room/host_seats.h"

#include <algorithm>

// Seats are numbered from 1 in the order of `names`, and 0 means no seat. hostsSeats turns the
// words asked for into seats one at a time, handing seatNamed those it already holds, so that a
// name given twice moves on to the next seat of that name. seatsOpenToGuests gives the complement
// of such a list.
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

HostsSeats hostsSeats(const std::vector<std::string>& names, const std::vector<std::string>& asked, bool byNumber) {
    HostsSeats seats;
    const int count = static_cast<int>(names.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::string& word = asked[i];
        const int named = seatNamed(names, word, seats.own);
        // A free seat's name wins over the digit. With four seats, "1" to "4" count as digits and
        // "5" does not.
        const bool digit = byNumber && word.size() == 1 && word[0] >= '1' && word[0] <= '0' + count;
        const int seat = named != 0 ? named : digit ? word[0] - '0' : 0;
        if (seat == 0) {
            // The seats found before this word stay in `own`, so `unknown` has to be looked at
            // first.
            seats.unknown = i;
            return seats;
        }
        seats.own.push_back(seat);
    }
    return seats;
}
