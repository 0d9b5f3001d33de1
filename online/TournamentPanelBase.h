#pragma once
// The base of every slide-in popup (account, challenge and news panels): the vertical slide
// between outPos and the middle of the screen under the input lock, which screen's panel is
// shown and the back-key section to restore, the bouncing waiting indicator, and the account
// inputs' checks (e-mail, user name, password).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSection.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Transform;

class TournamentPanelBase : public Component {
  public:
    static constexpr float kSlideSecs = 0.4f;
    static constexpr float kWaitBounce = 40.0f;
    static constexpr float kWaitLegSecs = 0.5f;

    // --- Scene-set fields, in declared order ---
    bool isRetaPanel = false;
    bool isNewsPanel = false;
    Transform* myRect = nullptr;  // the panel's own rectangle when the scene leaves it empty
    int32_t outPos = -2600;       // anchored y of the hidden position
    // One for all panels: moving between panels slides the first out before the second comes
    // in, so the section from before the first survives the chain.
    static inline GameSection prevSection = GameSection::MainMenu;
    Transform* WaitingResponseImg = nullptr;
    float defaultWaitingResponseImgPosY = 0.0f;
    std::optional<std::vector<std::string>> aliasSubstrings;  // created on first use
    std::optional<std::string> mailValidator;                 // only during the e-mail check
    int32_t ShowPanelTweenId = -1;
    int32_t waitingForResponseAnimId = -1;
    // A card panel the challenge screens opened over their own back panel (the login panel from
    // their alias panel): while it is up it counts as their popup, so their back button and the
    // back key close it. Cleared when the panel goes away.
    bool lentToRetas = false;

    // --- Overridable operations, in slot order ---
    virtual void Init();
    virtual void SetDefaultUI() {}
    virtual void SetWaitingForResponseAnim(bool /*set*/) {}

    void OnEnable() override;
    void OnDisable() override;

    // The only way a panel opens or closes; `a` (may be empty) runs when the slide has ended.
    void ShowPanel(bool animIn, std::function<void()> a);
    // Slides `next` in once this panel is out; a panel lent to the challenge screens lends the
    // next one too.
    void HandOverTo(TournamentPanelBase* next);

    bool IsMailValid(const std::string& mail);
    bool IsUsernameValid(const std::string& name);
    // The text key of what is wrong with a typed alias (its length, a word the filter refuses),
    // none when it passes.
    const char* AliasErrorKey(const std::string& alias);
    bool IsPasswordValid(const std::string& pass) const;

    void WaitResponseAnimUp();
    void WaitResponseAnimDown();

  protected:
    void CancelWaitingAnim();

  private:
    void RegisterAsShown();
};

}  // namespace veredicto
