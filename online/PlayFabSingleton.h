#pragma once
// The one holder of the account state every online feature reads: alias, e-mail, entity, the
// signed-in flag, title data and cups. Its setters act only on a change of value.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/CopaDeLeaderboard.h"
#include "online/TitleData.h"
#include "platform/backend/EntityKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class PlayFabLoginManager;
class PlayFabTitleDataManager;
class PlayFabUserManagement;

class PlayFabSingleton : public Component {
  public:
    using CupList = std::vector<CopaDeLeaderboard>;

    static inline PlayFabSingleton* instance = nullptr;
    static inline Event<const CupList&> nuevasCopasPorMostrar;
    // Raised with none at sign-out.
    static inline Event<std::shared_ptr<const TitleData>> informacionTorneo;
    static inline Event<bool> OnLoginStatusChanged;

    std::optional<std::string> userDisplayName = std::string();  // none after sign-out
    EntityKey entityKey;
    std::string userEmail;

    std::unique_ptr<PlayFabLoginManager> loginManager;
    std::unique_ptr<PlayFabUserManagement> userManager;
    std::unique_ptr<PlayFabTitleDataManager> titleDataManager;

    PlayFabSingleton();
    ~PlayFabSingleton() override;

    void Awake() override;

    bool userAlreadySignedIn() const { return m_UserAlreadySignedIn; }
    void SetUserAlreadySignedIn(bool value);
    const std::optional<std::string>& lastCupReceived() const { return m_lastCupReceived; }
    void SetLastCupReceived(const std::optional<std::string>& value);
    const std::shared_ptr<const TitleData>& titleData() const { return m_titleData; }
    void SetTitleData(std::shared_ptr<const TitleData> value);
    const std::shared_ptr<CupList>& copasJugador() const { return m_copasJugador; }
    void SetCopasJugador(std::shared_ptr<CupList> value);

    // An e-mail account (not a device-only one).
    bool HasUserFinishedRegister() const;
    // A name shown on the boards: none after sign-out, or an empty one before the first is set.
    bool HasAlias() const { return userDisplayName && !userDisplayName->empty(); }
    // Stores the newest held cup as delivered on the back-end.
    void MarcarCopasEntregadas();
    void UpdateUserEmail(const std::string& email) { userEmail = email; }
    void LastCupUpdated(const std::string& value);

    // Picks the cups not yet shown from a new list and raises them.
    void CopasActualizadas(const std::shared_ptr<CupList>& list);

  private:
    void StatusChanged(bool signedIn);

    bool m_UserAlreadySignedIn = false;
    std::optional<std::string> m_lastCupReceived;
    std::shared_ptr<const TitleData> m_titleData;
    std::shared_ptr<CupList> m_copasJugador;
};

}  // namespace veredicto
