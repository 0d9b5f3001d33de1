/*
 * Passes each enabled line to the installed sink, or to standard error when there is none; one
 * mutex covers both replacing the sink and using it.
 */
#include "platform/services/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace veredicto {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Log::Write(Level level, std::string_view line) {
    if (!Enabled()) return;
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        // The sink runs with the mutex held, so it must not log or call SetSink itself.
        CurrentSink()(level, line);
        return;
    }
    const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

}  // namespace veredicto
