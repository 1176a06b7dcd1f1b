/*
 * Finds a sprite sheet by name and hands out images of its frames by file name. grabSheet prefers
 * the sheet's data file and falls back to the installed descriptor lookup; both routes end in a
 * GrabbedSheet whose frame names carry ".png". From there grab and has share resolve, which yields
 * a frame number and display size, trying stretchedChain for names the sheet does not list.
 */
#include "engine/display/SpriteGrabber.h"

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/display/SpriteSheetData.h"
#include "engine/files/Files.h"

namespace engine {

namespace {

constexpr std::string_view kPng = ".png";
constexpr int kStoredChains = 16, kLongestChain = 30;
// A chain picture of N links is one link of 13 base pixels plus 16 for each further link.
constexpr double kFirstLink = 13, kFurtherLink = 16;

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The rectangle in the texture becomes the frame itself, while the colour rectangle gives only the
// offset within the source; its size equals the texture rectangle's in parsed data.
FrameRect toFrameRect(const sprites::FrameData& f) {
    FrameRect r;
    r.x = f.textureRect.x;
    r.y = f.textureRect.y;
    r.width = f.textureRect.width;
    r.height = f.textureRect.height;
    r.trimmed = f.spriteTrimmed;
    r.sourceX = f.spriteColorRect.x;
    r.sourceY = f.spriteColorRect.y;
    r.sourceWidth = f.sourceWidth;
    r.sourceHeight = f.sourceHeight;
    return r;
}

} // namespace

GrabbedSheet::GrabbedSheet(std::string name, std::shared_ptr<ImageSheet> sheet,
                           std::unordered_map<std::string, int> frames)
    : name_(std::move(name)), sheet_(std::move(sheet)), frames_(std::move(frames)) {}

std::optional<GrabbedSheet::Resolved> GrabbedSheet::resolve(const std::string& frameFile) const {
    // stretchedChain uses sheet_ without a test of its own and relies on this one.
    if (!sheet_) return std::nullopt;
    const auto it = frames_.find(frameFile);
    // The stretched picture is tried only for unlisted names, so a sheet's own picture 17 would
    // win over a stretched 16.
    if (it == frames_.end()) return stretchedChain(frameFile);
    if (!sheet_->frame(it->second)) return std::nullopt;
    return Resolved{it->second, sheet_->frameWidth(it->second), sheet_->frameHeight(it->second)};
}

// "chain_link_N.png" or "bam_link_N.png" with N from 17 to 30, when the sheet
// has picture 16 of that kind and no picture N of its own.
std::optional<GrabbedSheet::Resolved> GrabbedSheet::stretchedChain(const std::string& frameFile) const {
    if (!endsWith(frameFile, kPng)) return std::nullopt;
    const std::string_view stem = std::string_view(frameFile).substr(0, frameFile.size() - kPng.size());
    for (std::string_view kind : {"chain_link_", "bam_link_"}) {
        // The prefixes exclude each other, so once one matches, the failures below can return at
        // once without trying the other.
        if (stem.substr(0, kind.size()) != kind) continue;
        const auto links = text::toInt(stem.substr(kind.size()));
        // Numbers up to 16 are refused here: if the sheet lacks such a picture, it is unknown and
        // not stretched from another.
        if (!links || *links <= kStoredChains || *links > kLongestChain) return std::nullopt;
        const auto longest = frames_.find(std::string(kind) + std::to_string(kStoredChains) + std::string(kPng));
        if (longest == frames_.end() || !sheet_->frame(longest->second)) return std::nullopt;
        const double scale = endsWith(name_, "@15x") ? 2 : 1;
        // The first link has its own height and the rest add 16 each: 17 links give 13 + 16 * 16 =
        // 269, or 538 in an "@15x" sheet.
        const double height = (kFirstLink + kFurtherLink * (*links - 1)) * scale;
        // Picture 16 keeps its own width, so it is stretched in height alone.
        return Resolved{longest->second, sheet_->frameWidth(longest->second), height};
    }
    return std::nullopt;
}

ObjRef<Image> GrabbedSheet::grab(const std::string& frameFile, Parent parent) const {
    const auto r = resolve(frameFile);
    if (!r) return {};
    return display::newImageRect(sheet_, r->frame, r->width, r->height, parent);
}

SpriteGrabber::SpriteGrabber(DescriptorLookup descriptors) : descriptors_(std::move(descriptors)) {}

std::optional<GrabbedSheet> SpriteGrabber::grabSheet(const std::string& name) const {
    // Checked before the name is joined into a resource file name or given to the lookup.
    if (!files::isPlainName(name)) {
        log("Sprite sheet name refused: " + name);
        return std::nullopt;
    }
    // Once a data file exists its result is final: if it cannot be used, the descriptor lookup is
    // not tried.
    if (const auto dataPath = files::pathFor(name + ".sprites", files::Dir::Resource))
        return fromSpriteData(name, *dataPath);
    if (descriptors_) {
        // A source without a sheet counts as not found and falls through to the log line.
        if (auto source = descriptors_(name); source && source->sheet) {
            std::unordered_map<std::string, int> frames;
            // Descriptor names are bare, so ".png" is added to let resolve look up both kinds of
            // sheet in the same way.
            for (const auto& [frame, number] : source->frames) frames.emplace(frame + std::string(kPng), number);
            return GrabbedSheet(name, std::move(source->sheet), std::move(frames));
        }
    }
    log("Sprite sheet not found: " + name);
    return std::nullopt;
}

std::optional<GrabbedSheet> SpriteGrabber::fromSpriteData(const std::string& name, const std::string& dataPath) const {
    const auto text = files::readAll(dataPath, files::Mode::Text);
    std::string why;
    // An unreadable file leaves the reason empty, and the log line then omits the brackets.
    const auto data = text ? sprites::parse(*text, &why) : std::nullopt;
    if (!data) {
        log("Sprite sheet unusable: " + name + (why.empty() ? "" : " (" + why + ")"));
        return std::nullopt;
    }
    SheetOptions options;
    std::unordered_map<std::string, int> frames;
    for (const sprites::FrameData& f : data->frames) {
        options.frames.push_back(toFrameRect(f));
        // Taken after the push, the size is the frame's 1-based number: the first frame gets 1, as
        // ImageSheet::frame expects. Names cannot collide here because parse rejects repeats.
        frames.emplace(f.name, static_cast<int>(options.frames.size()));
    }
    const auto texturePath = files::pathFor(name + ".png", files::Dir::Resource);
    // A missing file and a texture that fails to load or is too small for its frames both end as a
    // null sheet.
    auto sheet = texturePath ? graphics::newImageSheet(*texturePath, std::move(options)) : nullptr;
    if (!sheet) {
        log("Sprite sheet texture unusable: " + name + ".png");
        return std::nullopt;
    }
    return GrabbedSheet(name, std::move(sheet), std::move(frames));
}

} // namespace engine
