#pragma once
// One row of a challenge list: the challenge's tag, deck icon and name on an accordion bar, and,
// while expanded, the buttons its state offers (play, results, ranking, invitation, general
// results, close early, rematch). Spacers keep the remaining buttons centred when some are left
// out; a badge on the bar tells that its results or a new playing period were not opened yet.

#include <memory>

#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class LayoutElement;
class Reta;
class SceneObject;
class Text;

class RetaResultEntryHandler : public Component {
  public:
    // Spacer widths and heights the rows' layout is built around.
    static constexpr float kRankingPadding = 180.0f;
    static constexpr float kOwnerRankingPadding = 30.0f;
    static constexpr float kRankingPadding1v1 = 309.0f;
    static constexpr float kOwnerRankingPadding1v1 = 288.0f;
    static constexpr float kPlayLeftPaddingBoth = 60.0f;
    static constexpr float kPlayLeftPaddingOne = 272.0f;
    static constexpr float kBottomPaddingSmall = 7.0f;
    static constexpr float kBottomPaddingLarge = 42.0f;

    Image* RetaTag = nullptr;
    Image* RetaIcon = nullptr;
    Text* RetaTitleTxt = nullptr;
    Image* OpenBtn = nullptr;
    Image* CloseBtn = nullptr;
    SceneObject* CollapsableContent = nullptr;
    SceneObject* ActiveRetaBtnsGroup = nullptr;
    SceneObject* ActiveRetaBtnsOwnerGroup = nullptr;
    SceneObject* ClosedRetaBtnsGroup = nullptr;
    SceneObject* OpenAccordionBtnNotifIcon = nullptr;
    SceneObject* ResultsBtnNotifIcon = nullptr;
    SceneObject* ActiveRetaPlayBtnGroup = nullptr;
    SceneObject* PlayBtn = nullptr;
    SceneObject* ResultsBtn = nullptr;
    SceneObject* ResultsBtnPadding = nullptr;
    SceneObject* RematchBtnNotifIcon = nullptr;
    LayoutElement* PlayBtnGroupLeftPadding = nullptr;
    LayoutElement* BottomPadding = nullptr;
    Text* ActiveRetaRankingBtnTxt = nullptr;
    Text* ActiveRetaOwnerRankingBtnTxt = nullptr;
    SceneObject* ActiveRetaRankingBtn = nullptr;
    LayoutElement* ActiveRetaRankingPadding = nullptr;
    SceneObject* ActiveRetaOwnerRankingBtn = nullptr;
    SceneObject* ActiveRetaOwnerCloseRetaBtn = nullptr;
    LayoutElement* ActiveRetaOwnerRankingPadding = nullptr;
    std::shared_ptr<Reta> curReta;
    bool willShowPlayBtn = false;
    bool willShowResultsBtn = false;
    bool curAccordionState = false;

    // Rows are made from the template while the list is being filled, before their creation
    // step runs, so the parts are bound (and the buttons wired) on first use.
    void Awake() override { BindParts(); }

    void SetRetaResult(const std::shared_ptr<Reta>& reta);
    void SetAccordionState(bool open);
    void SetBtnGroup();
    void RecalcPaddings();

    // --- Buttons ---
    void OnAccordionBtnPressed(bool open);
    void OnPlayRetaBtnPressed();
    void OnResultsBtnPressed();
    void OnInviteBtnPressed();
    void OnEndRetaEarlyBtnPressed();
    void OnRevanchaBtnPressed();
    void OnResultadosGeneralesBtnPressed();

  private:
    void BindParts();
    // The continue sound, then whether the row has a challenge and the input is free.
    bool ActionAllowed() const;
    bool bound_ = false;
};

}  // namespace veredicto
