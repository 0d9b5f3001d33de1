/*
 * Reads and writes the player's own data: alias, e-mail, cup marker and inventory. A full read
 * runs as a chain: the profile gives the player id, which the account and marker reads need, and
 * the marker passed to PlayFabSingleton makes it ask for the inventory. The cups found there go
 * back to the same holder. Errors of the profile, account and alias requests reach the callback,
 * while those of the marker, user data and inventory requests are only logged.
 */
#include "online/PlayFabUserManagement.h"

#include <ctime>

#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return "";
    const size_t e = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(b, e - b + 1);
}

// Uses the device's time zone, so a moment close to New Year can fall in either year: 3600 seconds
// at UTC-6 is still 1969, with tm_year 69 and 69 + 1900 = 1969.
std::string LocalYear(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return std::to_string(local.tm_year + 1900);
}

}  // namespace

void PlayFabUserManagement::Failed(const BackendError& error) {
    if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(error));
}

void PlayFabUserManagement::GetUserDisplayNameAndEmail() {
    // Tells the shared answer in ReadProfile what was asked for. Both flags may be set at once,
    // and the first answer then serves both.
    fetchingDisplayAndEmail = true;
    ReadProfile(true);
}

void PlayFabUserManagement::GetUserDisplayName() {
    fetchingDisplayNameOnly = true;
    ReadProfile(false);
}

void PlayFabUserManagement::ReadProfile(bool full) {
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { Failed(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetPlayerProfile(
        "", true, full, life_.Guard<const PlayerProfile&>([this](const PlayerProfile& profile) {
            // A profile without a name gives "", not none, so the holder can tell a player with no
            // alias yet from one who has signed out.
            displayName = profile.displayName.value_or("");
            if (!profile.contactEmailAddresses.empty()) contactEmailAddress = profile.contactEmailAddresses.front();
            if (PlayFabSingleton::instance) PlayFabSingleton::instance->userDisplayName = displayName;
            if (fetchingDisplayNameOnly) {
                fetchingDisplayNameOnly = false;
                if (callback) callback->DisplayNameFetched(displayName);
            }
            if (fetchingDisplayAndEmail) {
                fetchingDisplayAndEmail = false;
                // Set before the two calls below, since both send it with their request.
                playFabID = profile.playerId;
                // Starts the chain that ends in UserInventoryRetrieved; it runs alongside the
                // account read, and neither waits for the other.
                GetLastRetrievedCup();
                ReadAccountInfo();
            }
        }),
        failed);
}

void PlayFabUserManagement::ReadAccountInfo() {
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { Failed(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetAccountInfo(
        playFabID, life_.Guard<const AccountInfo&>([this, failed](const AccountInfo& info) {
            // A blank address counts as none, so HasUserFinishedRegister stays false for it; any
            // other is passed on as it came, untrimmed.
            const std::string email = info.privateEmail ? Trim(*info.privateEmail).empty() ? "" : *info.privateEmail : "";
            // The login address is copied to the contact address only when the profile showed
            // none, so an existing contact address is not overwritten. This relies on the profile
            // having been read first.
            if (!email.empty() && !contactEmailAddress) {
                if (BackendClient* c = WrapperLife::Client()) c->AddOrUpdateContactEmail(email, nullptr, failed);
            }
            if (PlayFabSingleton* holder = PlayFabSingleton::instance) {
                // The holder is filled before the event and the callback, so both find the new
                // alias and e-mail there.
                holder->userDisplayName = displayName;
                holder->userEmail = email;
                OnDisplayNameLoaded.Raise(displayName);
            }
            if (callback) callback->UserDataFetched(displayName, email);
        }),
        failed);
}

// Spaces around the alias do not count in the check: " Ana " is judged as "Ana", whose 3 letters
// just meet the minimum.
bool PlayFabUserManagement::IsAliasAccepted(const std::string& alias) {
    const std::string trimmed = Trim(alias);
    return !trimmed.empty() && isValidUsername(trimmed);
}

void PlayFabUserManagement::UpdateDisplayName(const std::optional<std::string>& alias) {
    // A refused alias is reported through the callback without a request, and the stored names
    // stay unchanged.
    if (!alias || !IsAliasAccepted(*alias)) {
        if (callback) callback->PlayFabError(LocalizedErrors::INVALIDUSERNAME);
        return;
    }
    oldDisplayName = PlayFabSingleton::instance ? PlayFabSingleton::instance->userDisplayName.value_or("") : "";
    newDisplayName = *alias;
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { Failed(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->UpdateUserTitleDisplayName(*alias,
                                       life_.Guard<const std::string&>([this](const std::string& stored) {
                                           // The name in the answer is kept, not the one typed, so
                                           // the local copy matches what the back-end stored.
                                           displayName = stored;
                                           ModificarNombreEnRetas();
                                           if (PlayFabSingleton::instance)
                                               PlayFabSingleton::instance->userDisplayName = stored;
                                           if (callback) callback->DisplayNameSuccessfullyUpdated();
                                       }),
                                       failed);
}

void PlayFabUserManagement::ModificarNombreEnRetas() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return;
    client->Call(
        "ListMembership", BackendClient::Json::object(), [](const BackendClient::Json&) {},
        [](const BackendError& e) { Log::Warning("alias not renamed inside challenges: " + e.message); });
}

void PlayFabUserManagement::GetLastRetrievedCup() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return;
    client->GetUserData(playFabID,
                        life_.Guard<const BackendClient::StringMap&>([](const BackendClient::StringMap& data) {
                            auto it = data.find("LastCupReceived");
                            // A missing key is passed on as well, not skipped, because the
                            // holder's first marker is what starts the inventory read.
                            if (PlayFabSingleton::instance)
                                PlayFabSingleton::instance->SetLastCupReceived(it == data.end() ? "" : it->second);
                        }),
                        [](const BackendError& e) { Log::Warning("cup marker not read: " + e.message); });
}

void PlayFabUserManagement::SetUserData(const std::string& key, const std::string& value) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return;
    // The key is captured by value, since the reference parameter may be gone when the answer
    // arrives. The outcome is only logged, so a caller does not learn of a failure.
    client->UpdateUserData(
        {{key, value}}, [key] { Log::Info("user data stored: " + key); },
        [key](const BackendError& e) { Log::Warning("user data not stored: " + key + ": " + e.message); });
}

void PlayFabUserManagement::FetchUserInventory() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return;
    client->GetUserInventory(
        life_.Guard<const std::vector<InventoryItem>&>(
            [this](const std::vector<InventoryItem>& items) { UserInventoryRetrieved(items); }),
        [](const BackendError& e) { Log::Warning("inventory not read: " + e.message); });
}

void PlayFabUserManagement::UserInventoryRetrieved(const std::vector<InventoryItem>& items) {
    // An empty inventory leaves the holder's list as it was. One that has items but no cups does
    // replace it, with an empty list, and nothing is announced.
    if (items.empty()) return;
    auto cups = std::make_shared<PlayFabSingleton::CupList>();
    for (const auto& item : items) {
        if (item.itemClass != "copa") continue;
        // A cup without a grant date has no year to tell its tournament by; it is not shown.
        if (item.purchaseTime <= 0) continue;
        // The cups keep the order of the inventory, and the holder depends on it: it scans from
        // the front and stores the front cup as the marker.
        cups->emplace_back(item.itemId, item.displayName, item.itemInstanceId, LocalYear(item.purchaseTime),
                           item.purchaseTime);
    }
    if (PlayFabSingleton::instance) PlayFabSingleton::instance->SetCopasJugador(cups);
}

}  // namespace veredicto
