// The view commands of the host interface as a host finds them without a
// trend window: each does nothing and answers 0.
#pragma once

namespace kxtest {

// Calls KurvexMoveWindow and every view command, expecting 0 from each.
void ExpectViewCommandsWithoutAWindow();

}  // namespace kxtest
