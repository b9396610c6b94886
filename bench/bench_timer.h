// Timing for the benchmarks with the performance counter.
#pragma once
#include <windows.h>
#include <stdint.h>

// Nanoseconds per call of body(i), i = 0..calls-1.
template <typename Body>
double NsPerCall(uint32_t calls, Body&& body) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (uint32_t i = 0; i < calls; ++i) body(i);
    QueryPerformanceCounter(&end);
    return (end.QuadPart - start.QuadPart) * 1e9 / frequency.QuadPart / calls;
}

// The fastest of several timings of one case: a round that the rest of the
// machine disturbed does not count.
class Fastest {
public:
    void Take(double ns) {
        if (rounds_++ == 0 || ns < best_) best_ = ns;
    }
    double Ns() const { return best_; }

private:
    double best_ = 0.0;
    uint32_t rounds_ = 0;
};
