/*
 * Format checks for user names and passwords, done locally without a request.
 */
#include "online/PlayFabManagerBase.h"

#include "core/Utf16.h"

namespace veredicto {

bool PlayFabManagerBase::isValidUsername(const std::string& username) {
    // Bytes can stand for characters here, since the loop rejects anything outside ASCII.
    if (username.size() < 3 || username.size() > 20) return false;
    for (char c : username) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

bool PlayFabManagerBase::isValidPassword(const std::string& password) {
    // Utf16::Length counts, not size(), so the limits are not in bytes.
    const int32_t units = Utf16::Length(password);
    return units >= 6 && units <= 100;
}

}  // namespace veredicto
