/*
 * Turns a back-end error into the text shown to the player. The message is searched for known
 * phrases in a fixed order and the first hit decides; for invalid input the keys of the details
 * decide instead. The search is case-sensitive, and no state is kept between calls.
 */
#include "online/LocalizedErrors.h"

#include <string_view>

namespace veredicto {

namespace {

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Matches part of a key, so a key such as "NewEmail" counts for "Email"; the texts stored under
// the key are not read.
bool AnyKeyHas(const BackendError& error, std::string_view part) {
    for (const auto& [key, texts] : error.details)
        if (Has(key, part)) return true;
    return false;
}

}  // namespace

std::string LocalizedErrors::GetLocalizedError(const BackendError& error) {
    const std::string& m = error.message;
    // Order matters: "Invalid email address or password" also holds "Invalid email address".
    if (Has(m, "Las victorias totales ya han sido calculadas.")) return VICTORIASTOTALESYACALCULADAS;
    if (Has(m, "User not found")) return USERNOTFOUND;
    if (Has(m, "Email address not available")) return EMAILNOTAVAILABLE;
    if (Has(m, "Username not available")) return USERNAMENOTAVAILABLE;
    if (Has(m, "Name not available")) return NAMENOTAVAILABLE;
    if (Has(m, "Invalid email address or password")) return INVALIDEMAILPASSWORD;
    if (Has(m, "Invalid email address")) return INVALIDEMAILADDRESS;
    if (Has(m, "That device is already linked")) return DEVICEALREADYLINKED;
    if (Has(m, "This group name is already in use")) return NOMBREGRUPOTOMADO;
    if (Has(m, "Invalid input parameters")) {
        // The flags are compared as an exact set: keys "Email" and "Username" without "Password"
        // give INVALIDEMAILUSERNAME, while "Password" alone gives INVALIDPASSWORD.
        const bool e = AnyKeyHas(error, "Email");
        const bool u = AnyKeyHas(error, "Username");
        const bool p = AnyKeyHas(error, "Password");
        if (e && !u && !p) return INVALIDEMAILADRESS;
        if (e && u && !p) return INVALIDEMAILUSERNAME;
        if (e && u && p) return INVALIDEMAILUSERNAMEPASSWORD;
        if (!e && u && !p) return INVALIDUSERNAME;
        if (!e && u && p) return INVALIDUSERNAMEPASSWORD;
        if (!e && !u && p) return INVALIDPASSWORD;
    }
    return m;
}

}  // namespace veredicto
