#pragma once
// An access code, key or password from the settings. It has no stream output and no implicit
// conversion, so it cannot end up in a log line or a message by accident; Reveal is for the one
// place that sends it.

#include <string>

namespace veredicto {

class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }

  private:
    std::string value_;
};

}  // namespace veredicto
