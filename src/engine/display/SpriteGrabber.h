#pragma once
// The editor's sprite-sheet grabber: a sheet taken by name, from which frames
// are drawn by their art file names ("btn-on-check.png"). It reads the
// sprite-sheet data form ("<name>.sprites" and "<name>.png" in the resource
// directory, see SpriteSheetData.h); sheets that only have an image-sheet
// descriptor (the link sheets) come from a lookup the game installs, and there
// "x.png" names frame "x".
//
// The link sheets hold chain pictures 1 to 16 of each kind, but the editor's
// chain rebuild asks for up to 30: for 17 to 30 the grabber hands out picture
// 16 stretched to the height such a chain would have, 13 + 16 (N - 1) base
// pixels (twice that in an "@15x" sheet). That is an editor preview only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"

namespace engine {

class GrabbedSheet {
public:
    // frames: frame number by the file name callers ask with (with ".png").
    GrabbedSheet(std::string name, std::shared_ptr<ImageSheet> sheet, std::unordered_map<std::string, int> frames);

    const std::string& name() const { return name_; }
    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
    // Whether grab would draw this frame (stretched chain pictures included).
    bool has(const std::string& frameFile) const { return resolve(frameFile).has_value(); }
    // The frame as a scalable, removable image of its untrimmed size, in
    // parent (the stage when none); null for an unknown frame.
    ObjRef<Image> grab(const std::string& frameFile, Parent parent = {}) const;

private:
    struct Resolved {
        int frame = 0;
        double width = 0, height = 0;
    };
    std::optional<Resolved> resolve(const std::string& frameFile) const;
    std::optional<Resolved> stretchedChain(const std::string& frameFile) const;

    std::string name_;
    std::shared_ptr<ImageSheet> sheet_;
    std::unordered_map<std::string, int> frames_;
};

// What a descriptor-only sheet gives the grabber: the platform sheet and its
// frame numbers by bare frame name (no ".png").
struct GrabSource {
    std::shared_ptr<ImageSheet> sheet;
    std::unordered_map<std::string, int> frames;
};

class SpriteGrabber {
public:
    using DescriptorLookup = std::function<std::optional<GrabSource>(const std::string& sheetName)>;

    explicit SpriteGrabber(DescriptorLookup descriptors = {});

    // The sheet of that name: its sprite-sheet data when the resource
    // directory has it, else what the descriptor lookup finds. Nothing, with a
    // log line, for a name that is not plain or a sheet that cannot be read.
    std::optional<GrabbedSheet> grabSheet(const std::string& name) const;

private:
    std::optional<GrabbedSheet> fromSpriteData(const std::string& name, const std::string& dataPath) const;

    DescriptorLookup descriptors_;
};

} // namespace engine
