#pragma once
// Headless scripts: one command a line, each at a time in ms of the frame clock.
//   at 6000 tap 240 160
//   at 6100 touch began 100 100 id=1
//   at 7000 key back
//   at 7500 screenshot out.png
//   at 7600 dump out.txt
//   at 8000 suspend      (no frames run until the resume; script time runs on)
//   at 8500 resume
//   at 8800 alert 2      (presses button 2 of the alert that is up)
//   at 9000 quit         (sends the exit event, then ends the run)
//   at 9100 state s.txt  (the game writes its level's state, key=value lines)
//   at 9200 tapobj ID    (the game taps the first visible object with that id)
//   at level 3000 tap 240 160  (3000 ms after the latest level start; waits
//                        for a level to start)
//   next level           (the "at level" commands below count from a level
//                        start after every one above it has run)
// Blank lines and lines starting with # are skipped. Screenshot and dump files
// are relative paths without "..", written in the script's own directory.
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    double at = 0;
    std::string verb;  // tap, touch, key, suspend, resume, exit, alert, screenshot, dump, quit
    std::string phase; // touch phase; key phase ("" = down then up)
    double x = 0, y = 0;
    long id = 0;       // touch id; alert button
    int numTaps = 1;
    std::string arg;   // key name, output file, or object id
    int line = 0;
    bool atLevel = false;  // at is counted from the latest level start
    int levelBlock = 0;    // "at level" commands: how many "next level" lines come before

    // The verbs the game itself carries out.
    bool isGameCommand() const { return verb == "state" || verb == "tapobj"; }

    bool isInput() const { return verb == "tap" || verb == "touch" || verb == "key"; }
};

struct ParsedScript {
    // In time order (stable for equal times); "at level" commands of a later
    // block after those of an earlier one.
    std::vector<ScriptCommand> commands;
    std::string error;                    // "line N: ..." when a line is bad
};

ParsedScript parseScript(const std::string& text);

} // namespace engine
