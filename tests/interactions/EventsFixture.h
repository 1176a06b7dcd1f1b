/*
 * Puts a test in place of the level: every callback the interactions module would make into the
 * level, the sound player or the handlers becomes a lambda that answers from a plain member or
 * appends a line of text. SetUp installs these, a test builds objects and sends contacts through
 * the module's collision listener, and the recorded texts then show what was called, on which
 * objects and in which order. The lambdas read the members when they are called, so a test may
 * change running, delay or paused at any point. A derived fixture that overrides SetUp has to call
 * this one first.
 */
#pragma once
// A fresh game with the interactions module loaded, its seams filled with
// recorders (the level's lists and counters, the handlers, the effect player),
// and hand-built objects and contacts, so that "first" and "second" are known.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/runtime/Event.h"
#include "interactions/EventObject.h"
#include "interactions/levelEvents.h"
#include "leveldata/LevelObject.h"
#include "shell/TNT.h"
#include "support/FreshGame.h"

namespace testsupport {

using game::interactions::Obj;
using game::leveldata::LevelValue;

struct EventsFixture : ::testing::Test {
    FreshGame fresh;
    // Declared after fresh, since members are built in that order and the module has to come from
    // the game that fresh has set up.
    std::shared_ptr<game::interactions::levelEvents> evt = game::require<game::interactions::levelEvents>();
    std::vector<std::string> calls;   // handler and level calls, in order
    std::vector<std::string> sounds;  // sound names requested
    std::vector<std::string> flags;   // level flags set: bombActive, cannonLoaded, EventMover, stopMover
    // The answers the level seams give. The defaults describe a level in ordinary play, so a test
    // sets just the condition it is about.
    bool running = true, delay = false, friendHit = false, paused = false;
    // Counts down: a test that starts at 2 and expects one counted death looks for 1.
    double spawnDeath = 2;
    int generation = 0;
    std::vector<Obj> tracked;

    void SetUp() override {
        // A reference, not a copy: assigning through it changes the module's own seams, which is
        // how the recorders get in.
        auto& s = evt->seams();
        s.playSound = [this](game::PlaySoundOptions o) { sounds.push_back(o.soundName); };
        s.level.getLevelStat = [this] { return running; };
        s.level.onCollisionDelay = [this] { return delay; };
        s.level.playGeneration = [this] { return generation; };
        // Keeps the object as well as its name, so a test can look at what was tracked. The other
        // list recorders keep just the text.
        s.level.addTrackedObjects = [this](const Obj& o) { tracked.push_back(o); calls.push_back("track " + o->name); };
        s.level.removeTrackedObjects = [this](const Obj& o) { calls.push_back("untrack " + o->name); };
        s.level.removeMovingObjects = [this](const Obj& o) { calls.push_back("unmove " + o->name); };
        s.level.GAMEOVER = [this] { calls.push_back("GAMEOVER"); };
        s.level.friendHit = [this] { return friendHit; };
        // Latches: nothing here sets it back to false, so later reads within the same test keep
        // seeing the hit.
        s.level.setFriendHit = [this] { friendHit = true; };
        s.level.getSpawnDeath = [this] { return spawnDeath; };
        s.level.setSpawnDeath = [this](double n) { spawnDeath = n; };
        s.level.isLevelPaused = [this] { return paused; };
        s.level.addMovingObjects = [this](const Obj& o, const std::string&) { calls.push_back("move " + o->name); };
        s.level.addAllMovinglist = [this](const Obj& o) { calls.push_back("watch " + o->name); };
        s.level.addEmitterList = [this](const Obj& o, const std::string&) { calls.push_back("emitter " + o->name); };
        s.level.setCannonLoaded = [this](bool on) { flags.push_back(on ? "cannonLoaded" : "cannonEmpty"); };
        s.level.setBombActive = [this](bool on) { flags.push_back(on ? "bombActive" : "bombInactive"); };
        s.level.EventMover = [this](bool on) { flags.push_back(on ? "EventMover on" : "EventMover off"); };
        s.level.stopMover = [this](const Obj& o) { flags.push_back("stopMover " + o->name); };
        // Builds a recorder for a handler of two objects. Its text keeps the argument order, so a
        // swap of first and second shows: COL_GEM called with crate and gem_red gives "COL_GEM
        // crate gem_red". The name is captured as a bare pointer, which holds because string
        // literals are passed in.
        auto pair = [this](const char* name) {
            return [this, name](const Obj& a, const Obj& b) {
                calls.push_back(std::string(name) + " " + a->name + " " + b->name);
            };
        };
        auto& h = s.handlers;
        h.COL_CANNON = pair("COL_CANNON");
        h.COL_GHOSTWISP = pair("COL_GHOSTWISP");
        h.COL_CATHCHER = pair("COL_CATHCHER");
        h.COL_GEM = pair("COL_GEM");
        h.COL_BOUNCER = pair("COL_BOUNCER");
        h.COL_CANBREAK = pair("COL_CANBREAK");
        // Takes an event and a direction besides the two objects, so pair cannot build it. The
        // direction ends the text, the event is not recorded.
        h.COL_BOBBLEHEAD = [this](const Obj& a, const Obj& b, engine::Event&, const std::string& dir) {
            calls.push_back("COL_BOBBLEHEAD " + a->name + " " + b->name + " " + dir);
        };
        h.spawnGhost = [this](const Obj& o) { calls.push_back("spawnGhost " + o->name); };
        h.setBomb = [this](const Obj& o) { calls.push_back("setBomb " + o->name); };
        h.bobbleHeadJump = [this](const Obj& o) { calls.push_back("bobbleHeadJump " + o->name); };
        h.smokePuff = [this](const Obj& o) { calls.push_back("smokePuff " + o->name); };
    }

    // A named object with record fields: "Cmode", "AI", "myReact", "myMode",
    // "myEvent", "image" as texts; "myHealth", "myValue" as numbers ("f" kept as text).
    Obj object(const std::string& name, std::map<std::string, std::string> fields = {}) {
        auto rect = engine::display::newRect(0, 0, 20, 20, &fresh.app.engine().stage());
        rect->name = name;
        auto& rec = rect->data<game::leveldata::LevelObject>();
        for (const auto& [k, v] : fields) {
            LevelValue text = LevelValue::text(v);
            const bool numeric = k == "myHealth" || k == "myValue";
            // A number field given "10" becomes the number 10, while "f" stays text, so both forms
            // a record may hold can be built. std::stod runs for number fields alone and throws on
            // text that does not start with a number, which fails the test at once.
            LevelValue num = v == "f" || !numeric ? text : LevelValue::number(std::stod(v));
            // A key that matches no branch is dropped without a word, so a misspelt or new field
            // name leaves the record at its default. A new field needs a branch here and, if it is
            // a number, a place in the numeric test above.
            if (k == "Cmode") rec.Cmode = text;
            else if (k == "AI") rec.AI = text;
            else if (k == "myReact") rec.myReact = text;
            else if (k == "myMode") rec.myMode = text;
            else if (k == "myEvent") rec.myEvent = text;
            else if (k == "image") rec.image = text;
            else if (k == "myHealth") rec.myHealth = num;
            else if (k == "myValue") rec.myValue = num;
        }
        return Obj(rect);
    }

    static game::interactions::EventMarks& marks(const Obj& o) { return game::interactions::marks(*o); }

    // A began contact of a and b with those speeds (along x).
    void collide(const Obj& a, const Obj& b, double va = 0, double vb = 0, std::string phase = "began") {
        // object1 and object2 are filled in the order of the arguments, so the caller decides
        // which is first. This is the level-wide form of a contact; an object's own listener reads
        // target and other instead.
        engine::Event e;
        e.name = "collision";
        e.phase = std::move(phase);
        e.object1 = a;
        e.object2 = b;
        e.velocity1 = {va, 0};
        e.velocity2 = {vb, 0};
        (*evt->onCollision())(e);
    }

    // The real handlers in place of the recorders (spawnGhost, setBomb,
    // bobbleHeadJump and smokePuff stay recorded).
    void realHandlers() {
        // Has to run before the four assignments below, which then replace whatever it put into
        // those slots. The other way round the recorders could be lost and tests that look for
        // "spawnGhost" or "setBomb" would find nothing.
        evt->fillHandlers();
        auto& h = evt->seams().handlers;
        h.setBomb = [this](const Obj& o) { calls.push_back("setBomb " + o->name); };
        h.bobbleHeadJump = [this](const Obj& o) { calls.push_back("bobbleHeadJump " + o->name); };
        h.spawnGhost = [this](const Obj& o) { calls.push_back("spawnGhost " + o->name); };
        h.smokePuff = [this](const Obj& o) { calls.push_back("smokePuff " + o->name); };
    }
    // Compares the whole text, object names included: count("spawnGhost") is 0 even when
    // "spawnGhost flyer_yellow_1" was recorded.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool has(const std::string& call) const { return count(call) > 0; }

    // Whole frames of 33.3 ms: what is shorter runs to the next frame.
    void advance(double ms) { fresh.app.advanceMs(ms); }
    void frames(long n) { fresh.app.advanceFrames(n); }
};

} // namespace testsupport
