// assetgen: makes the game's generated resources from the art manifest.
//
//   assetgen sheet <name>...   textures, descriptors and contact sheets of sheets
//   assetgen image <file>...   loose images
//   assetgen shapes            physics shape tables of the shape list (--shapes FILE)
//   assetgen glyphs <pack>... glyph packs (their own options: GlyphBuild.h)
//   assetgen all               every sheet and image of the manifest
//
// Options: --manifest FILE, --resources DIR, --review DIR, --font FILE, --shapes FILE.
// Each output group is its own command, so the build runs them side by side
// and later groups (glyph packs, shape tables, sounds) sit beside these.
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"
#include "GlyphBuild.h"
#include "LooseImages.h"
#include "Manifest.h"
#include "ShapeBuild.h"
#include "SheetBuild.h"

namespace {

struct Options {
    std::string command;
    std::vector<std::string> names;
    std::string manifest, resources = "res", review = "assets-review", font, shapes;
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--manifest" && hasValue) o.manifest = argv[++i];
        else if (a == "--resources" && hasValue) o.resources = argv[++i];
        else if (a == "--review" && hasValue) o.review = argv[++i];
        else if (a == "--font" && hasValue) o.font = argv[++i];
        else if (a == "--shapes" && hasValue) o.shapes = argv[++i];
        else if (a.rfind("--", 0) == 0) return false;
        else if (o.command.empty()) o.command = a;
        else o.names.push_back(a);
    }
    return !o.command.empty() && !o.manifest.empty() && !o.font.empty();
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<assetgen::Manifest> readManifest(const std::string& path) {
    const auto text = readText(path);
    if (!text) return std::nullopt;
    std::string why;
    auto m = assetgen::parseManifest(*text, &why);
    if (!m) std::fprintf(stderr, "%s:%s\n", path.c_str(), why.c_str() + 4);  // "line N: ..." as "path:N: ..."
    return m;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    return 1;
}

int buildSheets(const assetgen::Manifest& m, const std::vector<std::string>& names, const assetgen::OutputDirs& dirs) {
    for (const std::string& name : names) {
        const assetgen::SheetItem* sheet = m.sheet(name);
        if (!sheet) return fail("no sheet " + name + " in the manifest");
        std::string why;
        if (!assetgen::buildSheet(*sheet, dirs, &why)) return fail(why);
    }
    return 0;
}

int buildImages(const assetgen::Manifest& m, const std::vector<std::string>& files, const assetgen::OutputDirs& dirs) {
    IMG_Init(IMG_INIT_JPG);
    for (const std::string& file : files) {
        const assetgen::ImageItem* image = m.image(file);
        if (!image) return fail("no image " + file + " in the manifest");
        std::string why;
        if (!assetgen::buildImage(*image, dirs.resources, dirs.review, &why)) return fail(why);
    }
    IMG_Quit();
    return 0;
}

int buildShapeTables(const assetgen::Manifest& m, const std::string& listPath, const assetgen::OutputDirs& dirs) {
    if (listPath.empty()) return fail("shapes needs --shapes FILE");
    const auto text = readText(listPath);
    if (!text) return 1;
    std::string why;
    const auto specs = assetgen::parseShapeList(*text, &why);
    if (!specs) return fail(listPath + ": " + why);
    if (!assetgen::buildShapes(m, *specs, dirs, &why)) return fail(why);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Glyph packs take their own options: fonts, character lists and the string table.
    if (argc > 1 && std::string(argv[1]) == "glyphs") return assetgen::glyphsCommand(argc - 2, argv + 2);
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: assetgen sheet|image|shapes|all [names...] --manifest FILE --font FILE"
                     " [--resources DIR] [--review DIR] [--shapes FILE]\n");
        return 2;
    }
    const auto manifest = readManifest(o.manifest);
    if (!manifest) return 1;
    if (!assetgen::loadFont(o.font)) return fail("cannot load the font " + o.font);
    std::error_code ec;
    std::filesystem::create_directories(o.resources, ec);
    std::filesystem::create_directories(o.review, ec);
    const assetgen::OutputDirs dirs{o.resources, o.review};

    if (o.command == "sheet") return buildSheets(*manifest, o.names, dirs);
    if (o.command == "image") return buildImages(*manifest, o.names, dirs);
    if (o.command == "shapes") return buildShapeTables(*manifest, o.shapes, dirs);
    if (o.command == "all") {
        std::vector<std::string> sheets, images;
        for (const auto& s : manifest->sheets) sheets.push_back(s.name);
        for (const auto& i : manifest->images) images.push_back(i.file);
        if (int rc = buildSheets(*manifest, sheets, dirs)) return rc;
        return buildImages(*manifest, images, dirs);
    }
    return fail("unknown command " + o.command);
}
