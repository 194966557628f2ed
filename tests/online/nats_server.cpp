// nats-server processes for the online tests: one server or a cluster node, on free loopback ports,
// with its JetStream store in a scratch folder, started, stopped, killed and started again.
#include "tests/online/nats_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "online/reader_service.h"
#include "online/room_connection.h"
#include "online/room_stream.h"
#include "tests/support/scratch_folder.h"

namespace onlinetest {

namespace {

// Runs nats-server as a child process and prepares it for the tests. start() picks the ports and
// launch() forks, hands the settings over in environment variables and polls until the port
// answers. pid_ ties the methods together: it is positive from the fork until the child is reaped
// and -1 otherwise, so stopping twice does nothing. joinCluster() and useTls() only store values
// that launch() reads, so they take effect at the next start. setUpRoomStream() works from the
// client side, logging in with the operator password that launch() gave the server.
bool acceptsConnections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

bool natsServerInstalled() { return std::system("command -v nats-server >/dev/null 2>&1") == 0; }

int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0 from the initialiser, which asks the kernel to pick an unused port.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    // bind() does not write the chosen port back, so it is read from the socket into the same
    // struct, in network byte order.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

NatsServer::NatsServer(std::filesystem::path folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {
    std::filesystem::create_directories(folder_);
}

NatsServer::~NatsServer() { stop(); }

void NatsServer::joinCluster(int clusterPort, std::vector<int> routePorts) {
    clusterPort_ = clusterPort;
    routePorts_ = std::move(routePorts);
}

void NatsServer::useTls(std::filesystem::path certFile, std::filesystem::path keyFile) {
    certFile_ = std::move(certFile);
    keyFile_ = std::move(keyFile);
}

bool NatsServer::start(std::string& error) {
    // Free ports are only free until someone takes them: a first start that loses its ports to
    // another test tries new ones. A server started again keeps its own, which its clients know.
    const bool choosePorts = port_ == 0;
    // With port_ at 0 there are up to five attempts, each on a fresh pair of ports; with a port
    // from an earlier start the loop runs once and leaves both ports alone.
    for (int attempt = 0; attempt < (choosePorts ? 5 : 1); ++attempt) {
        if (choosePorts) {
            port_ = freePort();
            webSocketPort_ = freePort();
        }
        if (launch(error)) return true;
    }
    return false;
}

bool NatsServer::launch(std::string& error) {
    const std::filesystem::path log = folder_ / "server.log";
    // The cluster port is tested first, so a node with both a cluster port and a certificate gets
    // cluster-node.conf.
    const std::string config = std::string(TRIZELLE_NATS_CONFIG_DIR) +
                               (clusterPort_ ? "/cluster-node.conf" : certFile_.empty() ? "/server.conf" : "/server-tls.conf");
    const pid_t child = fork();
    if (child == 0) {
        setenv("TRZ_NAME", name_.c_str(), 1);
        setenv("TRZ_PORT", std::to_string(port_).c_str(), 1);
        setenv("TRZ_WS_PORT", std::to_string(webSocketPort_).c_str(), 1);
        setenv("TRZ_STORE", (folder_ / "store").c_str(), 1);
        setenv("TRZ_OPERATOR_PASSWORD", OperatorPassword, 1);
        setenv("TRZ_TLS_CERT", certFile_.c_str(), 1);
        setenv("TRZ_TLS_KEY", keyFile_.c_str(), 1);
        if (clusterPort_) {
            setenv("TRZ_CLUSTER_PORT", std::to_string(clusterPort_).c_str(), 1);
            for (std::size_t i = 0; i < routePorts_.size(); ++i)
                setenv(("TRZ_ROUTE_" + std::to_string(i + 1)).c_str(),
                       ("nats-route://127.0.0.1:" + std::to_string(routePorts_[i])).c_str(), 1);
        }
        // Appending keeps the output of earlier runs and failed attempts, so the log survives a
        // restart in the same folder.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execlp("nats-server", "nats-server", "-c", config.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp() fails. _exit() ends the forked copy without running the test
        // program's exit handlers or flushing its copied stdio buffers; the parent then sees the
        // child gone in its polling loop.
        _exit(127);
    }
    pid_ = child;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG makes waitpid() return 0 while the child runs and its pid once it has exited.
        // That call also reaps it, so pid_ must be cleared: the number may later belong to another
        // process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        if (acceptsConnections(port_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string text = testsupport::readFile(log);
    // Keeps at most the last 2000 characters: a log of 5000 is cut from 3000 on, a shorter one is
    // taken whole.
    error = "nats-server did not start: " + text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    // Ends a child that is still running but did not answer in time; after an early exit pid_ is
    // -1 and this does nothing.
    kill();
    return false;
}

// Expects the caller to have sent a signal already. It polls every 10 ms, and a child that
// outlives the bound is killed, so on return pid_ is -1 either way.
void NatsServer::waitForExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            // This wait may block, because SIGKILL cannot be caught or ignored.
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void NatsServer::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    waitForExit(std::chrono::seconds(20));
}

void NatsServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitForExit(std::chrono::seconds(20));
}

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    // Reads word by word up to the label, so a line such as "VmRSS: 5120 kB" gives 5120. If the
    // file cannot be opened the loop never runs and the result is 0.
    while (status >> word)
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    return 0;
}

// The namespace is spelled out because the member of the same name hides the free function here.
long NatsServer::residentKilobytes() const { return pid_ > 0 ? onlinetest::residentKilobytes(pid_) : 0; }

bool setUpRoomStream(const std::vector<std::string>& urls, int replicas, std::chrono::seconds bound,
                     std::string& error, const std::string& caFile, bool readers) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    ConnectionSettings settings;
    settings.servers = urls;
    settings.caFile = caFile;
    settings.user = "operator";
    settings.password = OperatorPassword;
    // The service answers beside however many clients the process holds, as it would on its own.
    settings.ownThreads = true;
    // The deadline is checked after an attempt, so even a bound of zero gives one try. Each round
    // opens a new connection, and on giving up `error` comes from the attempts made.
    while (true) {
        std::shared_ptr<RoomConnection> connection = RoomConnection::open(settings, error);
        RoomStreamSettings stream;
        stream.replicas = replicas;
        if (connection && ensureRoomStream(connection->nats(), stream, error)) {
            if (!readers) return true;
            // The rooms' readers are made by the service as on a real server; it serves as long as
            // the tests' process runs, through the server's restarts.
            std::unique_ptr<ReaderService> service = ReaderService::start(connection, ReaderLimits{}, error);
            // Unlike a failed connection or stream, a reader service that does not start is not
            // tried again.
            if (!service) return false;
            // Kept to the end without being destroyed: the NATS library may be closed before statics are.
            static std::mutex servicesMutex;
            static auto* services = new std::vector<std::unique_ptr<ReaderService>>;
            std::lock_guard lock(servicesMutex);
            services->push_back(std::move(service));
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace onlinetest
