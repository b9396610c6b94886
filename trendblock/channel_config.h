// Channel configuration helpers shared with the recording store.
#pragma once
#include "zelvo.h"

// Writes the display record's fields into the block.
void ApplyDisplaySettings(TrendBlock* block, const TrendDisplaySettings& disp);
