#pragma once
// The player's account data: profile with alias and e-mail, the alias change, the cups'
// delivery marker and inventory, and user data.

#include <optional>
#include <string>

#include "online/PlayFabManagerBase.h"
#include "online/UserManagementCallback.h"
#include "platform/backend/InventoryItem.h"
#include "platform/engine/Event.h"

namespace veredicto {

class PlayFabUserManagement : public PlayFabManagerBase {
  public:
    // The alias, once profile and account info are loaded after a sign-in.
    static inline Event<const std::string&> OnDisplayNameLoaded;

    UserManagementCallback* callback = nullptr;
    bool fetchingDisplayNameOnly = false;
    bool fetchingDisplayAndEmail = false;
    std::string displayName;
    std::string newDisplayName;
    std::string oldDisplayName;
    std::string playFabID;
    std::optional<std::string> contactEmailAddress;

    PlayFabUserManagement() = default;
    explicit PlayFabUserManagement(UserManagementCallback* callback_) : callback(callback_) {}

    void GetUserDisplayNameAndEmail();
    void GetUserDisplayName();
    void UpdateDisplayName(const std::optional<std::string>& displayName);
    // The rule an alias meets before it is sent (blanks round it aside): letters and digits.
    static bool IsAliasAccepted(const std::string& alias);
    void GetLastRetrievedCup();
    void SetUserData(const std::string& key, const std::string& value);
    void FetchUserInventory();
    void UserInventoryRetrieved(const std::vector<InventoryItem>& items);

  private:
    void ReadProfile(bool full);
    void ReadAccountInfo();
    // Renames the player inside each of their challenges (the listing comes with the challenge
    // back-end; until then it fails and is ignored).
    void ModificarNombreEnRetas();
    void Failed(const BackendError& error);
};

}  // namespace veredicto
