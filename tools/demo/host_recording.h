// The recording driven through the host interface, as an HMI drives it.
#pragma once
#include "tools/demo/kurvex_api.h"

// Creates the recording, feeds it simulated values every host cycle, changes
// its cycle and prints what a host's queries answer. False on an error.
bool RecordThroughHostInterface(const KurvexApi& api);
