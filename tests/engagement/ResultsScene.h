#pragma once
// The game's scene with a finished game handed to the results panel: the game loop holds the
// game's answers as game over leaves them, and the panel opens as the game-over head opens it.

#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Presenter.h"
#include "tests/gameplay/GameScreenFixture.h"

namespace veredicto {

class ResultsScene : public GameScreenFixture {
  protected:
    struct Game {
        DeckTheme theme = DeckTheme::CulturaGeneral;
        GameMode mode = GameMode::DiezDeDiez;
        int32_t right = 0;  // the first `right` cards answered right
        int32_t maxCombo = 0;
        int32_t special = 5;  // the fill-in card's turn
        KnowledgeTier tier = KnowledgeTier::Nivel_03;
    };

    void SetUp() override {
        GameScreenFixture::SetUp();
        // Native sizes as the game has them, so the pictures lay out as on screen.
        Presenter::InstallSpriteSizes(resources.get());
    }

    void Open(const Game& game) {
        if (HomeManager::Instance == nullptr) StartScene();
        HideHome();
        GameLoopManager& g = loop();
        hub().curThemeSelected = game.theme;
        g.curGameMode = game.mode;
        g.Answers.assign(10, false);
        for (int32_t i = 0; i < game.right && i < 10; ++i) g.Answers[i] = true;
        g.SpecialCardTurnIndex = game.special;
        g.IsSpecialCardCorrect = game.special >= 0 && game.special < game.right;
        g.aciertos = game.right;
        g.MaxCombo = game.maxCombo;
        panel().RegisterTierToShow(game.tier);
        panel().SetShareablePanel(game.right);
    }

    GreatGameShareableMomentHandler& panel() const { return *hub().greatGameShareableHandler; }
    AwardDispatcherManager& awards() const { return *AwardDispatcherManager::Instance; }
    SceneObject* PanelPart(const std::string& path) const { return Find("ResultsCanvas/GreatGamePanel/" + path); }
    float Y(const Component* c) const { return c->gameObject().transform().anchoredPosition().y; }
};

}  // namespace veredicto
