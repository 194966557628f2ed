// The server operator's part beside nats-server: the stream that keeps every room's log, and with
// --serve the room service that makes the players' readers of a room and writes their events and
// presence for the room's door, for as long as it runs.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "online/reader_service.h"
#include "online/room_connection.h"
#include "online/room/room_link.h"
#include "online/room_stream.h"

namespace {

constexpr const char* Usage =
    "Utilisation : TRZ_OPERATOR_PASSWORD=... trizelle-rooms [--serve] nats://HOTE:PORT [COPIES]\n"
    "  Prépare le serveur NATS aux parties en ligne de Trizelle : le flux qui garde les parties.\n"
    "  --serve   reste ensuite en marche et sert les parties aux joueurs (leurs lecteurs, leurs coups,\n"
    "            leur présence) ; sans lui, les joueurs ne peuvent ni lire ni jouer les parties (à\n"
    "            laisser tourner avec le serveur).\n"
    "  COPIES    1, 3 ou 5 : les nœuds d'une grappe qui gardent chaque partie (1 par défaut).\n"
    "  tls://HOTE:PORT pour un serveur par TLS ; TRZ_CA_FILE=FICHIER, les autorités de son certificat.\n"
    "  --help    ce texte.\n";

// What NATS says of a refused connection, in the operator's words.
std::string why(const std::string& error) {
    // The search is case-sensitive, hence both spellings. The server's own message is kept in
    // brackets, and any other error passes through unchanged.
    if (error.find("Authorization") != std::string::npos || error.find("authorization") != std::string::npos)
        return "le serveur refuse l'opérateur : TRZ_OPERATOR_PASSWORD n'est pas son mot de passe (" + error + ")";
    return error;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    // Help is looked for in every position and before any other check, so it works without a
    // password or a valid address.
    for (const std::string& word : words)
        if (word == "--help" || word == "-h") {
            std::cout << Usage;
            return 0;
        }
    bool serve = false;
    // Only the first word can be the option. Placed after the address it would be taken for COPIES
    // and refused with 64.
    if (!words.empty() && words.front() == "--serve") {
        serve = true;
        words.erase(words.begin());
    }
    if (words.empty() || words.size() > 2 || !parseServerUrl(words[0])) {
        std::cerr << Usage;
        return 64;
    }
    const char* password = std::getenv("TRZ_OPERATOR_PASSWORD");
    // An empty password counts as a missing one, so the run ends with 64 before any connection is
    // tried.
    if (password == nullptr || *password == '\0') {
        std::cerr << "trizelle-rooms : TRZ_OPERATOR_PASSWORD, le mot de passe de l'opérateur du serveur, manque\n";
        return 64;
    }
    RoomStreamSettings stream;
    if (words.size() == 2) {
        const std::string& copies = words[1];
        // Comparing the text itself leaves stoi only three possible inputs, so it cannot throw;
        // "03" or "3x" is refused here.
        if (copies != "1" && copies != "3" && copies != "5") {
            std::cerr << "trizelle-rooms : COPIES vaut 1, 3 ou 5 (les nœuds d'une grappe qui gardent chaque partie)\n";
            return 64;
        }
        stream.replicas = std::stoi(copies);
    }
    // Ctrl+C and a stop request end the service: they are waited for here, not on the client's threads.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // A new thread inherits the signal mask of the one that creates it, so this must come before
    // the connection is opened. Otherwise a thread started there could receive the signal, whose
    // default action ends the process at once. A stop that arrives during start-up stays pending
    // until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    ConnectionSettings settings;
    settings.servers = {words[0]};
    settings.user = "operator";
    settings.password = password;
    if (const char* authorities = std::getenv("TRZ_CA_FILE")) settings.caFile = authorities;
    std::string error;
    const std::shared_ptr<RoomConnection> connection = RoomConnection::open(settings, error);
    // The stream is prepared only once there is a connection, and in both modes, before the
    // service starts. Both steps report through the same error string, so one message covers
    // either failure.
    if (!connection || !ensureRoomStream(connection->nats(), stream, error)) {
        std::cerr << "trizelle-rooms : " << why(error) << "\n";
        return 1;
    }
    // Without the option the work ends here with success: the stream is ready, but no reader
    // service runs.
    if (!serve) {
        std::cout << "Les parties en ligne peuvent se jouer sur " << words[0]
                  << " dès que trizelle-rooms --serve y tourne.\n";
        return 0;
    }
    // Nothing uses this pointer after the check, yet it must live until main returns, because it
    // owns the service. Declared after the connection, it is destroyed first.
    const std::unique_ptr<ReaderService> service = ReaderService::start(connection, ReaderLimits{}, error);
    if (!service) {
        std::cerr << "trizelle-rooms : le service des lecteurs ne démarre pas : " << error << "\n";
        return 1;
    }
    // Flushed because main now blocks: text held in a buffer for a pipe or a log file would not
    // show while the service runs.
    std::cout << "Les parties en ligne peuvent se jouer sur " << words[0]
              << " ; le service des lecteurs tourne (Ctrl+C pour l'arrêter).\n"
              << std::flush;
    int signal = 0;
    // Main sleeps here until either signal arrives. Being taken by sigwait, the signal does not
    // kill the process, so main returns normally and the destructors run.
    sigwait(&stops, &signal);
    std::cout << "Service des lecteurs arrêté.\n";
    return 0;
}
