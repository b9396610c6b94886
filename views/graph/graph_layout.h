// The areas of the graph: the analog plot with its scales, the digital lanes,
// the band of time labels and the boxes of the scale names.
#pragma once
#include <windows.h>
#include <stdint.h>

#include "zelvo.h"

// Measures texts in the font the graph is drawn with.
class TextMeasure {
public:
    virtual SIZE Extent(const char* text, int length) const = 0;
    SIZE Extent(const char* text) const;

protected:
    ~TextMeasure() = default;
};

struct GraphLayout {
    RECT analog;           // frame of the analog plot; the inside is left+1 .. right-2, top+1 .. bottom-2
    RECT digital;          // frame of the digital lanes
    RECT time;             // band of the time labels
    RECT scaleNameLeft;    // box of the left scale's name
    RECT scaleNameRight;   // box of the right scale's name
    int32_t laneHeight;
    int32_t laneInset;
    int32_t plotWidth;     // inside width shared by the plot, the lanes and the time band
    int32_t plotHeight;    // inside height of the analog plot
    SIZE timeLabel;        // extent of the time label template
    bool scaleLeft;
    bool scaleRight;
    bool tooSmall;         // only the enlarge message is drawn
};

// A scale channel that indexes a channel record: 0 <= channel < AnalogCount.
bool IsScaleChannel(const TrendBlock& block, int32_t channel);

// The channels a block shows, counted among the records it has.
int32_t AnalogChannels(const TrendBlock& block);
int32_t DigitalChannels(const TrendBlock& block);

// Length of a record's name, which may fill its field without a NUL.
int NameLength(const char* name, size_t field);

// Lays out an area of w x h device units (origin at 0, 0). Writes the counts of
// shown channels into the block, and turns the right scale on (channel 0) when
// neither scale is. printing selects the lane insets of paper.
GraphLayout CalcGraphLayout(TrendBlock& block, int32_t w, int32_t h, bool printing, const TextMeasure& measure);
