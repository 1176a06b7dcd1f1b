#include "leveldata/BuilderSupport.h"

#include <algorithm>

#include "engine/core/TextLines.h"
#include "leveldata/editorData.h"
#include "shell/Game.h"

namespace game::leveldata {

std::optional<Rgb> recordColor(const LevelRecord& record, Field r, Field g, Field b) {
    Rgb out;
    for (auto [field, channel] : {std::pair{r, &out.r}, {g, &out.g}, {b, &out.b}}) {
        const std::string* text = record[field].asText();
        const std::optional<double> n = text ? engine::text::toNumber(*text) : std::nullopt;
        if (!n) return std::nullopt;
        *channel = std::clamp(*n, 0.0, 255.0);
    }
    return out;
}

std::optional<SheetFrame> findFrame(const std::string& sheet, const std::string& image, std::string& why) {
    auto entry = require<LG>()->getImageSheet(sheet);
    if (!entry) {
        why = "no image sheet \"" + shown(sheet) + "\"";
        return std::nullopt;
    }
    const std::string frame = LG::cleanPng(image);
    const int number = entry->frame(frame);
    if (number == 0) {
        why = "sheet \"" + shown(sheet) + "\" has no frame \"" + shown(frame) + "\"";
        return std::nullopt;
    }
    return SheetFrame{entry, number};
}

CatalogueRow catalogueRow(const std::string& list, const std::string& name) {
    return findKind(require<editorData>()->getLevelObjests(list), name, NameMatch::Equal);
}

double alphaOf(const LevelRecord& record) { return std::clamp(record[Field::alpha].numberOr(1), 0.0, 1.0); }

} // namespace game::leveldata
