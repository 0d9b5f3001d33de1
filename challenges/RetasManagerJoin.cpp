// Joining a challenge by invitation link or rematch push, and what the player then sees: the
// instruction card, a notice in the mascot's home box, or the top banner.

#include "challenges/RetaLink.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasScreens.h"
#include "core/HomeManager.h"
#include "core/GlobalVars.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LocalizedErrors.h"
#include "platform/ui/RichText.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// A missing Device service counts as online, so the join is stopped only by a device that itself
// reports no connection.
bool InternetReachable() {
    const Device* device = Services::TryGet<Device>();
    return device == nullptr || device->IsInternetReachable();
}

}  // namespace

// An id of the wrong form returns before curDeepLinkType or anything else is touched, so a bad
// link leaves an earlier join as it was.
void RetasManager::ProcessAppOpenedFromDeepLink(const std::string& groupCode) {
    if (!RetaLink::IsGroupId(groupCode)) {
        Log::Warning("reta: enlace con un código que no es de reta: " + RetaLink::ForLog(groupCode));
        return;
    }
    curDeepLinkType = DeepLinkType::RetaLink;
    OnAppOpenedFromDeepLink(groupCode);
}

void RetasManager::ProcessPushRevanchaRecieved(const std::string& groupCode) {
    // A push is outside input too: only an id of the service's form names a group.
    if (!RetaLink::IsGroupId(groupCode)) {
        Log::Warning("reta: push de revancha con un código que no es de reta: " + RetaLink::ForLog(groupCode));
        return;
    }
    Log::Info("Revancha recibida por push para el grupo " + groupCode);
    // The type must be set before the join starts: when a 1v1 group answers that it is full,
    // CheckOnProcessJoined1v1RetaFull reads it to tell a rematch between members from a stranger's
    // link.
    curDeepLinkType = DeepLinkType::RetaRematch;
    OnAppOpenedFromDeepLink(groupCode);
}

// Common path of links and pushes. The checks run in order: connection, login, already the current
// challenge; only then is a join operation begun. The answer comes back through GroupJoined or, on
// failure, PlayFabError and OnJoinFailed.
void RetasManager::OnAppOpenedFromDeepLink(const std::string& groupCode) {
    RetasScreens* s = Screens();
    if (!InternetReachable()) {
        if (s != nullptr) s->SetTopRetaBannerPopup(false, Txt("BannerRetaErrorInternet"), false, true);
        return;
    }
    if (!playfabLoggedIn) {
        // There is one slot, so a second link before login replaces the first. The connection test
        // comes earlier, so a link opened offline is not kept here.
        DeepLinkToProcessAfterLogin = groupCode;
        return;
    }
    if (CurActiveReta && CurActiveReta->id == groupCode) return;
    if (HomeManager::Instance != nullptr && HomeManager::Instance->CurUserData.Onboarded && s != nullptr)
        s->SetTopRetaBannerPopup(false, Txt("BannerRetaProcesandose"), true, false);
    if (OnOperation) Log::Info("reta: se une a una reta con otra operación en curso");
    Op& op = BeginOp(RetaOperation::JoiningReta);
    // Remembered beyond the request: the full 1v1 path looks this id up in the cache, and
    // PlayFabError compares a failing challenge with it to decide whether the join itself failed.
    lastDeepLinkCode = groupCode;
    GroupsFor(op).RequestGroupJoinServer(groupCode);
}

// Answers to other kinds of operation are ignored. The manager keeps its own Reta built from the
// argument, then either reads that one challenge or, when no first load has run yet, lists all
// groups.
void RetasManager::GroupJoined(Reta& retaUnida) {
    if (DispatchKind() != RetaOperation::JoiningReta) return;
    Op* op = Dispatching();
    auto reta = std::make_shared<Reta>(retaUnida);
    CurActiveReta = reta;
    if (processedFirstLoad) {
        // From here the operation concerns this one challenge, so PlayFabError can end it on the
        // first failure instead of treating it as part of a load.
        SetKind(RetaOperation::JoiningRetaAfterAppStart);
        if (op != nullptr) Enroll(*op, *reta);
        if (GetRetaForLinkCode(reta->id) == nullptr) VerifyRetaIsInCachedRetas(reta);
        reta->GetObjectData();
        return;
    }
    // The first load runs with the join folded in.
    processedFirstLoad = true;
    loadedPlayer_ = PlayerId();
    // The listing goes out under the same operation, still of kind JoiningReta. That is why a
    // failure of that kind may carry the id of a challenge other than the joined one.
    if (op != nullptr) GroupsFor(*op).ListMyGroups();
}

// A full 1v1 group is singled out because the player may already be one of its two members. Other
// errors drop the current challenge, which GroupJoined may have set before the failure.
void RetasManager::OnJoinFailed(const std::string& error) {
    if (error == LocalizedErrors::ERROR_GRUPO_LLENO_1V1) {
        CheckOnProcessJoined1v1RetaFull();
        return;
    }
    CurActiveReta.reset();
    if (RetasScreens* s = Screens()) s->SetTopRetaBannerPopup(false, Txt("BannerRetaErrorLoading"), false, true);
}

void RetasManager::CheckOnProcessJoined1v1RetaFull() {
    // Before the first load the cache cannot show whether the player is a member, so only the flag
    // is left and the launch goes on.
    if (!processedFirstLoad) {
        process1v1DeepLinkAfterFirstLoad = true;
        OnNoDeepLinkDetectedAtLaunch();
        return;
    }
    const std::shared_ptr<Reta> cached = GetRetaForLinkCode(lastDeepLinkCode);
    if (cached && curDeepLinkType == DeepLinkType::RetaRematch) {
        // One of the two players of a rematched challenge: already a member.
        Op& op = BeginOp(RetaOperation::JoiningReta);
        // GroupJoined works on the operation being dispatched, and no back-end answer exists for
        // this new one. The dispatch fields are therefore set by hand, and put back afterwards
        // because the caller may still be handling its own answer.
        Op* saved = dispatching_;
        std::string savedId = dispatchingRetaId_;
        dispatching_ = &op;
        dispatchingRetaId_.clear();
        GroupJoined(*cached);
        dispatching_ = saved;
        dispatchingRetaId_ = savedId;
        return;
    }
    CurActiveReta.reset();
    OnNoDeepLinkDetectedAtLaunch();
    if (RetasScreens* s = Screens()) s->SetTopRetaBannerPopup(false, Txt("BannerReta1vs1Ocupada"), false, true);
}

void RetasManager::ProcessJoinedRetaStatus(bool forceTxtBoxIfPlayable) {
    HomeManager* hub = HomeManager::Instance;
    RetasScreens* s = Screens();
    // Cleared on entry and set again only by the branches that wait for the intro, so one wait
    // leads to one further run.
    WillReprocessJoinedRetaAfterIntro = false;
    // Before the first-run guide is over the challenge only waits for it.
    if (hub == nullptr || !hub->CurUserData.Onboarded) {
        WillReprocessJoinedRetaAfterOnboarding = true;
        return;
    }
    const bool inIntro = hub->OnIntroSequence;
    const bool onMainMenu = AndroidBackBtnManager::curGameSection == GameSection::MainMenu;
    const std::shared_ptr<Reta> reta = CurActiveReta;
    // A missing challenge or configuration is treated as closed and takes the not-open branch
    // below.
    const EstadoReta state = reta && reta->configuration ? reta->GetEstadoReta() : EstadoReta::Cerrada;
    const std::string owner = reta && reta->configuration && reta->IsOwner() ? "Si" : "No";

    if (state != EstadoReta::ParticipacionAbierta) {
        if (inIntro) {
            // The event and the notice are left to the later run, so the join is not reported
            // twice.
            WillReprocessJoinedRetaAfterIntro = true;
            if (s != nullptr) s->VerifyTopBannerAnimOut();
            return;
        }
        SendEvent("Usuario_Se_Une_A_Reta", {{"Es_Retador", owner},
                                             {"Es_Nueva_Reta", std::string("No")},
                                             {"Estado_De_Reta", std::string("Cerrada")}});
        if (onMainMenu) {
            if (s != nullptr) s->VerifyTopBannerAnimOut();
            hub->ShowRazTxtBox(16);
        } else if (s != nullptr) {
            s->SetTopRetaBannerPopup(false, Txt("RetasRetaExpirada"), false, false);
        }
        // Leaves the group too, except for an owner, for whom TryAbandonCurReta returns without
        // doing anything.
        TryAbandonCurReta();
        return;
    }
    if (!reta || !reta->configuration) {
        Log::Error("reta: reta abierta sin reta actual ni configuración");
        return;
    }
    if (reta->PuedeParticipar()) {
        // A playable challenge is shown even during the intro; the closed and already played cases
        // wait for its end.
        if (inIntro || onMainMenu) {
            if (forceTxtBoxIfPlayable) {
                hub->ShowRazTxtBox(20);
            } else {
                GlobalVars::OnAnimLock = false;
                if (s != nullptr) s->TransitionToRetaInstructionCard(false);
            }
            if (s != nullptr) s->VerifyTopBannerAnimOut();
        } else if (s != nullptr) {
            s->SetTopRetaBannerPopup(true, Txt("RetasRetaDisponible"), false, false);
        }
        SendEvent("Usuario_Se_Une_A_Reta", {{"Es_Retador", owner},
                                             {"Es_Nueva_Reta", std::string("No")},
                                             {"Estado_De_Reta", std::string("Abierta")}});
        return;
    }
    if (inIntro) {
        WillReprocessJoinedRetaAfterIntro = true;
        if (s != nullptr) s->VerifyTopBannerAnimOut();
        return;
    }
    if (onMainMenu) {
        if (s != nullptr) s->VerifyTopBannerAnimOut();
        hub->ShowRazTxtBox(17);
    } else if (s != nullptr) {
        s->SetTopRetaBannerPopup(
            false, Txt("RetasRetaQuemadaA") + "\n<b>" + RichText::Escape(reta->name) + "</b>\n" + Txt("RetasRetaQuemadaB"),
            false, false);
    }
    // Only the current challenge is let go. The player stays in the group and the cache keeps its
    // entry, unlike the closed case above.
    CurActiveReta.reset();
}

}  // namespace veredicto
