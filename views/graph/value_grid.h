// The horizontal value grid of a scale: its step, its lines and their labels.
#pragma once
#include <stdint.h>

#include "views/graph/value_mapping.h"

// Grid step for a value range shown over `height` pixels, with labels
// textHeight high: the first step of the 1-2-5 series from 0.00001 to 500000
// that leaves room for a label every three text heights; 0 when none does
// (also for a range that is not a finite number).
float ChooseValueStep(int32_t height, float range, int32_t textHeight);

struct ValueGridLine {
    float value;
    int32_t y;  // rows above the plot's lowest inside row
};

// Room for the grid of a scale: the recorded rows hold one more, a terminator.
const int kMaxValueGridLines = 99;

// The grid lines of a channel with range min..max under the vertical extent,
// stepping as ChooseValueStep does for stepHeight pixels (the right scale uses
// the plot height less one, the left one the full height). At most maxLines;
// none for a step of 0, for values that are not finite, or once the step no
// longer changes the value (a step below the values' resolution).
int ValueGrid(float min, float max, const VerticalExtent& extent, int32_t plotHeight, int32_t stepHeight,
              int32_t textHeight, ValueGridLine* lines, int maxLines);

// Labels of the right scale ("%-7.3f", 6 characters, 7 for a negative value)
// and of the left scale ("%7.3f", 7 characters); text holds at least 8 bytes.
void RightScaleLabel(char* text, float value);
void LeftScaleLabel(char* text, float value);
