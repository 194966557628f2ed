// The few libsodium calls of the room's rules, answered in the page by its script's cryptography
// (tweetnacl, byte for byte the same algorithms), so the rules compile unchanged for the browser.
#pragma once

#include <cstddef>
#include <string>

constexpr std::size_t crypto_hash_sha512_BYTES = 64;
constexpr std::size_t crypto_secretbox_NONCEBYTES = 24;
constexpr std::size_t crypto_secretbox_MACBYTES = 16;
constexpr std::size_t crypto_sign_PUBLICKEYBYTES = 32;
constexpr std::size_t crypto_sign_SECRETKEYBYTES = 64;
constexpr std::size_t crypto_sign_BYTES = 64;

// The page's SHA-512 takes a whole message: the state gathers it.
struct crypto_hash_sha512_state {
    std::string bytes;
};

// 0 once the page's script has lent its cryptography, -1 before.
int sodium_init();
void randombytes_buf(void* buffer, std::size_t size);
int sodium_memcmp(const void* a, const void* b, std::size_t size);

int crypto_hash_sha512(unsigned char* out, const unsigned char* in, unsigned long long size);
int crypto_hash_sha512_init(crypto_hash_sha512_state* state);
int crypto_hash_sha512_update(crypto_hash_sha512_state* state, const unsigned char* in, unsigned long long size);
int crypto_hash_sha512_final(crypto_hash_sha512_state* state, unsigned char* out);

// The MAC, then the sealed text, as libsodium's "easy" layout.
int crypto_secretbox_easy(unsigned char* out, const unsigned char* in, unsigned long long size,
                          const unsigned char* nonce, const unsigned char* key);
int crypto_secretbox_open_easy(unsigned char* out, const unsigned char* in, unsigned long long size,
                               const unsigned char* nonce, const unsigned char* key);

int crypto_sign_keypair(unsigned char* publicKey, unsigned char* secretKey);
int crypto_sign_seed_keypair(unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed);
int crypto_sign_ed25519_sk_to_seed(unsigned char* seed, const unsigned char* secretKey);
int crypto_sign_detached(unsigned char* signature, unsigned long long* signatureSize, const unsigned char* message,
                         unsigned long long size, const unsigned char* secretKey);
int crypto_sign_verify_detached(const unsigned char* signature, const unsigned char* message, unsigned long long size,
                                const unsigned char* publicKey);
