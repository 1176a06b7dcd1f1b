#pragma once
// The shell's engine services: the image-sheet cache through which all art is
// drawn by frame name, module unloading, cleanPng, the frame-stepped slide
// _translate, and the object-listener list for bulk removal. Every screen
// teardown unloads the module, so its cache and list start empty again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SheetDescriptor.h"
#include "engine/display/ImageSheet.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"

namespace game {

// One cached sheet. Callers hold it and read its fields; cleanimageSheets
// clears obj and name of entries still held.
struct ImageSheetEntry {
    std::shared_ptr<engine::ImageSheet> obj;
    std::string name;                              // the base name asked for; the cache key
    const assets::FrameIndex* frames = nullptr;    // the descriptor's own table
    const engine::SheetOptions* sheet = nullptr;   // likewise
    int w = 0, h = 0;                              // texture content size in pixels
    std::shared_ptr<assets::SheetDescriptor> descriptor;  // keeps the tables alive

    // Frame number by name, 0 when the sheet has no such frame.
    int frame(const std::string& frameName) const;
};

struct ObjectListenerEntry {
    engine::ObjRef<> o;
    std::string t;
    engine::Listener f;
};

class LG : public engine::Module {
public:
    static constexpr const char* kName = "LG";

    // The cached entry of that base name, loaded on a miss from the descriptor
    // name + dis_scale ("" with forceBase) and its texture. Null, with a log
    // line, when the descriptor or the texture cannot be loaded (nothing is
    // cached then).
    std::shared_ptr<ImageSheetEntry> getImageSheet(const std::string& name, bool isJpg = false,
                                                   bool forceBase = false);
    void cleanimageSheets();
    std::size_t cachedSheets() const { return cache_.size(); }

    // Unloads a module and clears the global of that name. Always true.
    bool unrequire(const std::string& name);
    // Drops one trailing ".png" (lower case only). Inline, so that the level
    // check's fuzz target needs no engine.
    static std::string cleanPng(const std::string& name) {
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) return name.substr(0, name.size() - 4);
        return name;
    }

    // Slides obj to (x, y) in equal steps, one per frame, over time ms (a step
    // every 30 ms of it). Sets _tw while it runs; the first slide of the object
    // to finish clears _tw and tween and calls onComplete. False without an object.
    bool _translate(const engine::ObjRef<>& obj, std::optional<double> x, std::optional<double> y, double time,
                    std::function<void()> onComplete = {});

    void addEventListObject(const engine::ObjRef<>& o, const std::string& t, engine::Listener f);
    // Removes every remembered listener whose object is still there, then
    // empties the list.
    void dumpAllEventListObjects();
    std::size_t eventListObjects() const { return listeners_.size(); }

private:
    std::vector<std::shared_ptr<ImageSheetEntry>> cache_;
    std::vector<ObjectListenerEntry> listeners_;
};

} // namespace game
