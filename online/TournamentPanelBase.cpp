/*
 * Slides account panels in and out, checks what is typed into them and runs the bouncing image
 * shown while a request is pending. ShowPanel holds the global animation lock during a slide and
 * tells the owning handler which panel is up. A panel can be lent to the challenge screens:
 * HandOverTo passes that loan on when one panel replaces another. Init must run before the waiting
 * animation, which moves around the height it records.
 */
#include "online/TournamentPanelBase.h"

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/AccountPanelLook.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/services/MailAddress.h"
#include "platform/services/ProfanityFilter.h"
#include "platform/ui/Camera.h"
#include "platform/ui/InputField.h"

namespace veredicto {

void TournamentPanelBase::Init() {
    if (myRect == nullptr) myRect = &transform();
    if (WaitingResponseImg) defaultWaitingResponseImgPosY = WaitingResponseImg->anchoredPosition().y;
}

void TournamentPanelBase::OnEnable() {
    SetDefaultUI();
}

// A loan lasts for one showing; hiding the panel ends it.
void TournamentPanelBase::OnDisable() {
    CancelWaitingAnim();
    lentToRetas = false;
}

void TournamentPanelBase::CancelWaitingAnim() {
    if (waitingForResponseAnimId != -1 && Tween::IsTweening(waitingForResponseAnimId))
        Tween::Cancel(waitingForResponseAnimId);
    waitingForResponseAnimId = -1;
}

// A challenge panel or a lent one takes precedence over a news panel, and the tournament handler
// is the fallback.
void TournamentPanelBase::RegisterAsShown() {
    if (isRetaPanel || lentToRetas) {
        if (RetasManager::Instance && RetasManager::Instance->retasUIHandler)
            RetasManager::Instance->retasUIHandler->curPanelShown = this;
    } else if (isNewsPanel) {
        if (NewsDeckManager::Instance && NewsDeckManager::Instance->newsDeckHandler)
            NewsDeckManager::Instance->newsDeckHandler->curPanelShown = this;
    } else if (TournamentManager::Instance && TournamentManager::Instance->tournamentUIHandler) {
        TournamentManager::Instance->tournamentUIHandler->curPanelShown = this;
    }
}

void TournamentPanelBase::ShowPanel(bool animIn, std::function<void()> a) {
    GlobalVars::OnAnimLock = true;
    gameObject().SetActive(true);
    if (myRect == nullptr) myRect = &transform();
    if (animIn) {
        RegisterAsShown();
        // Saved before it is overwritten, because sliding out restores it.
        prevSection = AndroidBackBtnManager::curGameSection;
        AndroidBackBtnManager::curGameSection = isRetaPanel || lentToRetas ? GameSection::RetaTournamentPanel
                                                : isNewsPanel ? GameSection::NewsTournamentPanel
                                                              : GameSection::TournamentPanel;
        // Moves the panel to the camera's x and keeps its y and z, so that it slides in where the
        // user is looking.
        if (Camera* camera = Camera::Main(scene())) {
            const Vector3 at = transform().position();
            transform().SetPosition(Vector3{camera->transform().position().x, at.y, at.z});
        }
    } else {
        AndroidBackBtnManager::curGameSection = prevSection;
    }
    // A slide still running is cancelled first, so two tweens don't pull the same panel towards
    // different heights.
    if (ShowPanelTweenId != -1 && Tween::IsTweening(ShowPanelTweenId)) Tween::Cancel(ShowPanelTweenId);
    if (AudioManager::Instance) AudioManager::Instance->PlayCardDragShortSFX(0.0f);
    SceneObject& panel = myRect->gameObject();
    ShowPanelTweenId = Tween::MoveAnchoredY(panel, animIn ? 0.0f : static_cast<float>(outPos), kSlideSecs)
                           .SetEase(animIn ? Ease::OutQuart : Ease::InQuart)
                           .SetOnComplete([this, animIn, a = std::move(a)] {
                               ShowPanelTweenId = -1;
                               if (!animIn) gameObject().SetActive(false);
                               // Released before the callback runs: HandOverTo's callback opens
                               // the next panel, which takes the lock again, and the reverse order
                               // would unlock during that slide.
                               GlobalVars::OnAnimLock = false;
                               if (a) a();
                           })
                           .id();
}

void TournamentPanelBase::HandOverTo(TournamentPanelBase* next) {
    // Read before the slide, since lentToRetas is cleared when this panel is disabled.
    const bool lent = isRetaPanel || lentToRetas;
    ShowPanel(false, [next, lent] {
        if (next == nullptr) return;
        // Set before ShowPanel, which reads it to choose handler and section. A panel that is
        // already a challenge panel needs no loan.
        next->lentToRetas = lent && !next->isRetaPanel;
        next->ShowPanel(true, nullptr);
    });
}

const char* TournamentPanelBase::AliasErrorKey(const std::string& alias) {
    // Length is counted in UTF-16 units, so an emoji outside the basic plane counts as 2. Both
    // limits are themselves allowed.
    const int units = static_cast<int>(InputField::Utf16Length(alias));
    if (units < AccountPanelLook::kAliasMin) return "AliasCampoMuyCorto";
    if (units > AccountPanelLook::kAliasMax) return "AliasCampoMuyLargo";
    if (!IsUsernameValid(alias)) return "NombreUsuarioCampoErrorA";
    return nullptr;
}

bool TournamentPanelBase::IsUsernameValid(const std::string& name) {
    if (name.empty()) return false;
    if (!aliasSubstrings) aliasSubstrings.emplace();
    aliasSubstrings->clear();
    // Every contiguous run of characters (code points, so a letter is never cut in two): a bad
    // word hidden inside a longer alias is found even though the filter matches whole words.
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. For "añb", 4 bytes long, the starts
    // are 0, 1 and 3, and the end 4 is added below.
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(name.size());
    // Three characters give 6 runs: a, añ, añb, ñ, ñb and b. The number grows with the square of
    // the length, and AliasErrorKey checks the length first.
    for (size_t s = 0; s + 1 < starts.size(); ++s)
        for (size_t e = s + 1; e < starts.size(); ++e)
            aliasSubstrings->push_back(name.substr(starts[s], starts[e] - starts[s]));
    const ProfanityFilter& filter = ProfanityFilter::Shared();
    for (const std::string& part : *aliasSubstrings)
        if (filter.ContainsBadWord(part)) return false;
    return true;
}

bool TournamentPanelBase::IsMailValid(const std::string& mail) {
    if (mail.empty()) return false;
    mailValidator = mail;
    const bool valid = MailAddress::IsValid(*mailValidator);
    mailValidator.reset();
    return valid;
}

bool TournamentPanelBase::IsPasswordValid(const std::string& pass) const {
    return !pass.empty() && pass.find_first_of("_/<>") == std::string::npos;
}

// The two legs start each other on completion and so loop until CancelWaitingAnim. Each leg stores
// its own id, so the cancel hits the one running.
void TournamentPanelBase::WaitResponseAnimUp() {
    if (WaitingResponseImg == nullptr) return;
    waitingForResponseAnimId =
        Tween::MoveAnchoredY(WaitingResponseImg->gameObject(), defaultWaitingResponseImgPosY + kWaitBounce, kWaitLegSecs)
            .SetEase(Ease::InOutQuad)
            .SetOnComplete([this] { WaitResponseAnimDown(); })
            .id();
}

// Returns to the recorded height and not by an offset, so repeated bounces don't drift.
void TournamentPanelBase::WaitResponseAnimDown() {
    if (WaitingResponseImg == nullptr) return;
    waitingForResponseAnimId =
        Tween::MoveAnchoredY(WaitingResponseImg->gameObject(), defaultWaitingResponseImgPosY, kWaitLegSecs)
            .SetEase(Ease::InOutQuad)
            .SetOnComplete([this] { WaitResponseAnimUp(); })
            .id();
}

}  // namespace veredicto
