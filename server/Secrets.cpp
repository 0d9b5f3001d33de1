/*
 * Wraps libsodium's random source, BLAKE2b hash and password hashing as functions that return
 * plain strings. Each public function first makes sure the library has started, then works on
 * local buffers, so calls share no state beyond that one start. Token hashes, MAC keys and
 * comparisons all go through the same unkeyed digest.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace veredicto::server {

namespace {

void EnsureSodium() {
    // A static local is initialised once even when threads race here; the result is kept, so after
    // a failure every later call throws too. sodium_init returns 1 if already started, hence >= 0.
    static const bool ready = [] { return sodium_init() >= 0; }();
    if (!ready) throw std::runtime_error("libsodium failed to start");
}

std::array<unsigned char, crypto_generichash_BYTES> Digest(std::string_view text) {
    std::array<unsigned char, crypto_generichash_BYTES> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return out;
}

}  // namespace

std::string Secrets::RandomId() {
    EnsureSodium();
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    static const char* kHex = "0123456789ABCDEF";
    std::string id;
    for (unsigned char b : bytes) {
        // High four bits first: the byte 0xA7 becomes "A7", and 8 bytes give 16 characters.
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

std::string Secrets::RandomToken() {
    EnsureSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // The length macro counts the closing NUL; 32 bytes make 43 characters of text.
    char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(bytes, sizeof bytes);
    return text;
}

// No salt goes in, so the same token always gives the same text and can be looked up by it.
std::string Secrets::TokenHash(std::string_view token) {
    EnsureSodium();
    const auto digest = Digest(token);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest.data(), digest.size());
    return hex;
}

std::string Secrets::HashPassword(std::string_view password, Strength strength) {
    EnsureSodium();
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (strength == Strength::Minimal) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    } else if (strength == Strength::Moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
    }
    // The result text carries its own salt and cost limits, so VerifyPassword needs no strength
    // and older hashes still verify after the strength changes.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool Secrets::VerifyPassword(const std::string& hash, std::string_view password) {
    EnsureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Secrets::Mac(std::string_view key, std::string_view message) {
    EnsureSodium();
    // The key is hashed to the size BLAKE2b takes, so any key length works.
    const auto k = Digest(key);
    std::array<unsigned char, crypto_generichash_BYTES> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), k.data(), k.size());
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out.data(), out.size());
    return hex;
}

std::string Secrets::RandomHex(size_t bytes) {
    EnsureSodium();
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing NUL, which pop_back removes: 4 bytes need 9 characters
    // here and return 8.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

bool Secrets::ConstantTimeEquals(std::string_view a, std::string_view b) {
    EnsureSodium();
    // Digests have one fixed size, so inputs of different lengths can be compared over the same
    // number of bytes.
    const auto da = Digest(a);
    const auto db = Digest(b);
    return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace veredicto::server
