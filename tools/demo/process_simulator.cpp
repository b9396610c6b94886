// The simulated plant: sines of different periods, ramps, a step and square
// waves, as functions of the sample time.
#include "tools/demo/process_simulator.h"

#include <math.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Sine(double t, double period) { return sin(2.0 * kPi * t / period); }

// Rises from 0 to `height` over `period` seconds, then starts again.
double Sawtooth(double t, double period, double height) { return height * fmod(t, period) / period; }

// Up from 0 to `height` and down again within `period` seconds.
double Triangle(double t, double period, double height) {
    // With period 40 and height 10, t = 10 gives phase 0.25 and value 5, and t = 30 gives phase
    // 0.75 and again 5 on the way down.
    const double phase = fmod(t, period) / period;
    return height * (phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase);
}

struct AnalogSignal {
    const char* name;
    double (*value)(double t);
};

// The position in the table is the channel number. SimulateProcess calls an entry for each channel
// below ZELVO_MAX_ANALOG, so none may be left without a function.
const AnalogSignal kAnalogSignals[ZELVO_MAX_ANALOG] = {
    {"sine 10 s, 10..90", [](double t) { return 50.0 + 40.0 * Sine(t, 10.0); }},
    {"sine 37 s, 15..25", [](double t) { return 20.0 + 5.0 * Sine(t, 37.0); }},
    {"sine 60 s, 0..200", [](double t) { return 100.0 + 100.0 * Sine(t, 60.0); }},
    {"sine 3 s, -2..2", [](double t) { return 2.0 * Sine(t, 3.0); }},
    {"sawtooth 25 s, 0..100", [](double t) { return Sawtooth(t, 25.0, 100.0); }},
    {"ramp 0.1 per s", [](double t) { return 0.1 * t; }},
    {"step 20 to 80 at 300 s", [](double t) { return t < 300.0 ? 20.0 : 80.0; }},
    {"triangle 40 s, 0..10", [](double t) { return Triangle(t, 40.0, 10.0); }},
    {"sines 10 s + 1 s", [](double t) { return 30.0 + 10.0 * Sine(t, 10.0) + 2.0 * Sine(t, 1.0); }},
    {"cosine 120 s, -500..500", [](double t) { return 500.0 * cos(2.0 * kPi * t / 120.0); }},
    {"sine 7 s, 990..1010", [](double t) { return 1000.0 + 10.0 * Sine(t, 7.0); }},
    {"sine 90 s, -40..-20", [](double t) { return -30.0 + 10.0 * Sine(t, 90.0); }},
};

}  // namespace

ProcessSample SimulateProcess(uint32_t n, uint32_t cycleMs) {
    // Multiplied in 64 bits: with a 100 ms cycle a 32-bit product would wrap after sample
    // 42949672.
    const uint64_t ms = static_cast<uint64_t>(n) * cycleMs;
    const double t = ms / 1000.0;
    ProcessSample s;
    for (uint32_t i = 0; i < ZELVO_MAX_ANALOG; ++i) s.analog[i] = static_cast<float>(kAnalogSignals[i].value(t));
    // The whole switching periods elapsed so far, odd or even, give the state. Channel 0 is 0 up
    // to 499 ms, 1 from 500 to 999 ms, then 0 again.
    for (uint32_t j = 0; j < ZELVO_MAX_DIGITAL; ++j) s.digital[j] = static_cast<uint8_t>(ms / DigitalSwitchMs(j) % 2);
    // Counting from n + 1 makes sample 399 the first invalid one and keeps sample 0 valid. The
    // values are filled in either way.
    s.valid = (n + 1) % kDropoutEvery != 0;
    return s;
}

const char* AnalogSignalName(uint32_t channel) {
    // A channel out of range gives an empty string, not null, so the result can be printed
    // unchecked.
    return channel < ZELVO_MAX_ANALOG ? kAnalogSignals[channel].name : "";
}

// From 500 ms for channel 0 in steps of 500 ms. The + 1 also keeps SimulateProcess from dividing
// by zero.
uint32_t DigitalSwitchMs(uint32_t channel) { return (channel + 1) * 500; }
