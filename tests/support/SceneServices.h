#pragma once
// What a scene over the game's own resources needs registered while it lives: a store in memory,
// the source resources and silent audio. A fixture holds it as a base, or as a member declared
// before its harness, so the services outlive the scene.

#include <string>

#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"

namespace veredicto::test {

struct SceneServices {
    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope{&store};
    FolderResources resources{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    ServiceScope<Resources> resourcesScope{&resources};
    SilentAudio audio{resources};
    ServiceScope<Audio> audioScope{&audio};
};

}  // namespace veredicto::test
