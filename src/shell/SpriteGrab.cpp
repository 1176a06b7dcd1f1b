/*
 * Feeds the engine's grabber from a sheet descriptor and its PNG texture; a missing descriptor,
 * texture or image sheet ends in nullopt.
 */
#include "shell/SpriteGrab.h"

#include "engine/files/Files.h"
#include "shell/Game.h"

namespace game {

namespace {

std::optional<engine::GrabSource> fromDescriptor(const std::string& name) {
    auto descriptor = requireSheet(name);
    if (!descriptor) return std::nullopt;
    const auto texture = engine::files::pathFor(name + ".png", engine::files::Dir::Resource);
    // Without a texture path the sheet stays null, so the check below covers both failures.
    auto sheet = texture ? engine::graphics::newImageSheet(*texture, descriptor->getSheet()) : nullptr;
    if (!sheet) return std::nullopt;
    return engine::GrabSource{std::move(sheet), {descriptor->getFrame().begin(), descriptor->getFrame().end()}};
}

} // namespace

std::optional<engine::GrabbedSheet> grabSheet(const std::string& name) {
    return engine::SpriteGrabber(fromDescriptor).grabSheet(name);
}

} // namespace game
