#pragma once
// A kit on a headless engine (480 x 320 points at pixelsPerPoint), with a
// frame clock of frameMs per frame. Its sheet has three 8 x 8 frames and no texture, so the
// particles live and move without being drawn.
#include <vector>

#include "engine/Engine.h"
#include "engine/display/Group.h"
#include "engine/harness/TestApp.h"
#include "engine/particles/ParticleKit.h"

namespace particletest {

using namespace engine;
using namespace engine::particles;

inline SheetOptions threeFrames() {
    SheetOptions o;
    o.frames = {{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}};
    return o;
}

// One frame, a long life and nothing else: cases add what they test.
inline ParticleTypeDef plainType() {
    ParticleTypeDef d;
    d.frames = {1};
    d.lifeTime = 100000;
    return d;
}

struct KitFixture {
    explicit KitFixture(double frameMs = 25, std::uint64_t seed = 1, int pixelsPerPoint = 1)
        : app({.windowWidth = 480 * pixelsPerPoint,
               .windowHeight = 320 * pixelsPerPoint,
               .frameMs = frameMs,
               .seed = seed}),
          kit(app.engine()) {
        kit.setSheet(nullptr, threeFrames());
    }

    // Frames with a kit update after each, as the level's timer gives them.
    void run(long frames) {
        for (long k = 0; k < frames; ++k) {
            app.advanceFrames(1);
            kit.update();
        }
    }
    void runMs(double ms) { run(static_cast<long>(ms / app.engine().clock().frameMs() + 0.5)); }

    // Every particle layer in the tree, in tree order.
    std::vector<ParticleLayer*> layers() {
        std::vector<ParticleLayer*> out;
        const auto isLayer = [](const DisplayObject& d) { return d.kind() == std::string("particles"); };
        for (DisplayObject* o : app.findAll(isLayer)) out.push_back(static_cast<ParticleLayer*>(o));
        return out;
    }
    std::vector<Particle> live() {
        std::vector<Particle> out;
        for (ParticleLayer* l : layers()) out.insert(out.end(), l->particles.begin(), l->particles.end());
        return out;
    }

    TestApp app;
    ParticleKit kit;
};

} // namespace particletest
