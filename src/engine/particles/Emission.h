#pragma once
// When an emitter's attached types give birth. Times are ms after the start of
// the emitter's run. Within one run, an attachment emits every 1000 / rate ms
// from its delay until its duration has passed; a repeating run starts that
// pattern again every `cycle` ms.
#include <vector>

namespace engine::particles {

struct Schedule {
    double rate = 0;      // per second
    double duration = 0;  // ms
    double delay = 0;     // ms
};

// Births in (from, to]; cycle <= 0 means the pattern runs once. Windows that
// meet end to end see every birth exactly once.
std::vector<double> births(const Schedule& s, double cycle, double from, double to);

// Births of one pass of the pattern.
long birthsPerRun(const Schedule& s);

// Particles a one-shot start emits at once: the whole per-second count.
long burstCount(const Schedule& s);

} // namespace engine::particles
