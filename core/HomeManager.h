#pragma once

#include <cstdint>
#include <map>

#include "core/DeckTheme.h"
#include "core/Question.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The home hub. The shared core reads only the selected theme so far; start-up, saving, energy,
// coins and the screen flow are built on this class.
class HomeManager : public Component {
  public:
    static inline HomeManager* Instance = nullptr;

    DeckTheme curThemeSelected = DeckTheme::None;

    void Awake() override;

    // The statement banks of the current language, per theme, sorted by key.
    std::map<DeckTheme, std::map<int32_t, Question>> Questions;
    // Today's daily or news deck has been recorded (the player record sets them).
    bool PlayedDailyToday = false;
    bool PlayedNewsToday = false;
};

}  // namespace veredicto
