#pragma once
// libsodium behind the few operations the service needs: random ids and session tokens, the
// stored form of a token, password hashes (argon2id) and comparisons that take constant time.

#include <string>
#include <string_view>

namespace veredicto::server {

class Secrets {
  public:
    enum class Strength { Minimal, Interactive, Moderate };

    // 16 upper-case hexadecimal characters, the form of player and entity ids.
    static std::string RandomId();
    // An unguessable token (32 random bytes), URL-safe base64 without padding.
    static std::string RandomToken();
    // The form a token is stored in: a hash, so a copy of the database opens no session.
    static std::string TokenHash(std::string_view token);

    static std::string HashPassword(std::string_view password, Strength strength);
    static bool VerifyPassword(const std::string& hash, std::string_view password);

    // A keyed hash (BLAKE2b) in hexadecimal: signs the service's own expiring links.
    static std::string Mac(std::string_view key, std::string_view message);
    // Random bytes in hexadecimal (2 characters a byte).
    static std::string RandomHex(size_t bytes);

    // Compares secrets without leaking where they differ, nor their lengths.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace veredicto::server
