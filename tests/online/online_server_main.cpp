// A Trizelle server for tests in other languages (the browser's): nats-server started on free
// loopback ports in a scratch folder, with the room stream set up, until standard input closes.
// Prints "nats PORT" and "websocket PORT" once clients may come, then "stopped" at the end. With
// --tls it takes TLS clients only, with a certificate for localhost from an authority of its own,
// and says first "authority FILE", the authority's certificate for the clients to trust. With
// --no-readers no reader service serves its rooms: no client can read a room's log.
// Usage: online_server [--tls | --no-readers]
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/online/nats_server.h"
#include "tests/online/test_authority.h"
#include "tests/support/scratch_folder.h"

int main(int argc, char** argv) {
    const bool tls = argc > 1 && std::string(argv[1]) == "--tls";
    const bool readers = !(argc > 1 && std::string(argv[1]) == "--no-readers");
    if (!onlinetest::natsServerInstalled() || (tls && !onlinetest::opensslInstalled())) {
        std::fprintf(stderr, "online_server: nats-server or openssl is not installed\n");
        return 77;
    }
    testsupport::ScratchFolder folder("online-server");
    onlinetest::NatsServer server(folder.folder("server"), "trizelle-test");
    std::string error;
    onlinetest::TestAuthority authority;
    if (tls) {
        if (!onlinetest::makeTestAuthority(folder.folder("authority"), authority, error)) {
            std::fprintf(stderr, "online_server: %s\n", error.c_str());
            return 1;
        }
        server.useTls(authority.certFile, authority.keyFile);
        std::printf("authority %s\n", authority.caFile.c_str());
    }
    if (!server.start(error) ||
        !onlinetest::setUpRoomStream({server.url()}, 1, std::chrono::seconds(20), error, authority.caFile.string(),
                                     readers)) {
        std::fprintf(stderr, "online_server: %s\n", error.c_str());
        return 1;
    }
    std::printf("nats %d\nwebsocket %d\n", server.port(), server.webSocketPort());
    std::fflush(stdout);
    // Whoever started this program ends the server by closing its input (or by ending it).
    for (std::string line; std::getline(std::cin, line);) {
    }
    server.stop();
    std::printf("stopped\n");
    return 0;
}
