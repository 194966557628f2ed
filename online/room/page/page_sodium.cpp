// The libsodium calls of the room's rules, served by the page's cryptography (Module.trizelleCrypto,
// which the online script sets up before any room is opened).
#include "sodium.h"

#include <emscripten.h>

#include <cstring>

// clang-format off
EM_JS(int, page_crypto_ready, (), { return Module.trizelleCrypto ? 1 : 0; });

// `out` is an offset into the module's memory, which HEAPU8 views as bytes; set copies the
// script's array there.
EM_JS(void, page_random, (unsigned char* out, int size), {
    HEAPU8.set(Module.trizelleCrypto.randomBytes(size), out);
});

// slice copies the source before anything is written, so `out` may overlap it. The digest fills 64
// bytes.
EM_JS(void, page_sha512, (unsigned char* out, const unsigned char* source, int size), {
    HEAPU8.set(Module.trizelleCrypto.hash(HEAPU8.slice(source, source + size)), out);
});

// The result is 16 bytes longer than the source, the MAC coming first: a text of 100 bytes needs
// 116 at `out`. Pointers carry no length, so the nonce and the key are cut at their fixed 24 and
// 32 bytes.
EM_JS(void, page_seal, (unsigned char* out, const unsigned char* source, int size, const unsigned char* nonce,
                        const unsigned char* key), {
    const crypto = Module.trizelleCrypto;
    HEAPU8.set(crypto.secretbox(HEAPU8.slice(source, source + size), HEAPU8.slice(nonce, nonce + 24),
                                HEAPU8.slice(key, key + 32)), out);
});

// The script answers null when the MAC does not match; `out` is then left as it was. An empty text
// opens to an empty array, which JavaScript counts as true, so it is still a success.
EM_JS(int, page_open, (unsigned char* out, const unsigned char* source, int size, const unsigned char* nonce,
                       const unsigned char* key), {
    const crypto = Module.trizelleCrypto;
    const text = crypto.secretbox.open(HEAPU8.slice(source, source + size), HEAPU8.slice(nonce, nonce + 24),
                                       HEAPU8.slice(key, key + 32));
    if (!text) return 0;
    HEAPU8.set(text, out);
    return 1;
});

// The same seed gives the same pair. 32 bytes are written at `publicKey` and 64 at `secretKey`.
EM_JS(void, page_key_from_seed, (unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed), {
    const pair = Module.trizelleCrypto.sign.keyPair.fromSeed(HEAPU8.slice(seed, seed + 32));
    HEAPU8.set(pair.publicKey, publicKey);
    HEAPU8.set(pair.secretKey, secretKey);
});

// Only the 64 bytes of the signature are written, without the message that sign alone would
// attach.
EM_JS(void, page_sign, (unsigned char* signature, const unsigned char* message, int size,
                        const unsigned char* secretKey), {
    const crypto = Module.trizelleCrypto;
    HEAPU8.set(crypto.sign.detached(HEAPU8.slice(message, message + size), HEAPU8.slice(secretKey, secretKey + 64)),
               signature);
});

// The script's verify wants exactly 64 bytes of signature and 32 of key, which the fixed slices
// give it.
EM_JS(int, page_verify, (const unsigned char* signature, const unsigned char* message, int size,
                         const unsigned char* publicKey), {
    const crypto = Module.trizelleCrypto;
    return crypto.sign.detached.verify(HEAPU8.slice(message, message + size), HEAPU8.slice(signature, signature + 64),
                                       HEAPU8.slice(publicKey, publicKey + 32)) ? 1 : 0;
});
// clang-format on

int sodium_init() { return page_crypto_ready() ? 0 : -1; }

// The script's side takes sizes as int, so here and in the calls below a size must fit in one.
void randombytes_buf(void* buffer, std::size_t size) { page_random(static_cast<unsigned char*>(buffer), static_cast<int>(size)); }

int sodium_memcmp(const void* a, const void* b, std::size_t size) {
    // Every byte is looked at, whatever the first difference, as libsodium does.
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    unsigned char difference = 0;
    // A bit once set in `difference` stays set: 0x0f against 0x0e leaves 1, whatever follows. A
    // size of 0 compares equal.
    for (std::size_t i = 0; i < size; ++i) difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    // Unlike memcmp, the sign of the answer says nothing about which side is greater.
    return difference == 0 ? 0 : -1;
}

int crypto_hash_sha512(unsigned char* out, const unsigned char* in, unsigned long long size) {
    page_sha512(out, in, static_cast<int>(size));
    return 0;
}

// The state holds a std::string, so it must be a constructed object, not raw memory; clearing it
// lets one state serve several messages.
int crypto_hash_sha512_init(crypto_hash_sha512_state* state) {
    state->bytes.clear();
    return 0;
}

// The bytes are copied, so the caller may reuse its buffer at once, but the state grows with the
// whole message.
int crypto_hash_sha512_update(crypto_hash_sha512_state* state, const unsigned char* in, unsigned long long size) {
    state->bytes.append(reinterpret_cast<const char*>(in), static_cast<std::size_t>(size));
    return 0;
}

// The hashing happens here, over all that was gathered: updates of "a" and "bc" give the digest of
// "abc" in one call. The state is left empty.
int crypto_hash_sha512_final(crypto_hash_sha512_state* state, unsigned char* out) {
    page_sha512(out, reinterpret_cast<const unsigned char*>(state->bytes.data()), static_cast<int>(state->bytes.size()));
    state->bytes.clear();
    return 0;
}

int crypto_secretbox_easy(unsigned char* out, const unsigned char* in, unsigned long long size,
                          const unsigned char* nonce, const unsigned char* key) {
    page_seal(out, in, static_cast<int>(size), nonce, key);
    return 0;
}

int crypto_secretbox_open_easy(unsigned char* out, const unsigned char* in, unsigned long long size,
                               const unsigned char* nonce, const unsigned char* key) {
    // A sealed text holds at least its MAC, so anything shorter is refused before the size reaches
    // the script. Exactly 16 bytes is a sealed empty text.
    if (size < crypto_secretbox_MACBYTES) return -1;
    return page_open(out, in, static_cast<int>(size), nonce, key) ? 0 : -1;
}

// A fresh pair is the seeded one drawn from 32 random bytes, so both ways of making a key share
// page_key_from_seed.
int crypto_sign_keypair(unsigned char* publicKey, unsigned char* secretKey) {
    unsigned char seed[32];
    randombytes_buf(seed, sizeof seed);
    page_key_from_seed(publicKey, secretKey, seed);
    return 0;
}

int crypto_sign_seed_keypair(unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed) {
    page_key_from_seed(publicKey, secretKey, seed);
    return 0;
}

// An Ed25519 secret key is its seed followed by its public half, in libsodium and tweetnacl alike.
int crypto_sign_ed25519_sk_to_seed(unsigned char* seed, const unsigned char* secretKey) {
    std::memcpy(seed, secretKey, 32);
    return 0;
}

int crypto_sign_detached(unsigned char* signature, unsigned long long* signatureSize, const unsigned char* message,
                         unsigned long long size, const unsigned char* secretKey) {
    page_sign(signature, message, static_cast<int>(size), secretKey);
    // The caller may pass null for the size, as a detached signature is 64 bytes long whatever the
    // message.
    if (signatureSize) *signatureSize = crypto_sign_BYTES;
    return 0;
}

// The script's 1 for a good signature becomes libsodium's 0, and its 0 becomes -1.
int crypto_sign_verify_detached(const unsigned char* signature, const unsigned char* message, unsigned long long size,
                                const unsigned char* publicKey) {
    return page_verify(signature, message, static_cast<int>(size), publicKey) ? 0 : -1;
}
