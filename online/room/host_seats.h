// Which seats a host keeps when it opens a room, and which it opens to guests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The seats open to a guest's claim, ascending: every seat but the host's own. A host that names
// none of its own (`own` empty) keeps the first seat, the first player's.
std::vector<int> seatsOpenToGuests(const std::vector<std::string>& names, const std::vector<int>& own);

// The first seat named `name` that is not in `taken`, or 0: how a host's --seat names become seats.
int seatNamed(const std::vector<std::string>& names, const std::string& name, const std::vector<int>& taken);

// The seats a host asks for by name (or, where `byNumber`, by a seat's digit), in the order asked;
// `unknown` is the place in `asked` of the first one that names no free seat, when there is one.
struct HostsSeats {
    std::vector<int> own;
    std::optional<std::size_t> unknown;
};
HostsSeats hostsSeats(const std::vector<std::string>& names, const std::vector<std::string>& asked, bool byNumber);
