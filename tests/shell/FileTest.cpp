/*
 * Checks where a file name leads: to the documents, levels or resource directory, or nowhere. The
 * save file resolves to the documents directory on each profile tried, while other names need
 * desktop file access, which depends on the device and the editor switch. That access is fixed
 * when the module loads, so tests that vary it must set the switch and the engine first and then
 * load the module again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveTestSupport.h"
#include "shell/file.h"

using namespace game;

namespace {

class SavePaths : public savetest::SaveDirTest {
protected:
    SavePaths() {
        std::filesystem::create_directories(levels());
        // The same name is placed in two directories, so a lookup that strays into the documents
        // would find a file.
        std::ofstream(res("ep_1_lvl_1.lvl")) << "level";
        put("ep_1_lvl_1.lvl", "a copy in the documents directory");
    }
    std::string levels() const { return dir_ / "levels"; }
    std::string level(const std::string& name) const { return levels() + "/" + name; }

    // A fresh `file`, which settles on the newest engine's device.
    std::shared_ptr<file> freshFile(bool editor) {
        // The switch has to be set before the module loads, and the old instance dropped, or
        // require would return one that still holds the earlier answer.
        g().switches.useEditor = editor;
        unrequire(file::kName);
        return require<file>();
    }
    engine::TestAppConfig on(const std::string& profile) const {
        return {.resourceDir = resDir(), .documentsDir = docs(), .profile = profile, .levelsDir = levels()};
    }
};

} // namespace

TEST_F(SavePaths, OtherNamesResolveOnlyWithDesktopFileAccess) {
    const struct {
        const char* profile;
        bool editor, access;
    } cases[] = {
        {"linux", false, false},        {"linux", true, true},          {"android", false, false},
        {"ios", false, false},          {"ios", true, true},            {"win-simulator", false, true},
        {"mac-simulator", false, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.profile) + (c.editor ? " with the editor" : "");
        engine::TestApp app(on(c.profile));
        const auto f = freshFile(c.editor);
        // Drops whatever loading logged, so that the exact comparison below sees only this case's
        // lookups.
        log_.clear();
        EXPECT_EQ(f->desktopFileAccess(), c.access) << what;
        EXPECT_EQ(f->getPath(kSaveFileName), doc(kSaveFileName)) << what;
        EXPECT_FALSE(f->Exist("ep_1_lvl_1.lvl", true)) << what << ": only the save file is in the documents";
        EXPECT_EQ(f->Exist("ep_1_lvl_1.lvl"), c.access) << what;
        EXPECT_FALSE(f->Exist("missing.lvl")) << what;
        if (c.access) {
            EXPECT_EQ(f->getPath("ep_1_lvl_1.lvl"), res("ep_1_lvl_1.lvl")) << what;
            EXPECT_TRUE(log_.lines().empty()) << what;
        } else {
            // One line is expected in all, so the Exist calls above must fail without logging.
            EXPECT_EQ(f->getPath("ep_1_lvl_1.lvl"), std::nullopt) << what;
            EXPECT_EQ(log_.lines(), std::vector<std::string>{"PATH NOT FOUND!! file name = ep_1_lvl_1.lvl   mac = false"})
                << what;
        }
    }
}

TEST_F(SavePaths, LevelFilesAreReadFromTheLevelsDirectoryFirstAndWrittenThere) {
    engine::TestApp app(on("win-simulator"));
    const auto f = freshFile(false);
    EXPECT_EQ(f->getPath("new_level.lvl"), level("new_level.lvl")) << "a new file goes to the levels directory";
    EXPECT_EQ(f->getPath("ep_1_lvl_1.lvl"), res("ep_1_lvl_1.lvl"));
    // Once a copy is in the levels directory, it hides the one in the resources.
    std::ofstream(level("ep_1_lvl_1.lvl")) << "edited";
    EXPECT_EQ(f->getPath("ep_1_lvl_1.lvl"), level("ep_1_lvl_1.lvl"));

    // The newer engine takes over while the module stays loaded, so the directories are looked up
    // on each call, unlike the access.
    engine::TestApp noLevelsDir({.resourceDir = resDir(), .documentsDir = docs(), .profile = "win-simulator"});
    EXPECT_EQ(f->getPath("new_level.lvl"), res("new_level.lvl")) << "without a levels directory, the resources";
}

TEST_F(SavePaths, TheSaveFileExistsOnlyInTheDocumentsDirectory) {
    const auto f = require<file>();
    EXPECT_FALSE(f->Exist(kSaveFileName, true));
    put(kSaveFileName, "x");
    EXPECT_TRUE(f->Exist(kSaveFileName, true));
    EXPECT_FALSE(f->Exist(kSaveFileName)) << "without the flag a device has no path";
}

TEST_F(SavePaths, NamesThatAreNotPlainNeverBecomePaths) {
    g().switches.useEditor = true;
    const auto f = require<file>();
    // Covers a parent path, an absolute path, a subdirectory, a bare parent and a control
    // character.
    for (const char* name : {"../lm_game.tx3", "/etc/passwd", "a/b.lvl", "..", "x\ny"}) {
        EXPECT_EQ(f->getPath(name), std::nullopt) << name;
        EXPECT_FALSE(f->Exist(name)) << name;
    }
    // The newline is logged as a question mark, so a name cannot start a log line of its own.
    EXPECT_TRUE(log_.contains("PATH NOT FOUND!! file name = x?y   mac = false")) << "no forged log lines";
    put("victim", "x");
    // Joined to the documents directory, this name would lead back to the file just written, which
    // must survive.
    f->deleteFile("../docs/victim");
    EXPECT_TRUE(get("victim"));
}

TEST_F(SavePaths, FileAccessIsSettledWhenTheModuleLoads) {
    const auto f = require<file>();
    // Changed after loading, so the loaded module keeps its answer and only a reload picks it up.
    g().switches.useEditor = true;
    EXPECT_FALSE(f->desktopFileAccess());
    unrequire(file::kName);
    EXPECT_TRUE(require<file>()->desktopFileAccess());
}
