/*
 * Keeps a copy of the title_data table in a map, so reads need a short lock rather than a query.
 * Load replaces the whole map; a change goes through Write and then Apply with the same values,
 * and readers see the old ones until Apply has run. The mutex guards the map alone and is not held
 * during database work.
 */
#include "server/TitleStore.h"

#include <charconv>

namespace veredicto::server {

void TitleStore::Load(Database& db) {
    std::map<std::string, std::string> values;
    auto& q = db.Prepare("SELECT key, value FROM title_data");
    while (q.Step()) values[q.Text(0)] = q.Text(1);
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
}

void TitleStore::Write(Database& db, const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [key, value] : values) {
        if (value)
            db.Prepare(
                  "INSERT INTO title_data (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value "
                  "= ?2")
                .Bind(1, key)
                .Bind(2, *value)
                .Run();
        else
            db.Prepare("DELETE FROM title_data WHERE key = ?1").Bind(1, key).Run();
    }
}

void TitleStore::Apply(const std::map<std::string, std::optional<std::string>>& values) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : values) {
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
    }
}

std::map<std::string, std::string> TitleStore::All() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::string TitleStore::Get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

// Spaces and tabs around the number are skipped, and so is a leading plus, which from_chars
// doesn't accept. " +42 " gives 42; "42x" and a number too large for 64 bits give 0.
int64_t TitleStore::Integer(const std::string& key) const {
    const std::string text = Get(key);
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return 0;
    size_t e = text.find_last_not_of(" \t") + 1;
    if (text[b] == '+') ++b;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    if (ec != std::errc() || ptr != text.data() + e) return 0;
    return value;
}

}  // namespace veredicto::server
