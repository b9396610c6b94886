// The host-interface functions of Kurvex.dll, found at run time as a host finds them.
#pragma once
#include <windows.h>

#include "kurvex.h"

// Each type is taken from the declaration in kurvex.h, so signatures and calling conventions
// follow that header. decltype does not evaluate its operand, so no import library is needed. The
// pointers are null until resolved and must not be called once the library is freed.
struct KurvexApi {
    decltype(&KurvexCreate) Create = nullptr;
    decltype(&KurvexCycle) Cycle = nullptr;
    // Not named CreateWindow, because windows.h defines a macro of that name that would rewrite
    // every call through the field.
    decltype(&KurvexCreateWindow) CreateTrendWindow = nullptr;
    decltype(&KurvexMoveWindow) MoveWindow = nullptr;
    decltype(&KurvexConfig) Config = nullptr;
    decltype(&KurvexConfigAnalog) ConfigAnalog = nullptr;
    decltype(&KurvexConfigDigital) ConfigDigital = nullptr;
    decltype(&KurvexChangeCycle) ChangeCycle = nullptr;
    decltype(&KurvexHardReset) HardReset = nullptr;
    decltype(&KurvexGetInstance) GetInstance = nullptr;
    decltype(&KurvexGetSamples) GetSamples = nullptr;
    decltype(&KurvexGetCycleTime) GetCycleTime = nullptr;
    decltype(&KurvexGetCycle) GetCycle = nullptr;
    decltype(&KurvexGetAbsTime) GetAbsTime = nullptr;
    decltype(&KurvexGetChannelsAnalog) GetChannelsAnalog = nullptr;
    decltype(&KurvexGetChannelsDigital) GetChannelsDigital = nullptr;
    decltype(&KurvexGetScaleLeft) GetScaleLeft = nullptr;
    decltype(&KurvexGetScaleRight) GetScaleRight = nullptr;
    // The answer may be null; the demo checks it before printing.
    decltype(&KurvexGetAnalogName) GetAnalogName = nullptr;
    decltype(&KurvexGetAnalogColor) GetAnalogColor = nullptr;
    decltype(&KurvexGetAnalogMin) GetAnalogMin = nullptr;
    decltype(&KurvexGetAnalogMax) GetAnalogMax = nullptr;
    decltype(&KurvexGetDigitalName) GetDigitalName = nullptr;
    decltype(&KurvexGetDigital) GetDigital = nullptr;
    // After Create, the demo takes a null answer to mean that no recording was made.
    decltype(&KurvexGetName) GetName = nullptr;
    decltype(&KurvexTogglePause) TogglePause = nullptr;
    decltype(&KurvexGetPause) GetPause = nullptr;
    decltype(&KurvexCopy) Copy = nullptr;
};

// Resolves every function from the loaded library; prints what is missing.
bool ResolveKurvexApi(HMODULE module, const char* library, KurvexApi& api);
