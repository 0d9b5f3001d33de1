#pragma once
// Start-up of the push and analytics platform: its dependency check, then analytics collection.
// On the desktop it also drives the push service's polling with the frame's real time and the
// window's focus.

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class FirebaseManager : public Component {
  public:
    static inline FirebaseManager* Instance = nullptr;

    bool Init = false;  // the dependency check passed

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void DebugLogAnalytics(const std::string& eventName);
    void InitCloudMessaging() {}

  private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace veredicto
