/*
 * Binds the objects below a card to member pointers, then changes their drawing order, art, text,
 * colour and visibility through them. BindParts has to run before the setters have an effect, and
 * again after RemapReferences has cleared the pointers of a copy. The setters skip parts that are
 * null, so a card may lack some of them. Stacking goes through SetOnBaseLayer, which keeps its
 * base in MyBaseLayer for SetCardOver to build the next card on. Game mode, theme and art
 * catalogue are read at the moment of each call, so corners and logo have to be set again after a
 * change.
 */
#include "gameplay/SimpleCardHandler.h"

#include <algorithm>

#include "challenges/RetasManager.h"
#include "core/AudioManager.h"
#include "core/DeckTheme.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kTxtYWithImg = 0.0f;
constexpr float kImgCentreY = 4.75f;

// Every sprite and text part with its path below the card, for binding and for copies.
#define VEREDICTO_CARD_SPRITES(X)                                                            \
    X(BG)                                                                                    \
    X(Icon) X(QuestionImg) X(QuestionBottomLine) X(CardCover) X(CardCoverIcon) X(BottomBtn)  \
        X(BottomBtnArrow) X(BottomBtnArrow2) X(CornerTL) X(CornerTR) X(CornerBL) X(CornerBR) \
            X(NewsBottomBtn) X(BottomBrandLogo)
// Texts have their own list because their order is set on a canvas, not on the part itself.
#define VEREDICTO_CARD_TEXTS(X) X(BottomBtnTxt) X(ChoiceTxt) X(QuestionTxt) X(TopLvlTxt) X(NewsBottomBtnTxt)
// These parts lie one level deeper, under GoGroup, so they need a list with a different path
// prefix.
#define VEREDICTO_CARD_GLOW(X)                                                                          \
    X(GoEye)                                                                                            \
    X(GoSparkL) X(GoSparkR) X(GoSnakeU) X(GoSnakeD) X(GoCirc01U) X(GoCirc01D) X(GoCirc02U) X(GoCirc02D) \
        X(GoCirc03U) X(GoCirc03D)

}  // namespace

void SimpleCardHandler::BindParts() {
// The member name is also the object name: BG is looked up at "./BG". Renaming a member therefore
// means renaming the scene object too.
#define VEREDICTO_FIND(name) FindPart(*this, name, "./" #name);
    VEREDICTO_CARD_SPRITES(VEREDICTO_FIND)
    VEREDICTO_CARD_TEXTS(VEREDICTO_FIND)
#undef VEREDICTO_FIND
    FindPart(*this, GoGroup, "./GoGroup");
// Same rule one level down, so GoEye is looked up at "./GoGroup/GoEye".
#define VEREDICTO_FIND_GLOW(name) FindPart(*this, name, "./GoGroup/" #name);
    VEREDICTO_CARD_GLOW(VEREDICTO_FIND_GLOW)
#undef VEREDICTO_FIND_GLOW
    DefaultArt(BG, kCardBgSprite);
    DefaultArt(QuestionBottomLine, kCardLineSprite);
    // The two sprites above are named by constants, while the rest of the default art comes from
    // the catalogue and is passed over when there is none yet. The corners start with the general
    // theme until SetIconForCorners picks another.
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        for (SpriteRenderer* corner : {CornerTL, CornerTR, CornerBL, CornerBR})
            DefaultArt(corner, art->GetCornerTriangleForTheme(DeckTheme::CulturaGeneral));
        DefaultArt(CardCover, art->CardCoverDefault);
        DefaultArt(CardCoverIcon, art->RazFaceLarge);
        DefaultArt(NewsBottomBtn, art->GenericBtnBlue);
        DefaultArt(GoEye, art->BigPurpleEye);
        for (SpriteRenderer* s : {GoSparkL, GoSparkR}) DefaultArt(s, art->MedalFlash);
        for (SpriteRenderer* s : {GoSnakeU, GoSnakeD}) DefaultArt(s, art->SnakeContainer);
        for (SpriteRenderer* s : {GoCirc01U, GoCirc01D, GoCirc02U, GoCirc02D, GoCirc03U, GoCirc03D})
            DefaultArt(s, art->GameOverBigHexagon);
    }
    if (questionChallengeHandler == nullptr)
        questionChallengeHandler = GetComponent<QuestionChallengeHandler>();
    // Binds the challenge parts in the same pass, so they are looked up whenever the card's own
    // are.
    if (questionChallengeHandler != nullptr) questionChallengeHandler->BindParts();
}

void SimpleCardHandler::RemapReferences(const CloneMap& /*map*/) {
    // A copied card finds the parts of its own copy.
#define VEREDICTO_RESET(name) name = nullptr;
    VEREDICTO_CARD_SPRITES(VEREDICTO_RESET)
    VEREDICTO_CARD_TEXTS(VEREDICTO_RESET)
    VEREDICTO_CARD_GLOW(VEREDICTO_RESET)
#undef VEREDICTO_RESET
    GoGroup = nullptr;
    // BindParts looks for this component only while the pointer is null, so a pointer left in
    // place would keep the copy tied to the source card's handler.
    questionChallengeHandler = nullptr;
}

// The order belongs to the canvas on the text's own object. A text without one is left as it is.
void SimpleCardHandler::SetTextOrder(Text* text, int order) {
    if (text == nullptr) return;
    if (Canvas* canvas = text->GetComponent<Canvas>()) canvas->sortingOrder = order;
}

void SimpleCardHandler::SetSpriteOrder(SpriteRenderer* sprite, int order) {
    if (sprite != nullptr) sprite->sortingOrder = order;
}

// Spreads the parts over five steps above the base: background, contents, labels and arrows,
// cover, cover icon. With base 12 the background draws at 13 and the cover icon at 17, well below
// the next card's base of 24. New steps have to stay under LayerDepth or neighbouring cards would
// mix. The glow parts get no order here.
void SimpleCardHandler::SetOnBaseLayer(int layer, bool resetPos) {
    MyBaseLayer = layer;
    SetSpriteOrder(BG, layer + 1);
    for (SpriteRenderer* s : {Icon, QuestionImg, QuestionBottomLine, BottomBrandLogo, CornerTL, CornerTR,
                              CornerBL, CornerBR, NewsBottomBtn, BottomBtn})
        SetSpriteOrder(s, layer + 2);
    for (Text* t : {ChoiceTxt, QuestionTxt, TopLvlTxt}) SetTextOrder(t, layer + 2);
    SetTextOrder(NewsBottomBtnTxt, layer + 3);
    SetSpriteOrder(BottomBtnArrow, layer + 3);
    SetSpriteOrder(BottomBtnArrow2, layer + 3);
    SetTextOrder(BottomBtnTxt, layer + 3);
    SetSpriteOrder(CardCover, layer + 4);
    SetSpriteOrder(CardCoverIcon, layer + 5);
    // Receives the bare base, not an offset one, and works out its own steps from it.
    if (questionChallengeHandler != nullptr) questionChallengeHandler->SetOnBaseLayer(layer);
    // Puts the card back to its parent's origin, unrotated, which undoes a swing. Pass false to
    // restack a card without moving it.
    if (resetPos) {
        transform().SetLocalPosition(Vector3::Zero());
        transform().SetLocalEulerAngles(Vector3::Zero());
    }
}

// Places this card one LayerDepth above the other and resets its position. If the other has base
// 12, this one gets 24, and that is the value left in MyBaseLayer.
void SimpleCardHandler::SetCardOver(const SimpleCardHandler& otherCard) {
    int base = otherCard.MyBaseLayer;
    // A base of zero or less is taken as not set, and the order of the other card's cover stands
    // in for it. A cover at 4 gives this card base 16, still above everything SetOnBaseLayer
    // placed on the other.
    if (base <= 0 && otherCard.CardCover != nullptr) base = otherCard.CardCover->sortingOrder;
    MyBaseLayer = base;
    SetOnBaseLayer(base + LayerDepth, true);
}

// The layout follows `set` alone, while the picture also needs a name: with `set` true and an
// empty name the statement still moves down and the top corners still hide, but no picture shows.
void SimpleCardHandler::SetCardLayoutForImg(bool set, const std::string& img) {
    if (QuestionImg != nullptr) {
        QuestionImg->sprite = set ? img : std::string();
        QuestionImg->gameObject().SetActive(set && !img.empty());
        // Pictures are drawn at 61 pixels a unit, shrunk to fit the card when larger.
        if (auto picture = RuntimeSprites::Find(QuestionImg->sprite)) {
            float w = static_cast<float>(picture->Width()) / QuestionImageLoader::kPixelsPerUnit;
            float h = static_cast<float>(picture->Height()) / QuestionImageLoader::kPixelsPerUnit;
            // The smallest ratio wins, so both sides fit and the shape is kept; the 1 prevents
            // enlarging. A 1220 by 610 picture is 20 by 10 units, the ratios are 0.68 and 0.74,
            // and it is drawn at 13.6 by 6.8.
            const float fit = std::min({1.0f, kImgMaxW / w, kImgMaxH / h});
            QuestionImg->size = Vector2{w * fit, h * fit};
            QuestionImg->transform().SetLocalPosition(Vector3{0.0f, kImgCentreY, 0.0f});
        }
    }
    if (QuestionTxt != nullptr)
        QuestionTxt->transform().SetLocalPosition(Vector3{kTxtX, set ? kTxtYWithImg : kTxtYNoImg, 0.0f});
    if (CornerTL != nullptr) CornerTL->gameObject().SetActive(!set);
    if (CornerTR != nullptr) CornerTR->gameObject().SetActive(!set);
    if (QuestionBottomLine != nullptr) QuestionBottomLine->gameObject().SetActive(set);
}

// Takes over the finished layout of another card, with no new picture lookup or fitting. Each part
// is copied only if both cards have it. Statement text and colours are not copied.
void SimpleCardHandler::SetCardLayoutForImg(const SimpleCardHandler& other) {
    if (QuestionImg != nullptr && other.QuestionImg != nullptr) {
        QuestionImg->sprite = other.QuestionImg->sprite;
        QuestionImg->size = other.QuestionImg->size;
        QuestionImg->transform().SetLocalPosition(other.QuestionImg->transform().localPosition());
        QuestionImg->gameObject().SetActive(other.QuestionImg->gameObject().activeSelf());
    }
    if (QuestionTxt != nullptr && other.QuestionTxt != nullptr)
        QuestionTxt->transform().SetLocalPosition(other.QuestionTxt->transform().localPosition());
    auto copyShown = [](SpriteRenderer* to, const SpriteRenderer* from) {
        if (to != nullptr && from != nullptr) to->gameObject().SetActive(from->gameObject().activeSelf());
    };
    copyShown(CornerTL, other.CornerTL);
    copyShown(CornerTR, other.CornerTR);
    copyShown(QuestionBottomLine, other.QuestionBottomLine);
}

// `theme` is the number of a DeckTheme value. It counts only outside tournaments and retas, since
// those modes replace it with their own deck.
void SimpleCardHandler::SetIconForCorners(int theme) {
    const SpriteRefs* art = SpriteRefs::Instance;
    if (art == nullptr) return;
    auto deck = static_cast<DeckTheme>(theme);
    const GameMode mode =
        GameLoopManager::Instance != nullptr ? GameLoopManager::Instance->curGameMode : GameMode::None;
    if (mode == GameMode::Tournament) deck = DeckTheme::TorneoGuardian;
    if (mode == GameMode::Reta) deck = DeckTheme::Retas;
    std::string triangle;
    if (deck == DeckTheme::Retas) {
        const RetasManager* retas = RetasManager::Instance;
        // Any missing link in the chain, from the manager to the configuration, counts as not 1v1.
        const bool is1v1 =
            retas != nullptr && retas->CurActiveReta && retas->CurActiveReta->configuration &&
            retas->CurActiveReta->configuration->Is1v1;
        triangle = art->GetRetaCornerTriangle(is1v1);
    } else {
        triangle = art->GetCornerTriangleForTheme(deck);
    }
    for (SpriteRenderer* corner : {CornerTL, CornerTR, CornerBL, CornerBR})
        if (corner != nullptr) corner->sprite = triangle;
}

// Changes the tint only, so it can be combined with SetIconForCorners in either order.
void SimpleCardHandler::SetColorForCorners(Color color) {
    for (SpriteRenderer* corner : {CornerTL, CornerTR, CornerBL, CornerBR})
        if (corner != nullptr) corner->color = color;
}

// Shows the logo only when the selected theme has one and publicity is allowed for it. No home
// manager, no catalogue or a theme outside the switch leaves the name empty, which hides the logo.
void SimpleCardHandler::CheckBottomBrandLogo() {
    if (BottomBrandLogo == nullptr) return;
    const SpriteRefs* art = SpriteRefs::Instance;
    const DeckTheme theme =
        HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    std::string logo;
    if (art != nullptr) {
        switch (theme) {
            case DeckTheme::Peliculas:
                logo = art->CustomAdSubmenuBrandLogoZefra;
                break;
            case DeckTheme::Ciencia:
                logo = art->CustomAdSubmenuBrandLogoNerilo;
                break;
            case DeckTheme::Musica:
                logo = art->CustomAdSubmenuBrandLogoKalvero;
                break;
            case DeckTheme::JuegosOlimpicos:
                logo = art->CustomAdSubmenuBrandLogoPelko;
                break;
            case DeckTheme::CDMX:
                logo = art->CustomAdSubmenuBrandLogoCDMX;
                break;
            case DeckTheme::MundialBrontal:
                logo = art->CustomAdSubmenuBrandLogoBrontal;
                break;
            case DeckTheme::SeleccionMexicana:
                logo = art->CustomAdSubmenuBrandLogoSeleccionMexicana;
                break;
            default:
                break;
        }
    }
    // The name is tested first, so the publicity rule is asked only for themes that have a logo.
    const bool show = !logo.empty() && TimeStepManager::CanShowPublicityOnDeckForTheme(theme);
    if (show) BottomBrandLogo->sprite = logo;
    BottomBrandLogo->gameObject().SetActive(show);
}

// Fades the glow in from the sparks outwards in pairs: each fade takes 0.5 seconds and the last
// pair starts at 0.65, so the whole runs 1.15 seconds. GoEye is not among the steps and gets no
// fade.
void SimpleCardHandler::AnimCoverGlowForGameOver() {
    if (GoGroup == nullptr) return;
    struct Step {
        SpriteRenderer* part;
        float delay;
    };
    const Step steps[] = {{GoSparkL, 0.25f},  {GoSparkR, 0.25f},  {GoSnakeD, 0.35f},  {GoSnakeU, 0.35f},
                          {GoCirc01D, 0.45f}, {GoCirc01U, 0.45f}, {GoCirc02D, 0.55f}, {GoCirc02U, 0.55f},
                          {GoCirc03D, 0.65f}, {GoCirc03U, 0.65f}};
    // Cleared before the group is switched on, otherwise parts still waiting for their delay would
    // already be visible.
    for (const Step& s : steps)
        if (s.part != nullptr) s.part->color = Color::Clear();
    GoGroup->SetActive(true);
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayFinishFadeSFX(0.25f);
    for (const Step& s : steps)
        if (s.part != nullptr)
            Tween::Tint(*s.part, Color::White(), 0.5f).SetDelay(s.delay).SetIgnoreTimeScale();
}

void SimpleCardHandler::SetStatement(const std::string& text, const std::string& level, Color levelColor) {
    if (QuestionTxt != nullptr) QuestionTxt->text = text;
    if (TopLvlTxt != nullptr) {
        TopLvlTxt->text = level;
        TopLvlTxt->color = levelColor;
    }
}

// Kept apart from SetStatement, so new text leaves these colours in place.
void SimpleCardHandler::SetStatementLook(Color textColor, Color bgColor) {
    if (QuestionTxt != nullptr) QuestionTxt->color = textColor;
    if (BG != nullptr) BG->color = bgColor;
}

// The back is chosen even when hiding. Without the catalogue the cover keeps its current sprite,
// and without a cover the icon is not touched either.
void SimpleCardHandler::ShowCover(bool show, bool special) {
    if (CardCover == nullptr) return;
    if (const SpriteRefs* art = SpriteRefs::Instance)
        CardCover->sprite = special ? art->CardCoverSpecial : art->CardCoverDefault;
    CardCover->gameObject().SetActive(show);
    if (CardCoverIcon != nullptr) CardCoverIcon->gameObject().SetActive(show);
}

}  // namespace veredicto
