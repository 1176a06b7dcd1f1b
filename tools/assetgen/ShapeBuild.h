#pragma once
// Physics shape tables traced from the painters' outlines: for each table of
// the shape list, "<table>.shapes" in the resource directory (format in
// src/assets/ShapeFormat.h) and a review picture "<table>.png" in the review
// directory with every shape drawn over its art.
#include <string>
#include <vector>

#include "Manifest.h"
#include "SheetBuild.h"
#include "ShapeList.h"

namespace assetgen {

// The module names one table spec makes: base first, then "@15x".
std::vector<std::string> shapeModules(const ShapeTableSpec& spec);

// Traces, checks and writes the tables; false with the reason in *error.
bool buildShapes(const Manifest& manifest, const std::vector<ShapeTableSpec>& specs, const OutputDirs& dirs,
                 std::string* error);

} // namespace assetgen
