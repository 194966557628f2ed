// A certificate authority made for one test with openssl, and the certificates it signs, so that
// a server can be reached over TLS without any certificate from elsewhere.
#pragma once

#include <filesystem>
#include <string>

namespace onlinetest {

struct TestAuthority {
    std::filesystem::path caFile;    // the authority's certificate, which clients trust
    std::filesystem::path certFile;  // the server's certificate for localhost and 127.0.0.1, signed by it
    std::filesystem::path keyFile;   // the server certificate's key
};

bool opensslInstalled();
// A fresh authority and server certificate in `folder`; false, with openssl's words in `error`, if
// openssl could not make them.
bool makeTestAuthority(const std::filesystem::path& folder, TestAuthority& made, std::string& error);

}  // namespace onlinetest
