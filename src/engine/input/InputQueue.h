#pragma once
// Input waiting for the next input phase: from the window's events live, from a
// script or a test headless. The input facility drains it through the same
// hit-testing for both.
#include <deque>
#include <string>

namespace engine {

struct InjectedInput {
    enum class Kind { Touch, Tap, Key, System } kind = Kind::Touch;
    std::string phase;  // touch: began/moved/ended/cancelled; key: down/up
    double x = 0, y = 0;  // content points
    long id = 0;
    int numTaps = 1;
    std::string keyName;  // key: the name as typed in a script, or SDL's name live
    int sdlKey = 0;       // key: SDL keycode of a live key, 0 from a script
    std::string type;     // system: applicationSuspend, applicationResume, applicationExit
};

class InputQueue {
public:
    void push(InjectedInput in) { pending_.push_back(std::move(in)); }
    bool empty() const { return pending_.empty(); }
    InjectedInput pop() {
        InjectedInput in = std::move(pending_.front());
        pending_.pop_front();
        return in;
    }
    void clear() { pending_.clear(); }

private:
    std::deque<InjectedInput> pending_;
};

} // namespace engine
