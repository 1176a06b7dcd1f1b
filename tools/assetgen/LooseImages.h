#pragma once
// Pictures that stand alone in the resource directory (menu backdrop and
// portal, skill pictures, masks): one painter each, PNG or JPEG by extension.
// A PNG copy of each goes to the review directory's images/, so JPEGs can be looked at too.
#include <string>

#include "Manifest.h"

namespace assetgen {

bool buildImage(const ImageItem& image, const std::string& resourceDir, const std::string& reviewDir, std::string* error);

} // namespace assetgen
