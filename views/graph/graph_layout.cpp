/*
 * Turns a block's margins, channel records and scale choices, with the size of the area, into the
 * frames the graph is drawn in. CalcGraphLayout first counts the visible channels and settles
 * which scales are on, because the column widths and the stacking depend on both. It then fixes
 * the left and right edges that the areas share, and stacks the areas vertically from measured
 * text heights. The counts and the fallback scale go back into the block, and DrawAll reads the
 * counts to decide which frames to draw, so the layout has to run before drawing.
 */
#include "views/graph/graph_layout.h"

#include <string.h>

#include <algorithm>

namespace {

const char kScaleTemplate[] = " -888.888 ";
const char kTimeTemplate[] = "28-MAY-2000 ";
const char kEmptyScaleName[] = "[]";
const int32_t kSmallestPlotHeight = 50;
const int32_t kSmallestWidth = 40;

RECT Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return RECT{l, t, r, b}; }

}  // namespace

SIZE TextMeasure::Extent(const char* text) const { return Extent(text, static_cast<int>(strlen(text))); }

bool IsScaleChannel(const TrendBlock& block, int32_t channel) {
    return channel >= 0 && channel < AnalogChannels(block);
}

// The count stored in a block may exceed its record array, so loops over the records take their
// limit from here.
int32_t AnalogChannels(const TrendBlock& block) { return std::min<int32_t>(block.AnalogCount, ZELVO_MAX_ANALOG); }

int32_t DigitalChannels(const TrendBlock& block) {
    return std::min<int32_t>(block.DigitalCount, ZELVO_MAX_DIGITAL);
}

int NameLength(const char* name, size_t field) { return static_cast<int>(strnlen(name, field)); }

GraphLayout CalcGraphLayout(TrendBlock& block, int32_t w, int32_t h, bool printing, const TextMeasure& measure) {
    GraphLayout l = {};
    int32_t shownAnalog = 0, shownDigital = 0;
    for (int32_t i = 0; i < AnalogChannels(block); ++i)
        if (block.Analog[i].Visible) ++shownAnalog;
    for (int32_t j = 0; j < DigitalChannels(block); ++j)
        if (block.Digital[j].Visible) ++shownDigital;
    block.ShownAnalog = static_cast<uint16_t>(shownAnalog);
    block.ShownDigital = static_cast<uint16_t>(shownDigital);

    const SIZE scale = measure.Extent(kScaleTemplate);
    const int32_t cxS = scale.cx, cy = scale.cy;

    l.scaleLeft = IsScaleChannel(block, block.ScaleLeft);
    l.scaleRight = IsScaleChannel(block, block.ScaleRight);
    // Channel 0 need not exist in a block without analog records; its name is read further down
    // only when an analog channel is shown.
    if (!l.scaleLeft && !l.scaleRight) {
        l.scaleRight = true;
        block.ScaleRight = 0;
    }

    // Starts at the scale width because lane names share their column with a scale: the right one
    // if it is on, otherwise the left one.
    int32_t nameW = cxS;
    for (int32_t j = 0; j < DigitalChannels(block); ++j)
        if (block.Digital[j].Visible) {
            const DigitalChannelRec& d = block.Digital[j];
            nameW = std::max<int32_t>(nameW, measure.Extent(d.Name, NameLength(d.Name, sizeof d.Name)).cx);
        }
    const int32_t marginLeft = block.MarginLeft, marginTop = block.MarginTop;
    const int32_t spacing = block.Spacing, marginBottom = block.MarginBottom;
    int32_t left, right;
    if (l.scaleRight) {
        left = marginLeft + (l.scaleLeft ? 4 + cxS : 0);
        right = w - marginLeft - nameW - 5;
    } else {
        left = marginLeft + 4 + nameW;
        right = w - 10;
    }

    const int32_t t = (3 * cy) / 2;
    if (shownDigital > 0) {
        l.laneHeight = std::max<int32_t>(cy + 8, 0);
        l.laneInset = printing ? MulDiv(l.laneHeight, 6, 7) : 2;
        // One lane height per visible lane plus one for the closing frame line: with cy 16, two
        // lanes take 2 * 24 + 1 = 49.
        const int32_t d = shownDigital * l.laneHeight + 1;
        if (shownAnalog > 0) {
            // Stacked upward from the bottom, so the analog plot gets what is left. With h 400,
            // bottom margin 10, spacing 4, cy 16 and two lanes, b is 389, the lanes start at 340,
            // the time band covers 304 to 336 and the plot ends at 300.
            const int32_t b = h - marginBottom - 1;
            l.digital = Rect(left, b - d, right, b);
            const int32_t dt = l.digital.top;
            l.time = Rect(left, dt - spacing - 2 * cy, right, dt - spacing);
            l.analog = Rect(left, marginTop + spacing + t, right, l.time.top - spacing);
        } else {
            // Lanes alone are centred and then moved down by the top margin; l.analog stays all
            // zero, which makes plotHeight -2.
            const int32_t top = (h - (d + 2 * spacing + cy + t)) / 2 + marginTop;
            l.digital = Rect(left, top, right, top + d);
            l.time = Rect(left, l.digital.bottom + spacing, right, l.digital.bottom + spacing + 2 * cy);
        }
    } else {
        l.time = Rect(left, h - marginBottom - 1 - 2 * cy, right, h - marginBottom - 1);
        l.analog = Rect(left, marginTop + spacing + t, right, l.time.top - spacing);
    }

    if (shownAnalog > 0) {
        const SIZE box = measure.Extent(kEmptyScaleName);
        if (l.scaleLeft) {
            const AnalogChannelRec& a = block.Analog[block.ScaleLeft];
            const int32_t cxN = measure.Extent(a.Name, NameLength(a.Name, sizeof a.Name)).cx;
            l.scaleNameLeft = Rect(marginLeft, marginTop, marginLeft + cxN + box.cx, marginTop + box.cy);
        }
        if (l.scaleRight) {
            const AnalogChannelRec& a = block.Analog[block.ScaleRight];
            const int32_t cxN = measure.Extent(a.Name, NameLength(a.Name, sizeof a.Name)).cx;
            l.scaleNameRight = Rect(w - marginLeft - (cxN + box.cx) - 1, marginTop, w - marginLeft - 1,
                                    marginTop + box.cy);
        }
    }

    l.plotWidth = right - left - 2;
    l.plotHeight = l.analog.bottom - l.analog.top - 2;
    l.timeLabel = measure.Extent(kTimeTemplate);
    // The height counts only while an analog channel is shown, since the analog frame is empty
    // when there are lanes alone.
    l.tooSmall = (shownAnalog > 0 && (l.analog.bottom <= 0 || l.analog.bottom - l.analog.top < kSmallestPlotHeight)) ||
                 right - left < kSmallestWidth;
    return l;
}
