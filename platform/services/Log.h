#pragma once
// Log lines for developers. The hub switches all logging off once start-up is done, and no
// behaviour may depend on a line being written. Any thread may log.

#include <atomic>
#include <functional>
#include <string_view>

namespace veredicto {

class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line) { Write(Level::Info, line); }
    static void Warning(std::string_view line) { Write(Level::Warning, line); }
    static void Error(std::string_view line) { Write(Level::Error, line); }

    // The one global off switch.
    static void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    static bool Enabled() { return enabled_.load(std::memory_order_relaxed); }

    // Replaces the standard-error sink (tests capture lines); an empty sink restores it.
    static void SetSink(Sink sink);

  private:
    static void Write(Level level, std::string_view line);
    static inline std::atomic<bool> enabled_{true};
};

}  // namespace veredicto
