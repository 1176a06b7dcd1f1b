/*
 * Exercises file naming, reading, writing and the private temporary directory against a real file
 * system. Many tests use FilesFixture, which points the documents and levels directories into a
 * fresh temporary root; names go through pathFor to get a path, and the read and write calls then
 * work on that path. After a write, several tests list the directory to show that no temporary
 * file remains. Others change process-wide state, such as environment variables, a resource limit
 * or a signal handler, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/harness/TestApp.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::ScopedEnv;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// A sorted set, so two listings compare equal whatever order the file system returns. Directories
// are included, and a missing root throws.
std::set<std::string> listTree(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.insert(e.path().string());
    return out;
}

// Uses lstat so that a link reports itself and not its target. A failed lookup gives 0xFFFF, which
// no masked mode can equal.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A test app whose documents and levels directories live in a fresh directory.
struct FilesFixture : ::testing::Test {
    // Declared first because the paths below and the app's configuration are built from it; it is
    // also destroyed last, after the app has gone.
    TempDir root;
    std::string docs = root / "docs", levels = root / "levels";
    TestApp app{{.documentsDir = docs, .levelsDir = levels}};
};

} // namespace

TEST_F(FilesFixture, HostileNamesAreRefusedAndNothingIsWritten) {
    // Held as std::string because one name carries a zero byte in the middle, where a C string
    // would end.
    const std::string names[] = {
        "",
        ".",
        "..",
        "../escape.txt",
        "../../etc/passwd",
        "/etc/passwd",
        "sub/file.txt",
        "sub/../../x",
        "..\\x",
        "a\\b",
        "...",
        "x..y",
        "~",
        "name with space",
        "na\xc3\xafve.txt",
        std::string("a\0b", 3),
        "%2e%2e%2fx",
        "$(touch pwned)",
        "a;b",
        std::string(256, 'a'),
    };
    const auto before = listTree(root.path());
    LogQuiet quiet;
    for (const std::string& name : names) {
        for (files::Dir dir : {files::Dir::Resource, files::Dir::Documents, files::Dir::Temporary, files::Dir::Levels}) {
            // Fresh for each pair, so a refusal logged for an earlier name cannot satisfy this
            // check.
            LogCapture log;
            const auto path = files::pathFor(name, dir);
            EXPECT_FALSE(path) << "\"" << name << "\" gave " << path.value_or("");
            EXPECT_TRUE(log.contains("Refused file name")) << "\"" << name << "\"";
            // If a name does get through, writing to it lets the listing below show the stray
            // file.
            if (path) files::writeAll(*path, "x");
        }
    }
    // The directories themselves may appear; no file does.
    for (const std::string& p : listTree(root.path())) {
        if (!before.count(p)) {
            EXPECT_TRUE(fs::is_directory(p)) << p;
        }
    }
}

TEST_F(FilesFixture, PlainNamesResolveInsideTheirDirectory) {
    for (const char* name : {"lm_game.tx3", "is_lm_virere@15x.png", "ep_1_lvl_3.lvl", ".hidden", "a-b_c.d"}) {
        EXPECT_EQ(files::pathFor(name, files::Dir::Documents), docs + "/" + name);
        EXPECT_EQ(files::pathFor(name, files::Dir::Levels), levels + "/" + name);
        EXPECT_EQ(files::pathFor(name, files::Dir::Temporary), files::temporaryDir() + "/" + name);
    }
    EXPECT_TRUE(fs::is_directory(docs)) << "made when first asked for";
    EXPECT_FALSE(files::pathFor("missing.png", files::Dir::Resource)) << "resources only when they exist";
}

TEST(Files, NoLevelsDirectoryGivesNoPath) {
    TestApp app;
    // With no levels directory configured, the lookup fails instead of building a path such as
    // /ep_1_lvl_1.lvl from an empty prefix.
    EXPECT_EQ(files::levelsDir(), "");
    EXPECT_FALSE(files::pathFor("ep_1_lvl_1.lvl", files::Dir::Levels));
}

TEST(Files, RefusedNameLogLineIsOneEscapedLine) {
    TestApp app;
    LogQuiet quiet;
    LogCapture log;
    EXPECT_FALSE(files::pathFor("a\nForged line\"", files::Dir::Documents));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    EXPECT_TRUE(log.contains("a\\x0aForged line\\x22"));
}

TEST(Files, GivenDirectoriesKeepTheirMode) {
    TempDir root;
    const std::string shared = root / "shared", fresh = root / "fresh";
    // One directory exists beforehand and the other does not; the chmod makes the first one's mode
    // independent of the umask.
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 0755);
    TestApp app({.documentsDir = shared, .levelsDir = fresh});
    files::documentsDir();
    files::levelsDir();
    EXPECT_EQ(modeOf(shared), 0755u) << "a directory the user named is not re-permissioned";
    EXPECT_EQ(modeOf(fresh), 0700u) << "one we make is private";
}

TEST_F(FilesFixture, WriteReplacesWholeAndLeavesNoTemporaryFile) {
    const std::string path = *files::pathFor("save.txt", files::Dir::Documents);
    ASSERT_TRUE(files::writeAll(path, "first"));
    // Twelve characters and the literal's closing zero make 13 bytes, so zeros both inside and at
    // the end must survive.
    ASSERT_TRUE(files::writeAll(path, std::string("second\r\n\0end", 13)));
    EXPECT_EQ(files::readAll(path, files::Mode::Text), std::string("second\r\n\0end", 13)) << "no newline translation";
    EXPECT_EQ(listTree(docs), (std::set<std::string>{path}));
}

// Bytes the file already holds are not written again (the file stays the
// same one); any difference, even at the same length, is.
TEST_F(FilesFixture, WriteOfTheSameBytesLeavesTheFileAndADifferentOneReplacesIt) {
    const std::string path = *files::pathFor("save.txt", files::Dir::Documents);
    // A replacement is a different file put under the same name, so its inode differs from that of
    // the file still in place while it is written.
    const auto inode = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    ASSERT_TRUE(files::writeAll(path, "abcd"));
    const auto first = inode();
    ASSERT_TRUE(files::writeAll(path, "abcd"));
    EXPECT_EQ(inode(), first) << "unchanged bytes are not rewritten";
    ASSERT_TRUE(files::writeAll(path, "abce"));
    EXPECT_EQ(files::readAll(path), "abce");
    // A shorter prefix of the old contents must count as a change, so comparing the bytes without
    // the lengths would not be enough.
    ASSERT_TRUE(files::writeAll(path, "abc"));
    EXPECT_EQ(files::readAll(path), "abc");
    EXPECT_EQ(listTree(docs), (std::set<std::string>{path}));
}

TEST_F(FilesFixture, FailedWriteLeavesTheOldFileWhole) {
    const std::string path = *files::pathFor("save.txt", files::Dir::Documents);
    ASSERT_TRUE(files::writeAll(path, "old contents"));
    // A file-size limit makes the write fail part-way, as a full disk would.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct sigaction ignore {}, old {};
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that
    // writeAll can report.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    // The hard limit stays as it was, since an unprivileged process could not raise it again
    // afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Kept in a variable so that the limit and the signal handler are restored before the checks
    // run.
    const bool wrote = files::writeAll(path, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(wrote);
    EXPECT_EQ(files::readAll(path), "old contents");
    EXPECT_EQ(listTree(docs), (std::set<std::string>{path})) << "the partial temporary file is gone";
}

// A writer killed between mkstemp and rename leaves "name.XXXXXX" filled in;
// only those of the given name go, never a look-alike, a link or a directory.
TEST_F(FilesFixture, RemovesOnlyTheLeftoversOfAnUnfinishedWrite) {
    const std::string path = *files::pathFor("save.txt", files::Dir::Documents);
    ASSERT_TRUE(files::writeAll(path, "whole"));
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"save.txt.a1B2c3", true},
        {"save.txt.ZZZZZZ", true},
        {"save.txt.XXXXXX", true},
        {"save.txt.abcde", false},      // five
        {"save.txt.abcdefg", false},    // seven
        {"save.txt.ab-c_d", false},     // not the mkstemp alphabet
        {"save.txt_abcdef", false},     // no dot
        {"save.txtback.abcdef", false}, // another file's
        {"xsave.txt.abcdef", false},
        {"other.txt", false},
    };
    for (const auto& c : cases) writeText(docs + "/" + c.name, "partial");
    // Both suffixes are six letters or digits and would match by name, so it is the file type that
    // spares them.
    fs::create_directory(docs + "/save.txt.dir123");
    fs::create_symlink(path, docs + "/save.txt.link12");

    EXPECT_EQ(files::removeWriteLeftovers(path), 3);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(docs + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(docs + "/save.txt.dir123"));
    EXPECT_TRUE(fs::is_symlink(docs + "/save.txt.link12"));
    EXPECT_EQ(files::readAll(path), "whole") << "the file itself stays";
    EXPECT_EQ(files::removeWriteLeftovers(root / "no/such/dir/save.txt"), 0);
}

TEST_F(FilesFixture, WriteIntoMissingDirectoryFails) {
    EXPECT_FALSE(files::writeAll(root / "no/such/dir/file.txt", "x"));
}

TEST_F(FilesFixture, ExistsReadRemoveAndRename) {
    const std::string a = docs + "/a.txt", b = docs + "/b.txt";
    // Makes the documents directory, which the plain stream in writeText would not do.
    files::documentsDir();
    writeText(a, "A");
    writeText(b, "B");
    EXPECT_TRUE(files::exists(a));
    EXPECT_TRUE(files::rename(a, b)) << "replaces the target";
    EXPECT_FALSE(files::exists(a));
    EXPECT_EQ(files::readAll(b), "A");
    EXPECT_TRUE(files::copy(b, a));
    EXPECT_EQ(files::readAll(a), "A");
    EXPECT_TRUE(files::remove(a));
    EXPECT_FALSE(files::remove(a));
    EXPECT_FALSE(files::rename(a, b)) << "nothing to move";
    EXPECT_EQ(files::readAll(b), "A");
}

TEST_F(FilesFixture, OnlyRegularFilesCount) {
    files::documentsDir();
    const std::string dir = docs + "/level.lvl", fifo = docs + "/pipe.lvl";
    fs::create_directory(dir);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so readAll has
    // to check the type or open without blocking.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& p : {dir, fifo}) {
        EXPECT_FALSE(files::exists(p)) << p;
        EXPECT_FALSE(files::readAll(p)) << p << " (a FIFO must not block)";
    }
    // The directory is empty, so a plain remove() would succeed on it.
    EXPECT_FALSE(files::remove(dir)) << "deleting a file never deletes a directory";
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(FilesTemporary, IsPrivateAndNeverTheSharedDirectory) {
    TestApp app;
    const std::string dir = files::temporaryDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(modeOf(dir), 0700u);
    // Links are resolved on both sides, so another spelling of the shared directory is caught.
    EXPECT_NE(fs::weakly_canonical(dir), fs::weakly_canonical(fs::temp_directory_path()));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(FilesTemporary, ChoosesAPrivateDirectoryFromTheEnvironment) {
    TempDir root;
    // The cache directory is left uncreated, so the fallback has to make it along with its
    // subdirectory.
    const std::string run = root / "run", cache = root / "cache", elsewhere = root / "elsewhere";
    for (const std::string& d : {run, elsewhere}) fs::create_directory(d);
    ::chmod(elsewhere.c_str(), 0755);
    ScopedEnv cacheEnv("XDG_CACHE_HOME", cache.c_str());
    const std::string inRun = run + "/spiritportal";
    // Checks the prefix alone; what follows the dash is left open.
    const auto inCache = [&](const std::string& d) { return d.rfind(cache + "/spiritportal-", 0) == 0; };

    {
        ScopedEnv env("XDG_RUNTIME_DIR", run.c_str());
        EXPECT_EQ(files::makePrivateTemporaryDir(), inRun);
        EXPECT_EQ(modeOf(inRun), 0700u);
        ::chmod(inRun.c_str(), 0755);
        EXPECT_EQ(files::makePrivateTemporaryDir(), inRun);
        EXPECT_EQ(modeOf(inRun), 0700u) << "a loosened directory is made private again";
        // Swaps the directory for a link of the same name; the answer must then come from the
        // cache directory.
        fs::remove(inRun);
        fs::create_directory_symlink(elsewhere, inRun);
        const std::string d = files::makePrivateTemporaryDir();
        EXPECT_TRUE(inCache(d)) << "a link is never followed: " << d;
        EXPECT_EQ(modeOf(d), 0700u);
        EXPECT_EQ(modeOf(elsewhere), 0755u) << "the link's target is left alone";
    }
    // The cast gives the list one element type; a bare nullptr would not deduce. A null unsets the
    // variable, and unset, empty and relative values each lead to the cache directory.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "relative/run"}) {
        ScopedEnv env("XDG_RUNTIME_DIR", bad);
        const std::string d = files::makePrivateTemporaryDir();
        EXPECT_TRUE(inCache(d)) << (bad ? bad : "unset") << ": " << d;
        EXPECT_EQ(modeOf(d), 0700u);
    }
}
