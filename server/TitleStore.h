#pragma once
// Title data: the text keys every client reads (the running tournament, its board and end,
// participant counts). Held in memory for the request threads and written through to the
// database; only the admin operations and the service's settings change them.

#include "server/Database.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace veredicto::server {

class TitleStore {
  public:
    void Load(Database& db);
    // Writer: stores the values (an empty optional removes the key). Call Apply once the
    // transaction is committed.
    static void Write(Database& db, const std::map<std::string, std::optional<std::string>>& values);
    void Apply(const std::map<std::string, std::optional<std::string>>& values);

    std::map<std::string, std::string> All() const;
    std::string Get(const std::string& key) const;  // "" when missing
    // The decimal value of a key, 0 when missing or not a number.
    int64_t Integer(const std::string& key) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

}  // namespace veredicto::server
