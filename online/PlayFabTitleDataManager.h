#pragma once

#include "online/TitleDataCallback.h"
#include "online/WrapperLife.h"

namespace veredicto {

// Reads the title data into the account-state holder.
class PlayFabTitleDataManager {
  public:
    TitleDataCallback* callback = nullptr;

    PlayFabTitleDataManager() = default;
    explicit PlayFabTitleDataManager(TitleDataCallback* callback_) : callback(callback_) {}

    void GetTitleData();

  private:
    WrapperLife life_;
};

}  // namespace veredicto
