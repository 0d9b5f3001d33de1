/*
 * Hands fetched title data to its receiver as a shared object that can't be changed.
 */
#pragma once

#include <memory>

#include "online/PlayFabCallback.h"

namespace veredicto {

class TitleData;

class TitleDataCallback : public virtual PlayFabCallback {
  public:
    virtual void TitleDataFetched(std::shared_ptr<const TitleData> data) = 0;
};

}  // namespace veredicto
