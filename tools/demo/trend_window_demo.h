// The trend window in a top-level window of the demo host, fed with simulated
// values until the user closes it.
#pragma once
#include <string>

#include "tools/demo/kurvex_api.h"

struct TrendWindowOptions {
    int closeAfterSeconds = 0;  // 0: until closed by the user
    std::string pngPath;        // a picture of the window, taken just before it closes; empty: none
};

// Runs the window's message loop; false when the window could not be made or
// the picture not saved.
bool ShowTrendWindow(const KurvexApi& api, const TrendWindowOptions& options);
