/*
 * Turns log rows into text fields and numbers, and column names into a block's channel records.
 * Header and data rows go through the same split, so a name and its value share an index. The
 * records can be filled only once the block has been started.
 */
#include "trendfile/log_columns.h"

#include <string.h>

#include "classlib/number_text.h"
#include "trendblock/text_field.h"

void SplitLogFields(const CString& row, char separator, CStringArray& fields) {
    fields.RemoveAll();
    const char* text = row;
    const char* end = text + row.GetLength();
    for (const char* start = text;;) {
        // Neighbouring or trailing separators give empty fields, which keeps later columns in
        // place: "a;;b;" becomes "a", "", "b", "".
        const char* stop = static_cast<const char*>(memchr(start, separator, static_cast<size_t>(end - start)));
        if (!stop) {
            fields.Add(CString(start, static_cast<int>(end - start)));
            return;
        }
        fields.Add(CString(start, static_cast<int>(stop - start)));
        start = stop + 1;
    }
}

float LogValue(CString field) {
    // The field is passed by value, so the caller's text keeps its comma.
    field.Replace(',', '.');
    return static_cast<float>(kx::ParseDouble(field));
}

void SetAnalogChannel(AnalogChannelRec& rec, const char* name, COLORREF color, float min, float max) {
    CopyChannelName(rec, name, strlen(name));
    rec.Visible = 1;
    rec.Color = color;
    rec.Min = min;
    rec.Max = max;
}

void SetDigitalChannel(DigitalChannelRec& rec, const char* name) {
    CopyChannelName(rec, name, strlen(name));
    rec.Visible = 1;
    rec.Color = 0;
}

void SetColumnChannels(TrendBlock* block, const CStringArray& analogNames, const CStringArray& digitalNames) {
    struct Preset {
        COLORREF color;
        float min, max;
    };
    static const Preset kPresets[] = {
        {0x008000, 0.0f, 1000.0f},   // green
        {0x000080, 0.0f, 1000.0f},   // dark red
        {0x800000, -100.0f, 100.0f}, // dark blue
        {0x000000, 0.0f, 100.0f},    // every further channel
    };
    const int lastPreset = static_cast<int>(sizeof kPresets / sizeof kPresets[0]) - 1;
    // The shorter of channel count and name list ends the loop; records beyond it are not touched.
    for (int i = 0; i < block->AnalogCount && i < analogNames.GetSize(); ++i) {
        // Channels 0 to 2 have a preset each; from 3 on the index stays at lastPreset, so channel
        // 5 takes entry 3.
        const Preset& p = kPresets[i < lastPreset ? i : lastPreset];
        SetAnalogChannel(block->Analog[i], analogNames[i], p.color, p.min, p.max);
    }
    for (int j = 0; j < block->DigitalCount && j < digitalNames.GetSize(); ++j)
        SetDigitalChannel(block->Digital[j], digitalNames[j]);
}
