// A certificate authority made for one test with openssl, and a server certificate it signs.
#include "tests/online/test_authority.h"

#include <cstdlib>

#include "tests/support/scratch_folder.h"

namespace onlinetest {

namespace {

// Both output streams are appended to `log`, so it gathers the words of all the commands run so
// far; success is an exit status of zero.
bool run(const std::string& command, const std::filesystem::path& log) {
    return std::system((command + " >> '" + log.string() + "' 2>&1").c_str()) == 0;
}

}  // namespace

bool opensslInstalled() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

bool makeTestAuthority(const std::filesystem::path& folder, TestAuthority& made, std::string& error) {
    std::filesystem::create_directories(folder);
    const auto at = [&](const char* name) { return "'" + (folder / name).string() + "'"; };
    const std::filesystem::path log = folder / "openssl.log";
    // `-nodes` leaves the private keys unencrypted, so openssl doesn't stop to ask for a
    // passphrase.
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The names a client checks are given to the signing command through this file, since `openssl
    // x509 -req` does not by itself copy extensions from a request.
    testsupport::writeFile(folder / "names.cnf", "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    // The order matters: the third command signs the second's request with the first's key. `&&`
    // stops at the first failure, which leaves its message last in the log.
    const bool madeAll =
        run("openssl req -x509 " + key + " -keyout " + at("ca.key") + " -out " + at("ca.pem") +
                " -days 2 -subj /CN=trizelle-test-authority",
            log) &&
        run("openssl req " + key + " -keyout " + at("server.key") + " -out " + at("server.csr") + " -subj /CN=localhost",
            log) &&
        run("openssl x509 -req -in " + at("server.csr") + " -CA " + at("ca.pem") + " -CAkey " + at("ca.key") +
                " -CAcreateserial -out " + at("server.pem") + " -days 2 -extfile " + at("names.cnf"),
            log);
    if (!madeAll) {
        error = "openssl could not make the test's certificates: " + testsupport::readFile(log);
        return false;
    }
    // The values fill `TestAuthority` in the order of its fields: authority, certificate, key.
    made = {folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    return true;
}

}  // namespace onlinetest
