#pragma once
// The scenery behind and in front of play: colour backgrounds (a rectangle
// shading from the top colour to the bottom one) and overlay pictures loaded
// from their own files. Neither has a body.
#include <string>

#include "engine/core/Color.h"
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

// How a background is filled: the record's gradient when all six colour
// values are numbers; black to white when the line has none of them; a plain
// white fill for any other mix. Both modes fill the same way.
struct BackgroundFill {
    bool gradient = false;
    engine::Color top, bottom;
};
BackgroundFill backgroundFill(const LevelRecord& record);

Built buildBackground(const LevelRecord& record, const BuildContext& context);

// The picture file of an overlay: its image, the art scale's suffix and ".jpg".
inline std::string overlayFile(const std::string& image, const std::string& dis_scale) {
    return image + dis_scale + ".jpg";
}
// Nothing, and a log line, when the picture is missing.
Built buildOverlay(const LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
