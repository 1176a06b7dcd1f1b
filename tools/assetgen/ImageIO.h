#pragma once
// Writing pictures and text files. Each is written beside its target and
// renamed over it, so an interrupted run never leaves a half-written file.
#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

// A transparent ARGB surface; the caller destroys it.
cairo_surface_t* newSurface(int w, int h);

bool writePng(cairo_surface_t* surface, const std::string& path);
// JPEG through SDL_image; the surface is flattened onto black first.
bool writeJpg(cairo_surface_t* surface, const std::string& path, int quality);
bool writeText(const std::string& path, std::string_view text);

} // namespace assetgen
