// The server operator's one step before anyone plays online: the stream that keeps every room's log.
#include <cstdlib>
#include <iostream>
#include <string>

#include "online/room_connection.h"
#include "online/room_link.h"
#include "online/room_stream.h"

int main(int argc, char** argv) {
    const std::string usage =
        "Utilisation : TRZ_OPERATOR_PASSWORD=... trizelle-rooms nats://HOTE:PORT [COPIES]\n"
        "              (tls://HOTE:PORT par TLS ; TRZ_CA_FILE=FICHIER, les autorités du certificat du serveur)\n";
    if (argc < 2 || argc > 3 || !parseServerUrl(argv[1])) {
        std::cerr << usage;
        return 64;
    }
    const char* password = std::getenv("TRZ_OPERATOR_PASSWORD");
    if (password == nullptr || *password == '\0') {
        std::cerr << "trizelle-rooms : TRZ_OPERATOR_PASSWORD, le mot de passe de l'opérateur du serveur, manque\n";
        return 64;
    }
    RoomStreamSettings stream;
    if (argc == 3) {
        const std::string copies = argv[2];
        if (copies != "1" && copies != "3" && copies != "5") {
            std::cerr << "trizelle-rooms : COPIES vaut 1, 3 ou 5 (les nœuds d'une grappe qui gardent chaque partie)\n";
            return 64;
        }
        stream.replicas = std::stoi(copies);
    }
    ConnectionSettings settings;
    settings.servers = {argv[1]};
    settings.user = "operator";
    settings.password = password;
    if (const char* authorities = std::getenv("TRZ_CA_FILE")) settings.caFile = authorities;
    std::string error;
    const std::shared_ptr<RoomConnection> connection = RoomConnection::open(settings, error);
    if (!connection || !ensureRoomStream(connection->nats(), stream, error)) {
        std::cerr << "trizelle-rooms : " << error << "\n";
        return 1;
    }
    std::cout << "Les parties en ligne peuvent se jouer sur " << argv[1] << ".\n";
    return 0;
}
