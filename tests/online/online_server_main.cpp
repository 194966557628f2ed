// A Trizelle server for tests in other languages (the browser's): nats-server started on free
// loopback ports in a scratch folder, with the room stream set up, until standard input closes.
// Prints "nats PORT" and "websocket PORT" once clients may come, then "stopped" at the end.
// Usage: online_server
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/online/nats_server.h"
#include "tests/support/scratch_folder.h"

int main() {
    if (!onlinetest::natsServerInstalled()) {
        std::fprintf(stderr, "online_server: nats-server is not installed\n");
        return 77;
    }
    testsupport::ScratchFolder folder("online-server");
    onlinetest::NatsServer server(folder.folder("server"), "trizelle-test");
    std::string error;
    if (!server.start(error) || !onlinetest::setUpRoomStream({server.url()}, 1, std::chrono::seconds(20), error)) {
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
