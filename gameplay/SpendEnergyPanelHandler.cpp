/*
 * Slides one of two panel groups in over a darkened background and back out on cancel. AnimPanelIn
 * records the variant in lockedMode, and OnCancelBtnPressed reads it to move the same group away.
 * Both hold GlobalVars::OnAnimLock for the length of their animation, so a call made while it is
 * held is dropped, not queued. Awake leaves the object inactive, and it is switched off again
 * after each close.
 */
#include "gameplay/SpendEnergyPanelHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The out positions are lower than the in positions, so closing moves a group down. They are used
// only for closing: opening starts from wherever the group stands.
constexpr float kPanelInY = -698.0f, kLockedInY = -599.0f;
constexpr float kPanelOutY = -1900.0f, kLockedOutY = -2500.0f;
constexpr Color kNoEnergy = Color::FromBytes(31, 31, 31, 255);
constexpr Color kEnergy = Color::FromBytes(255, 174, 76, 255);

}  // namespace

void SpendEnergyPanelHandler::Awake() {
    FindPart(*this, ShadowBg, "./ShadowBg");
    FindPart(*this, PanelGroup, "./PanelGroup");
    FindPart(*this, LockedPanelGroup, "./LockedPanelGroup");
    FindPart(*this, TopIcon, "./PanelGroup/TopIcon");
    FindPart(*this, PlayBtnBg, "./PanelGroup/PlayBtn");
    FindPart(*this, PlayBtnIcon, "./PanelGroup/PlayBtnIcon");
    FindPart(*this, Title, "./PanelGroup/Title");
    FindPart(*this, Desc, "./PanelGroup/Desc");
    FindPart(*this, CancelBtnTxt, "./PanelGroup/CancelBtn/Label");
    FindPart(*this, PlayBtnTxt, "./PanelGroup/PlayBtn/Label");
    // Both cancel buttons share one handler, which needs no telling which was pressed because
    // lockedMode already decides the group.
    for (const char* path : {"./PanelGroup/CancelBtn", "./LockedPanelGroup/CancelBtn"}) {
        Button* cancel = nullptr;
        FindPart(*this, cancel, path);
        if (cancel != nullptr) cancel->onClick.Subscribe([this] { OnCancelBtnPressed(); });
    }
    // Closed until a control opens it.
    gameObject().SetActive(false);
}

// Fills the unlocked panel for one of two cases. With 1 energy point it offers "Jugar", with 0 it
// offers "Ver video". It runs once per opening, so a change of energy while the panel is open does
// not show.
void SpendEnergyPanelHandler::Paint() {
    const HomeManager* hub = HomeManager::Instance;
    // A missing home manager counts as no energy.
    const bool none = hub == nullptr || hub->CurUserData.CurEnergy <= 0;
    if (TopIcon != nullptr) TopIcon->color = none ? kNoEnergy : kEnergy;
    if (PlayBtnBg != nullptr) PlayBtnBg->transform().SetSizeDelta(Vector2{none ? 335.0f : 306.0f, 116.5f});
    if (PlayBtnIcon != nullptr) {
        PlayBtnIcon->color = none ? Color::White() : kEnergy;
        const float s = none ? 1.0f : 0.3f;
        PlayBtnIcon->transform().SetLocalScale(Vector3{s, s, 1.0f});
        PlayBtnIcon->transform().SetAnchoredPosition(Vector2{none ? 315.0f : 277.0f, -200.0f});
        PlayBtnIcon->SetNativeSize();
    }
    // These texts are fixed Spanish, not keys of the text table.
    if (Title != nullptr) Title->text = none ? "¡Oh no!" : "¿Te animas?";
    if (Desc != nullptr)
        Desc->text = none ? "No tienes suficiente energía.\nEspera o ve un anuncio."
                          : "Jugar una partida te costará\nun punto de energía.";
    if (CancelBtnTxt != nullptr) CancelBtnTxt->text = none ? "Esperar" : "Cancelar";
    if (PlayBtnTxt != nullptr) PlayBtnTxt->text = none ? "Ver video" : "Jugar";
}

void SpendEnergyPanelHandler::AnimPanelIn(bool animLockedMode) {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    lockedMode = animLockedMode;
    SceneObject* group = lockedMode ? LockedPanelGroup : PanelGroup;
    // Painted before the object is switched on, so the old texts do not appear first.
    if (!lockedMode) Paint();
    gameObject().SetActive(true);
    if (ShadowBg != nullptr) {
        ShadowBg->gameObject().SetActive(true);
        Tween::Alpha(*ShadowBg, 0.6f, 0.35f);
    }
    if (group == nullptr) {
        // No slide will run to release the lock, so it is released here; otherwise every later
        // animation that checks it would be blocked.
        GlobalVars::OnAnimLock = false;
        return;
    }
    group->SetActive(true);
    // The slide outlasts the 0.35 second shadow fade, so its end is the one that releases the
    // lock.
    Tween::MoveAnchoredY(*group, lockedMode ? kLockedInY : kPanelInY, 0.4f).SetEase(Ease::OutQuart).SetOnComplete([] {
        GlobalVars::OnAnimLock = false;
    });
}

void SpendEnergyPanelHandler::OnCancelBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    SceneObject* group = lockedMode ? LockedPanelGroup : PanelGroup;
    if (group != nullptr)
        Tween::MoveAnchoredY(*group, lockedMode ? kLockedOutY : kPanelOutY, 0.35f).SetEase(Ease::InCubic);
    // Switches off both groups, whichever was open, so the next opening starts with neither
    // showing. It uses `this`, so the panel has to live until the fade ends.
    auto closed = [this] {
        GlobalVars::OnAnimLock = false;
        if (ShadowBg != nullptr) ShadowBg->gameObject().SetActive(false);
        for (SceneObject* g : {PanelGroup, LockedPanelGroup})
            if (g != nullptr) g->SetActive(false);
        gameObject().SetActive(false);
    };
    // Without a shadow there is no fade to wait for, so the closing work is done at once.
    if (ShadowBg == nullptr) {
        closed();
        return;
    }
    Tween::Alpha(*ShadowBg, 0.0f, 0.35f).SetOnComplete(closed);
}

}  // namespace veredicto
