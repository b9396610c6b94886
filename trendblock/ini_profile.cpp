// Channel settings of a TrendChannelConfig as keys of an INI file section.
#include <stdio.h>
#include <string.h>

#include "classlib/number_text.h"
#include "trendblock/text_field.h"
#include "zelvo.h"

namespace {

// Rounded to three decimals, as written to and read back from the file.
void FloatText(char* out, size_t size, float value) { kx::FormatFixed(out, size, static_cast<double>(value), 3); }

// Values closer to zero than half a thousandth lose their digits: 0.0004 is stored as 0.000. The
// largest float needs 39 digits, a sign, the point, three decimals and the NUL, 45 bytes in all,
// so the buffer has room to spare.
void WriteProfileFloat(const char* section, const char* key, const char* iniFile, float value) {
    char text[64];
    FloatText(text, sizeof text, value);
    WritePrivateProfileStringA(section, key, text, iniFile);
}

// The current value goes in as the default text, so a missing key takes the same path as a stored
// one and comes back rounded too: 0.12345 turns into 0.123 even when the file holds nothing.
float GetProfileFloat(const char* section, const char* key, const char* iniFile, float current) {
    char def[64];
    FloatText(def, sizeof def, current);
    char text[256];
    GetPrivateProfileStringA(section, key, def, text, sizeof text, iniFile);
    return static_cast<float>(kx::ParseDouble(text));
}

// A long has 32 bits on Windows, so the longest text is -2147483648 with its NUL, 12 bytes.
void WriteProfileLong(const char* section, const char* key, const char* iniFile, long value) {
    char text[16];
    snprintf(text, sizeof text, "%ld", value);
    WritePrivateProfileStringA(section, key, text, iniFile);
}

long GetProfileLong(const char* section, const char* key, const char* iniFile, long current) {
    char def[16];
    snprintf(def, sizeof def, "%ld", current);
    char text[256];
    GetPrivateProfileStringA(section, key, def, text, sizeof text, iniFile);
    return kx::ParseLong(text);
}

// The name is both the default and the result. It is copied to def first because it may fill all
// 17 bytes without a NUL, which the profile function needs. A longer name in the file is cut to
// its first 16 characters and the rest of the field is cleared.
void ReadName(const char* section, const char* key, const char* iniFile, char (&name)[17]) {
    char def[sizeof name];
    CopyTextField(def, sizeof def, name, sizeof name);
    char text[80];
    GetPrivateProfileStringA(section, key, def, text, sizeof text, iniFile);
    CopyTextField(name, sizeof name, text, sizeof text);
}

// The record comes straight from the caller, so the name is written from a copy that is sure to
// end in a NUL.
void WriteName(const char* section, const char* key, const char* iniFile, const char (&name)[17]) {
    char text[sizeof name];
    CopyTextField(text, sizeof text, name, sizeof name);
    WritePrivateProfileStringA(section, key, text, iniFile);
}

// The longest names the platform's profile functions take: a path shorter than
// MAX_PATH and a section of at most 255 characters. Longer ones crash inside them.
constexpr size_t kMaxSectionChars = 255;

// A path of 259 characters passes and one of 260 fails; a section passes with 255 and fails with
// 256. strnlen stops at the first length that is too long, so an overlong string is not read to
// its end.
bool NamesFit(const char* section, const char* iniFile) {
    return strnlen(iniFile, MAX_PATH) < MAX_PATH && strnlen(section, kMaxSectionChars + 1) <= kMaxSectionChars;
}

// Key names of the channel keys: the 1-based channel and the caller's instance.
struct ChannelKey {
    // wsprintfA does not know the buffer's size. The longest kind used here, VisibleDigital, with
    // two separators, an int, a 32-bit instance and the NUL takes at most 38 bytes; a much longer
    // kind would need a new count.
    char text[80];
    ChannelKey(const char* kind, int channel, uint32_t instance) {
        wsprintfA(text, "%s_%d_%u", kind, channel, instance);
    }
};

}  // namespace

extern "C" {

// Returns 0 for a null argument but -1 for names that are too long. The channels' second texts are
// not stored, so a later read leaves them as they are in the record.
int32_t KX_API ZelvoWriteProfile(const TrendChannelConfig* cfg, uint32_t instance, const char* section,
                                 const char* iniFile) {
    // A null section or file would make the profile API delete a section or use win.ini.
    if (!cfg || !section || !iniFile) return 0;
    if (!NamesFit(section, iniFile)) return -1;
    // These four keys carry no instance number, so instances that use one section share them and
    // the last write stays. The channel keys differ, as in ColorAnalog_1_0 and ColorAnalog_1_1.
    WriteProfileLong(section, "ScaleLeft", iniFile, cfg->ScaleLeft);
    WriteProfileLong(section, "ScaleRight", iniFile, cfg->ScaleRight);
    WriteProfileLong(section, "AbsTime", iniFile, cfg->AbsTime);
    WriteProfileLong(section, "bChangeTime", iniFile, cfg->bChangeTime);
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        const AnalogChannelRec& a = cfg->Analog[i];
        // Colors are written as signed numbers: 0xFF0000FF becomes -16776961, and the cast back to
        // uint32_t on reading restores the same bits.
        WriteProfileLong(section, ChannelKey("ColorAnalog", i + 1, instance).text, iniFile,
                         static_cast<int32_t>(a.Color));
        WriteName(section, ChannelKey("NameAnalog", i + 1, instance).text, iniFile, a.Name);
        WriteProfileLong(section, ChannelKey("VisibleAnalog", i + 1, instance).text, iniFile, a.Visible);
        WriteProfileFloat(section, ChannelKey("AnalogMin", i + 1, instance).text, iniFile, a.Min);
        WriteProfileFloat(section, ChannelKey("AnalogMax", i + 1, instance).text, iniFile, a.Max);
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        const DigitalChannelRec& d = cfg->Digital[j];
        WriteProfileLong(section, ChannelKey("ColorDigital", j + 1, instance).text, iniFile,
                         static_cast<int32_t>(d.Color));
        WriteName(section, ChannelKey("NameDigital", j + 1, instance).text, iniFile, d.Name);
        WriteProfileLong(section, ChannelKey("VisibleDigital", j + 1, instance).text, iniFile, d.Visible);
    }
    return 0;
}

// Fill cfg before the call: each key that the file lacks keeps the record's value, so a partial
// section changes only what it names. Scales and ranges are taken as read; ZelvoSetChannelConfig
// clamps and widens them when the record goes into a block.
int32_t KX_API ZelvoGetProfile(TrendChannelConfig* cfg, uint32_t instance, const char* section,
                               const char* iniFile) {
    if (!cfg || !section || !iniFile) return 0;
    if (!NamesFit(section, iniFile)) return -1;
    cfg->ScaleLeft = static_cast<int16_t>(GetProfileLong(section, "ScaleLeft", iniFile, cfg->ScaleLeft));
    cfg->ScaleRight = static_cast<int16_t>(GetProfileLong(section, "ScaleRight", iniFile, cfg->ScaleRight));
    cfg->AbsTime = static_cast<uint16_t>(GetProfileLong(section, "AbsTime", iniFile, cfg->AbsTime));
    cfg->bChangeTime = static_cast<uint16_t>(GetProfileLong(section, "bChangeTime", iniFile, cfg->bChangeTime));
    for (int i = 0; i < ZELVO_MAX_ANALOG; ++i) {
        AnalogChannelRec& a = cfg->Analog[i];
        a.Color = static_cast<uint32_t>(GetProfileLong(section, ChannelKey("ColorAnalog", i + 1, instance).text,
                                                       iniFile, static_cast<int32_t>(a.Color)));
        ReadName(section, ChannelKey("NameAnalog", i + 1, instance).text, iniFile, a.Name);
        // Any number other than zero counts as visible and is stored as 1.
        a.Visible = GetProfileLong(section, ChannelKey("VisibleAnalog", i + 1, instance).text, iniFile,
                                   a.Visible) != 0;
        // Rounding can close a narrow range: Min 0.0001 and Max 0.0004 both come back as 0.
        a.Min = GetProfileFloat(section, ChannelKey("AnalogMin", i + 1, instance).text, iniFile, a.Min);
        a.Max = GetProfileFloat(section, ChannelKey("AnalogMax", i + 1, instance).text, iniFile, a.Max);
    }
    for (int j = 0; j < ZELVO_MAX_DIGITAL; ++j) {
        DigitalChannelRec& d = cfg->Digital[j];
        d.Color = static_cast<uint32_t>(GetProfileLong(section, ChannelKey("ColorDigital", j + 1, instance).text,
                                                       iniFile, static_cast<int32_t>(d.Color)));
        ReadName(section, ChannelKey("NameDigital", j + 1, instance).text, iniFile, d.Name);
        d.Visible = GetProfileLong(section, ChannelKey("VisibleDigital", j + 1, instance).text, iniFile,
                                   d.Visible) != 0;
    }
    return 0;
}

}  // extern "C"
