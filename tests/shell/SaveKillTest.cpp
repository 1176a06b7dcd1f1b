// The save survives being killed at any moment: a driver process saves in a
// loop with a new marker each time (tests/drivers/save_loop.cpp), is killed
// with SIGKILL at a random moment, and the save then loads as the game loads
// it at start-up. It must hold the state of the last save begun or, when
// that one was cut short, of the one before; never a mix of the two, and
// never fresh values, since a good file existed all along.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "SaveTestSupport.h"
#include "engine/core/NumText.h"
#include "shell/l_loadLevelData.h"

extern char** environ;

using namespace game;

namespace {

// The driver's process and the read end of its stdout.
class SaveLoop {
public:
    explicit SaveLoop(const std::string& docs) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string exe = SP_SAVE_LOOP, dir = docs;
        char* argv[] = {exe.data(), dir.data(), nullptr};
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~SaveLoop() {
        kill();
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return pid_ > 0 && out_ >= 0; }

    // The next line it wrote; "" at the end of its output.
    std::string line() {
        std::string l;
        char c;
        while (::read(out_, &c, 1) == 1) {
            if (c == '\n') return l;
            l += c;
        }
        return l;
    }
    // Whether it was still running when killed (false: it died of itself).
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// What the driver had reported when it was killed.
struct LastState {
    double begun = 0;       // the newest state a save was begun for (or the one loaded)
    bool finished = false;  // whether that save returned
};

LastState readReports(SaveLoop& loop, double loaded) {
    LastState s{loaded, true};
    for (std::string l = loop.line(); !l.empty(); l = loop.line()) {
        const auto space = l.find(' ');
        const std::string verb = l.substr(0, space);
        const double n = std::stod(l.substr(space + 1));
        if (verb == "saving") s = {n, false};
        else if (verb == "saved" && n == s.begun) s.finished = true;
    }
    return s;
}

class SaveKill : public savetest::SaveDirTest {
protected:
    // Loads the save as a start-up does; the marker when every record carries
    // the same one, else nullopt.
    std::optional<double> loadMarker() {
        g().g_saveData.clear();
        g().ep_.clear();
        require<l_loadLevelData>()->removeUnfinishedSaves();
        require<l_loadLevelData>()->loadLevelData();
        const double marker = g().g_saveData[1].skill_points.num();
        for (std::string_view key : EpisodeSaves::kKeys)
            for (const auto& level : g().ep_[key])
                if (level.bestHighScore.num() != marker) return std::nullopt;
        return marker;
    }
};

TEST_F(SaveKill, AKilledSaveLoadsTheLastOrTheOneBeforeLastState) {
    constexpr double kFirst = 1;
    put(kSaveFileName, savetest::markedFile(kFirst));
    std::mt19937 random(33);
    // Long enough for several saves, short enough that many kills land in one.
    std::uniform_int_distribution<int> killAfterUs(0, 20000);
    double expected = kFirst;
    for (int round = 1; round <= 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SaveLoop loop(docs());
        ASSERT_TRUE(loop.started());
        ASSERT_EQ(loop.line(), "loaded " + engine::numToText(expected));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ASSERT_TRUE(loop.kill()) << "the driver stopped before it was killed";
        const LastState last = readReports(loop, expected);

        log_.clear();
        const std::optional<double> marker = loadMarker();
        ASSERT_TRUE(marker) << "the records of two saves were mixed";
        EXPECT_FALSE(log_.contains("Save file incomplete"));
        if (last.finished) EXPECT_EQ(*marker, last.begun);
        else EXPECT_TRUE(*marker == last.begun || *marker == last.begun - 1)
                 << "loaded " << *marker << ", last save begun " << last.begun;
        expected = *marker;
    }
}

} // namespace
