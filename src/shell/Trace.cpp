/*
 * Lines gather in memory and, once a file is open, go there too, flushed one by one so a crash
 * keeps what was traced. The free function finds the loaded recorder and does nothing without one.
 */
#include "shell/Trace.h"

#include "engine/Engine.h"
#include "engine/core/NumText.h"
#include "shell/Game.h"

namespace game {

bool Trace::writeTo(const std::string& path) {
    // Recording starts even when the open fails; lines then stay in memory only.
    on_ = true;
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::add(const std::string& kind, const std::string& text) {
    if (!on_) return;
    const double time = engine::Engine::current().clock().now();
    lines_.push_back({time, kind, text});
    if (file_) {
        std::fprintf(file_, "%s %s %s\n", engine::numToText(time).c_str(), kind.c_str(), text.c_str());
        std::fflush(file_);
    }
}

void Trace::onUnload() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

Trace::~Trace() { onUnload(); }

void trace(const std::string& kind, const std::string& text) {
    if (auto t = Game::current().modules.loaded<Trace>()) t->add(kind, text);
}

} // namespace game
