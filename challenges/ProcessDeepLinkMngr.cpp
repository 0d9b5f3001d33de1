/*
 * Turns an activated link into a join request. Awake subscribes before it looks at the launch
 * link, and both routes end in onDeepLinkActivated, which keeps the link, extracts the group id
 * and hands it to RetasManager while challenges are enabled.
 */
#include "challenges/ProcessDeepLinkMngr.h"

#include "challenges/RetaLink.h"
#include "challenges/RetasManager.h"
#include "core/GlobalVars.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/DeepLinks.h"
#include "platform/services/Log.h"

namespace veredicto {

ProcessDeepLinkMngr::~ProcessDeepLinkMngr() {
    // A duplicate turned away in Awake never subscribed, so its handle is still -1.
    if (linkHandle_ >= 0) DeepLinks::Main().LinkActivated.Unsubscribe(linkHandle_);
}

void ProcessDeepLinkMngr::Awake() {
    if (!ClaimInstance(Instance, this)) {
        RemoveSelf();
        return;
    }
    linkHandle_ = DeepLinks::Main().LinkActivated.Subscribe([this](const std::string& url) { onDeepLinkActivated(url); });
    const std::string launch = DeepLinks::Main().launchLink;
    if (launch.empty()) {
        deeplinkURL = "[none]";
        if (RetasManager::Instance != nullptr) RetasManager::Instance->OnNoDeepLinkDetectedAtLaunch();
    } else {
        onDeepLinkActivated(launch);
    }
}

void ProcessDeepLinkMngr::onDeepLinkActivated(const std::string& url) {
    deeplinkURL = url.substr(0, RetaLink::kMaxLinkLength);
    const std::optional<std::string> code = RetaLink::GroupIdFromLink(url, RetaLink::Base());
    if (!code) {
        Log::Warning("Enlace rechazado: " + RetaLink::ForLog(url));
        return;
    }
    codigoGrupo = *code;
    Log::Info("Enlace de reta recibido: " + codigoGrupo);
    // The id is stored before this test, so codigoGrupo keeps it even when no join follows.
    if (GlobalVars::RetasEnabled && RetasManager::Instance != nullptr)
        RetasManager::Instance->ProcessAppOpenedFromDeepLink(codigoGrupo);
}

}  // namespace veredicto
