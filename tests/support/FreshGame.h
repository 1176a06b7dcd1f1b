#pragma once
// A fresh engine on the virtual frame clock with a fresh game context on it:
// what every test of the game's own modules starts from. The log is quiet,
// and the game goes before the engine it runs on.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "support/TempDir.h"

namespace testsupport {

class FreshGame {
public:
    explicit FreshGame(const engine::TestAppConfig& cfg = {}) : app(cfg) {}

    game::Globals& g() { return game.g; }

    engine::LogQuiet quiet;
    engine::TestApp app;
    game::Game game;
};

namespace detail {
// A base of its own so that the directory exists before the engine that is
// pointed into it.
struct OwnDir {
    TempDir dir_;
};
} // namespace detail

// A fresh game whose files are its own: resources in res/ (made, empty) and
// documents in docs/ (left for the game to make) of a fresh temporary
// directory, for tests that write the files the game reads.
class FreshGameOnOwnFiles : protected detail::OwnDir, public FreshGame {
public:
    // cfg's other fields as given; its two folders are replaced.
    explicit FreshGameOnOwnFiles(engine::TestAppConfig cfg = {}) : FreshGame(inside(dir_, std::move(cfg))) {}

    std::string resDir() const { return dir_ / "res"; }
    std::string res(std::string_view name) const { return resDir() + "/" + std::string(name); }
    std::string docs() const { return dir_ / "docs"; }
    std::string doc(std::string_view name) const { return docs() + "/" + std::string(name); }

private:
    static engine::TestAppConfig inside(const TempDir& dir, engine::TestAppConfig cfg) {
        cfg.resourceDir = dir / "res";
        cfg.documentsDir = dir / "docs";
        std::error_code ec;
        std::filesystem::create_directories(cfg.resourceDir, ec);
        return cfg;
    }
};

} // namespace testsupport
