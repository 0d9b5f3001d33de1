#pragma once
// A snapshot of environment variables, taken once, so that folders and settings read the same
// values and tests can hand in their own.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace veredicto {

class Environment {
  public:
    Environment() = default;
    explicit Environment(std::map<std::string, std::string, std::less<>> variables)
        : variables_(std::move(variables)) {}

    // The process's environment as it is now.
    static Environment Process();

    std::optional<std::string> Get(std::string_view name) const {
        auto it = variables_.find(name);
        if (it == variables_.end()) return std::nullopt;
        return it->second;
    }
    void Set(std::string name, std::string value) {
        variables_.insert_or_assign(std::move(name), std::move(value));
    }
    const std::map<std::string, std::string, std::less<>>& Variables() const { return variables_; }

  private:
    std::map<std::string, std::string, std::less<>> variables_;
};

}  // namespace veredicto
