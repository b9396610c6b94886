// Timing for the benchmarks with the performance counter.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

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

// The median of several timings of one case, taken in rounds that alternate
// with the other cases: a round that the rest of the machine disturbed moves
// it little, and a slow phase of the machine hits every case alike.
class Median {
public:
    void Take(double ns) { rounds_.push_back(ns); }
    double Ns() const {
        if (rounds_.empty()) return 0.0;
        std::vector<double> sorted = rounds_;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }

private:
    std::vector<double> rounds_;
};
