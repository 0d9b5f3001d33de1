#pragma once
// Server scripts by function name, run by the client's ExecuteCloudScript. A script is a
// coroutine like a client handler (it co_awaits its writes): it co_returns its result as JSON,
// or throws ApiError to refuse the call. Registration happens before the service starts;
// lookups run on the request threads. Register a plain function or a lambda that calls one
// (`[](ScriptContext& c, const Json& a) { return UpdateScore(c, a, ...); }`), not a lambda that
// is itself a coroutine.

#include "server/ScriptContext.h"
#include "server/Task.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace veredicto::server {

class ScriptRegistry {
  public:
    using Json = nlohmann::ordered_json;
    using Function = std::function<Task<Json>(ScriptContext&, const Json& args)>;

    void Register(const std::string& name, Function fn) { functions_[name] = std::move(fn); }
    const Function* Find(const std::string& name) const {
        auto it = functions_.find(name);
        return it == functions_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Function> functions_;
};

}  // namespace veredicto::server
