/*
 * Chooses the audio backend and ties it to the engine's frame and system events. The constructor
 * makes the backend, then registers two phase hooks and a listener; the destructor removes all
 * three, as their lambdas hold this. The lambdas look up backend_ at each call, so use can swap
 * the backend without registering anything again.
 */
#include "engine/audio/Audio.h"

#include "engine/Engine.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/audio/detail/SdlAudio.h"

namespace engine::audio {

Audio::Audio(Engine& engine) : engine_(engine), kind_(engine.headless() ? Backend::Recording : Backend::Sdl) {
    use(kind_);
    audioHook_ = engine.addPhaseHook(Phase::Audio, [this] { backend_->updateAudio(engine_.clock().now()); });
    // The last phase: plays begun in any earlier one reach the mixer this frame.
    endHook_ = engine.addPhaseHook(Phase::Deferred, [this] { backend_->endFrame(); });
    // The device falls silent while the application is suspended.
    systemListener_ = makeListener([this](Event& e) {
        if (e.type == "applicationSuspend") backend_->suspendDevice(true);
        else if (e.type == "applicationResume") backend_->suspendDevice(false);
        return false;
    });
    engine.runtime().addEventListener("system", systemListener_);
}

Audio::~Audio() {
    engine_.runtime().removeEventListener("system", systemListener_);
    engine_.removePhaseHook(audioHook_);
    engine_.removePhaseHook(endHook_);
}

void Audio::use(Backend kind) {
    backend_.reset();
    if (kind == Backend::Sdl) backend_ = std::make_shared<SdlAudio>(engine_);
    else backend_ = std::make_shared<RecordingAudio>(engine_);
    kind_ = kind;
}

RecordingAudio* Audio::recording() {
    // The cast relies on kind_ naming the real type of backend_; use sets both, so they must
    // change together.
    return kind_ == Backend::Recording ? static_cast<RecordingAudio*>(backend_.get()) : nullptr;
}

SdlAudio* Audio::sdl() { return kind_ == Backend::Sdl ? static_cast<SdlAudio*>(backend_.get()) : nullptr; }

IAudio& get() { return Engine::current().service<Audio>().backend(); }

} // namespace engine::audio
