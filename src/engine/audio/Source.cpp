/*
 * Forwards calls to the backend under the play's id; once the backend is gone, setters do nothing
 * and isValid is false.
 */
#include "engine/audio/Source.h"

#include "engine/audio/IAudio.h"

namespace engine::audio {

bool Source::isValid() const {
    auto backend = backend_.lock();
    return backend && backend->isCurrent(id_);
}

void Source::setPitch(double pitch) {
    if (auto backend = backend_.lock()) backend->setPitch(id_, pitch);
}

void Source::setPosition(double x) {
    if (auto backend = backend_.lock()) backend->setPosition(id_, x);
}

} // namespace engine::audio
