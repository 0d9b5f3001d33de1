#pragma once
// The composition of the game: registers every game component type with the scene builder's
// registry, sets their creation order, and builds resources/scene. It names every game folder,
// so it lives in app/ (the `app` library, which the executable, the tests and the benchmarks
// link) and no game folder needs to include the folders above it.
//
// Adding a component: register it in the function of its folder in GameSceneSetup.cpp (with its
// field reader, if the scene files set fields), and, if it must be created before or after
// others, give it a group in SetCreationOrder. A component without a group is in group 0.
//
// Creation order (lower first; equal values in the order the scene files add them):
//   0  LangDataManager, SpriteRefs, ScreenManager
//   1  GameLoopManager, AnalyticsManager, AudioManager, TournamentManager, RetasManager, and the
//      other managers (AdManager, GameNotificationsHandler, OnboardManager)
//   2  HomeManager, which uses all of them
//   3  what follows the hub's events or reads the record when created: CoinTxtHandler,
//      EnergyBarHandler, the fixed labels (then the small portal and the home menu)
// The game screen's views (cards, progress marks, energy meter, mascot bar) and the picture
// loader keep the default order: the game loop's Init, run from the hub's creation step, sets
// them up whether or not their own creation steps have run.

#include <filesystem>

namespace veredicto {

class ComponentRegistry;
class Scene;

class GameSceneSetup {
  public:
    static constexpr int kFirstGroup = 0;
    static constexpr int kManagers = 1;
    static constexpr int kHub = 2;
    static constexpr int kHubFollowers = 3;

    static void RegisterComponents(ComponentRegistry& registry);
    static void SetCreationOrder(Scene& scene);
    // Registers, orders and builds every scene file of `directory` (resources/scene by default).
    // Throws SceneError when a file does not build.
    static void Build(Scene& scene, const std::filesystem::path& directory);
    static std::filesystem::path SceneDirectory();
};

}  // namespace veredicto
