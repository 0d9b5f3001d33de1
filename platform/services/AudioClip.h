#pragma once
// A packed sound (WAV or Ogg) ready for the audio player. Players decode it when it first plays.

#include <memory>
#include <string>

#include "platform/services/Resources.h"

namespace veredicto {

class AudioClip {
  public:
    AudioClip(std::string name, std::shared_ptr<const Resources::Bytes> data)
        : name_(std::move(name)), data_(std::move(data)) {}
    virtual ~AudioClip() = default;

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Resources::Bytes>& Data() const { return data_; }

  private:
    std::string name_;
    std::shared_ptr<const Resources::Bytes> data_;
};

}  // namespace veredicto
