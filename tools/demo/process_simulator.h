// Simulated process values: 12 analog signals and 22 switching digitals, with
// an occasional invalid sample as a real plant delivers one.
#pragma once
#include <stdint.h>

#include "zelvo.h"

struct ProcessSample {
    float analog[ZELVO_MAX_ANALOG];
    uint8_t digital[ZELVO_MAX_DIGITAL];
    bool valid;
};

// Every this many samples one is invalid (a sensor dropout), stored as a gap.
constexpr uint32_t kDropoutEvery = 400;

// The values at sample n (0-based) of a recording with the given cycle.
ProcessSample SimulateProcess(uint32_t n, uint32_t cycleMs);

// A short description of what analog channel i (0-based) shows.
const char* AnalogSignalName(uint32_t channel);

// Digital channel j (0-based) switches after this many milliseconds of plant time.
uint32_t DigitalSwitchMs(uint32_t channel);
