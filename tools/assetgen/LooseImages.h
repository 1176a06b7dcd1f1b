#pragma once
// Pictures that stand alone in the resource directory (menu backdrop and
// portal, skill pictures, masks): one painter each, PNG or JPEG by extension.
#include <string>

#include "Manifest.h"

namespace assetgen {

bool buildImage(const ImageSpec& image, const std::string& resourceDir, std::string* error);

} // namespace assetgen
