#pragma once
// The colour pop-up's palette (table edit_swatchColors): 168 colours in a
// fixed order, repeats kept, each a red, green and blue of 0 to 255.
#include <array>
#include <vector>

#include "engine/modules/Module.h"

namespace game::editor {

using Swatch = std::array<int, 3>;

class edit_swatchColors : public engine::Module {
public:
    static constexpr const char* kName = "edit_swatchColors";

    // A new list on every call.
    std::vector<Swatch> getSwatchColors() const;
};

} // namespace game::editor
