// Rooms and the links that name them: trizelle://HOST:PORT/ROOM, where ROOM is the room's secret
// (trizelle+tls://HOST:PORT/ROOM for a server reached over TLS).
#include "online/room/room_link.h"

#include <sodium.h>

#include <stdexcept>

#include "online/room/hex_text.h"

namespace {

// Neither link scheme is a prefix of the other, since they part at the ninth character (':'
// against '+'), so a link matches at most one.
constexpr std::string_view LinkScheme = "trizelle://";
constexpr std::string_view TlsLinkScheme = "trizelle+tls://";
constexpr std::string_view ServerScheme = "nats://";
constexpr std::string_view TlsServerScheme = "tls://";

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Takes one label a turn, up to the next dot or the end, within the DNS limits of 253 characters
// in all and 63 a label. Dotted IPv4 passes as four labels of digits.
bool validHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!isAlnum(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        // After a trailing dot, start equals the size: the next label is empty and the name is
        // refused. "a..b" fails the same way.
        start = dot + 1;
    }
}

// Looks at length, brackets and characters only, not at how the groups are arranged. The shortest
// accepted is as long as "[::]", the longest 45 characters and two brackets.
bool validBracketedAddress(std::string_view host) {
    if (host.size() < 4 || host.size() > 47 || host.front() != '[' || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'))
            return false;
    return true;
}

// Refusing a leading zero also rules out port 0. Five digits at most keep the sum under 100000, so
// it cannot overflow before the range check, which is what stops 65536.
std::optional<std::uint16_t> parsePort(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// HOST:PORT, the whole of `text`.
std::optional<ServerAddress> parseHostPort(std::string_view text) {
    // The last colon, because a bracketed address has colons of its own: "[::1]:4222" splits into
    // "[::1]" and "4222". Without a port, "[::1]" leaves "[:" as host, which is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    const bool bracketed = !host.empty() && host.front() == '[';
    if (bracketed ? !validBracketedAddress(host) : !validHostName(host)) return std::nullopt;
    const std::optional<std::uint16_t> port = parsePort(text.substr(colon + 1));
    if (!port) return std::nullopt;
    // tls stays false here, as the scheme is already cut off; both callers set it from the scheme
    // they saw.
    return ServerAddress{std::string(host), *port};
}

}  // namespace

RoomSecret newRoomSecret() {
    // libsodium has to be started before its random bytes are drawn, and a caller may come here
    // first.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    RoomSecret secret;
    randombytes_buf(secret.data(), secret.size());
    return secret;
}

std::string serverUrl(const ServerAddress& server) {
    return std::string(server.tls ? TlsServerScheme : ServerScheme) + server.host + ":" + std::to_string(server.port);
}

// The host is written as it stands, so an IPv6 address must already carry its brackets for
// parseRoomLink to accept the link again.
std::string formatRoomLink(const RoomLink& link) {
    return std::string(link.server.tls ? TlsLinkScheme : LinkScheme) + link.server.host + ":" +
           std::to_string(link.server.port) + "/" + toHex(link.room);
}

std::optional<RoomLink> parseRoomLink(std::string_view text) {
    const bool tls = text.starts_with(TlsLinkScheme);
    if (!tls && !text.starts_with(LinkScheme)) return std::nullopt;
    text.remove_prefix(tls ? TlsLinkScheme.size() : LinkScheme.size());
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    RoomLink link;
    const std::optional<ServerAddress> server = parseHostPort(text.substr(0, slash));
    // Everything after the first slash goes to fromHex, so a further path or query is not cut off
    // but judged as part of the room.
    if (!server || !fromHex(text.substr(slash + 1), link.room)) return std::nullopt;
    link.server = *server;
    // Set after the copy, which would otherwise overwrite it with parseHostPort's false.
    link.server.tls = tls;
    return link;
}

std::optional<ServerAddress> parseServerUrl(std::string_view text) {
    const bool tls = text.starts_with(TlsServerScheme);
    if (!tls && !text.starts_with(ServerScheme)) return std::nullopt;
    std::optional<ServerAddress> server = parseHostPort(text.substr(tls ? TlsServerScheme.size() : ServerScheme.size()));
    if (server) server->tls = tls;
    return server;
}
