// nats-server processes for the online tests: one server or a cluster node, on free loopback ports,
// with its JetStream store in a scratch folder, started, stopped, killed and started again.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace onlinetest {

// The operator password the test servers are started with.
constexpr const char* OperatorPassword = "operator-of-the-tests";

bool natsServerInstalled();
// A port nothing on 127.0.0.1 listens on right now.
int freePort();
// A process's resident memory in kilobytes, from /proc (0 when it does not run).
long residentKilobytes(pid_t pid);

class NatsServer {
public:
    // A server named `name` keeping its store in `folder`/store and its log in `folder`/server.log.
    NatsServer(std::filesystem::path folder, std::string name);
    ~NatsServer();
    NatsServer(const NatsServer&) = delete;
    NatsServer& operator=(const NatsServer&) = delete;

    // Makes the server a node of a cluster whose nodes listen for routes on `routePorts`.
    void joinCluster(int clusterPort, std::vector<int> routePorts);
    // Makes the server take TLS clients only, NATS and WebSocket, with this certificate for localhost.
    void useTls(std::filesystem::path certFile, std::filesystem::path keyFile);

    // Starts the server (on the same ports as before, if it ran before) and waits until it takes
    // clients; false, with the log's end in `error`, if it does not.
    bool start(std::string& error);
    // Asks the server to stop and waits for it; kill() stops it at once, as a crash would.
    void stop();
    void kill();
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    int webSocketPort() const { return webSocketPort_; }
    // Over TLS by the name its certificate bears.
    std::string url() const {
        return certFile_.empty() ? "nats://127.0.0.1:" + std::to_string(port_) : "tls://localhost:" + std::to_string(port_);
    }
    pid_t pid() const { return pid_; }
    // The server process's resident memory in kilobytes (0 when it does not run).
    long residentKilobytes() const;

private:
    bool launch(std::string& error);
    void waitForExit(std::chrono::milliseconds bound);

    std::filesystem::path folder_;
    std::string name_;
    int port_ = 0;
    int webSocketPort_ = 0;
    int clusterPort_ = 0;
    std::vector<int> routePorts_;
    std::filesystem::path certFile_;
    std::filesystem::path keyFile_;
    pid_t pid_ = -1;
};

// Connects as the operator and sets up the room stream with `replicas`, trying again until the
// server (or the cluster's JetStream) is ready or `bound` is over; the rooms' reader service
// serves them unless `readers` is false (a server whose rooms nobody can read).
bool setUpRoomStream(const std::vector<std::string>& urls, int replicas, std::chrono::seconds bound,
                     std::string& error, const std::string& caFile = {}, bool readers = true);

}  // namespace onlinetest
