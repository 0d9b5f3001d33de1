/*
 * Fills and lays out the picture of the highlights the player leads. The calls have an order:
 * ClearPanel hides all plaques, the plaque setters show and fill the ones wanted, and SetPanel
 * then stacks the visible ones and fits the frame to their number. The active flag of a plaque's
 * scene object is the only record of whether it takes part, so SetPanel and ShownPlaques both read
 * it there.
 */
#include "challenges/RetaPuestosDestacadosShareHandler.h"

#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kPlaceY[] = {-137.0f, -448.0f, -758.0f, -1067.0f};

}  // namespace

// Places count from 0 at the top. Anything outside 0 to 3 falls back to the top position: 2 gives
// -758, 4 gives -137.
float RetaPuestosDestacadosShareHandler::GetYposForPlace(int place) {
    return place >= 1 && place <= 3 ? kPlaceY[place] : kPlaceY[0];
}

RetaPuestosDestacadosShareHandler::Frame RetaPuestosDestacadosShareHandler::FrameFor(int plaques) {
    switch (plaques) {
        case 1: return {653.0f, {960.0f, 1050.5f}, {731.0f, 278.0f}};
        case 2: return {817.0f, {960.0f, 1376.0f}, {731.0f, 609.0f}};
        case 3: return {973.0f, {960.0f, 1688.0f}, {731.0f, 918.0f}};
        default: return {1128.0f, {960.0f, 1999.0f}, {731.0f, 1232.0f}};
    }
}

void RetaPuestosDestacadosShareHandler::Init() {
    // PanelGroup is bound first, so once it is set the later calls from the other methods end
    // here.
    if (PanelGroup != nullptr) return;
    Bind(*this, PanelGroup, "./Panel");
    Bind(*this, PanelBG, "./Panel/BG");
    Bind(*this, PlaquesBG, "./Panel/PlaquesBG");
    Bind(*this, PlayerName, "./Panel/PlayerName");
    // Must stay in the order of InOrder(): names[i] is the scene node of plaques[i], and moving
    // one alone would put a value on another highlight's plaque.
    const char* names[] = {"Coronacion", "Perfectos", "Speed", "Constancia"};
    auto plaques = InOrder();
    for (size_t i = 0; i < plaques.size(); ++i) {
        const std::string at = std::string("./Panel/") + names[i];
        Bind(*this, plaques[i]->PlaqueRect, at);
        Bind(*this, plaques[i]->PlaqueTxtVal, at + "/Val");
    }
}

void RetaPuestosDestacadosShareHandler::ClearPanel() {
    Init();
    for (RetaDestacadosSharePlaque* plaque : InOrder()) {
        plaque->PlaqueRect->gameObject().SetActive(false);
        plaque->PlaqueTxtVal->text.clear();
    }
}

void RetaPuestosDestacadosShareHandler::SetPlaque(RetaDestacadosSharePlaque& plaque, const std::string& val) {
    Init();
    plaque.PlaqueRect->gameObject().SetActive(true);
    plaque.PlaqueTxtVal->text = val;
}

int RetaPuestosDestacadosShareHandler::ShownPlaques() const {
    int n = 0;
    // The null test is needed because this const method cannot bind; before Init the count is 0.
    for (const RetaDestacadosSharePlaque* plaque : {&CoronacionPlaque, &PerfectosPlaque, &SpeedPlaque, &ConstanciaPlaque})
        if (plaque->PlaqueRect != nullptr && plaque->PlaqueRect->gameObject().activeSelf()) ++n;
    return n;
}

void RetaPuestosDestacadosShareHandler::SetPanel() {
    Init();
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    PlayerName->text = RichText::Escape(holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : "");
    int shown = 0;
    for (RetaDestacadosSharePlaque* plaque : InOrder()) {
        if (!plaque->PlaqueRect->gameObject().activeSelf()) continue;
        // shown is still the number of plaques placed before this one, so hidden plaques leave no
        // gap: with only PerfectosPlaque and ConstanciaPlaque active, they go to -137 and -448.
        plaque->PlaqueRect->SetAnchoredPosition(Vector2{plaque->PlaqueRect->anchoredPosition().x, GetYposForPlace(shown)});
        ++shown;
    }
    // Nothing led, nothing to frame.
    if (shown == 0) return;
    const Frame frame = FrameFor(shown);
    PanelGroup->SetAnchoredPosition(Vector2{PanelGroup->anchoredPosition().x, frame.panelGroupY});
    PanelBG->SetSizeDelta(frame.panelBG);
    PlaquesBG->SetSizeDelta(frame.plaquesBG);
}

}  // namespace veredicto
