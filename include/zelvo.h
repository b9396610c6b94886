/* Kurvex.dll: trend blocks by handle (the Zelvo interface).
 *
 * A trend block holds one trend's display settings, channel records and
 * sample ring in one memory block. All functions are __stdcall with plain
 * export names; all records are packed little-endian formats. */
#ifndef KURVEX_ZELVO_H
#define KURVEX_ZELVO_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "kurvex_api.h"

#ifdef __cplusplus
/* C++ and C11 spell the compile-time check differently; the macro lets the layout checks below run
   in both languages. */
#define KX_STATIC_ASSERT(c, m) static_assert(c, m)
extern "C" {
#else
#define KX_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif


/* Little-endian storage puts the low byte first: 35 58 37 59, which are the characters in the
   order of the Magic field. */
#define ZELVO_MAGIC 0x59375835u /* "5X7Y" */
#define ZELVO_MAX_BLOCKS 61
/* The record arrays below spell their lengths as plain 12 and 22. Changing this limit or the next
   one without them would let the index tests in the Kurvex queries run past the arrays or stop
   short of them. */
#define ZELVO_MAX_ANALOG 12
#define ZELVO_MAX_DIGITAL 22
/* Must equal sizeof(TrendBlock), which is checked below against the same literal and not against
   this name. */
#define ZELVO_HEADER_SIZE 3312
/* The largest value the 16-bit Capacity field can hold; ZelvoCreate takes a 32-bit capacity, so
   larger requests can be expressed but not stored. */
#define ZELVO_MAX_CAPACITY 65535u
/* This is 2 to the power 32, which a float holds exactly, so a stored gap can be found with a
   plain equality test. */
#define ZELVO_ANALOG_GAP 4294967296.0f /* an invalid analog sample */
/* The largest value of a byte, the type in which ZelvoCycle takes digital samples. */
#define ZELVO_DIGITAL_GAP 255          /* an invalid digital sample */

/* Numbers from WM_USER up have meaning only to the window class that defines them, so these must
   go to windows that know them. */
#define WM_TREND_DATACHANGED (WM_USER + 101)
#define WM_TREND_RESET (WM_USER + 102)
#define WM_TREND_LANGUAGE (WM_USER + 103)

/* What a block's samples come from: its DataSource field and the store's
 * data source kind. Kinds 1, 2 and 4 carry a recorded time per sample; kinds
 * 0 and 3 lie one cycle apart. */
typedef enum ZelvoDataSource {
    /* The numbers are written out because they are stored in the 16-bit DataSource fields;
       renumbering would change the meaning of existing records. */
    ZELVO_SOURCE_LIVE = 0,           /* live recording */
    ZELVO_SOURCE_TREND_FILE = 1,     /* the library's own trend file */
    ZELVO_SOURCE_DATED_LOG = 2,      /* controller log of dated rows */
    ZELVO_SOURCE_NUMERIC_LOG = 3,    /* controller log of numeric lines */
    ZELVO_SOURCE_HEADER_ROW_LOG = 4  /* controller log with a header row */
} ZelvoDataSource;

#pragma pack(push, 1)

/* The fields add up to 17 + 33 + 2 + 4 + 4 + 4 = 64 bytes. KurvexGetAnalogName hands Name out as a
   C string, so its terminating zero has to fit as well, which leaves 16 characters. */
typedef struct AnalogChannelRec {
    char Name[17];
    char Text[33];
    uint16_t Visible;
    uint32_t Color; /* COLORREF */
    float Min;
    float Max;
} AnalogChannelRec;

/* Laid out like the analog record up to and including Color, but without limits: 56 bytes instead
   of 64. The two cannot share an array stride. */
typedef struct DigitalChannelRec {
    char Name[17];
    char Text[33];
    uint16_t Visible;
    uint32_t Color; /* COLORREF */
} DigitalChannelRec;

/* A fixed 3312-byte header whose field order and widths are the format itself. Inserting or
   widening a field moves everything behind it and trips the offset checks below. Packing leaves
   some fields unaligned, so access them through the struct and not through a plain pointer to the
   field. */
typedef struct TrendBlock {
    char Magic[4];
    uint32_t TotalSize;
    uint32_t Heap;
    char Name[256];
    uint32_t OwnerModule;
    uint32_t WriteIndex;
    uint32_t SampleCount;
    uint32_t UndrawnCount;
    uint16_t Tag;
    /* Lies at 286 because the 2-byte Tag ends there. Without packing it would move to 288 and
       shift the fields behind it. */
    float TimeSpan;
    uint32_t ElapsedSec;
    uint32_t ElapsedMs;
    uint32_t StartTime;
    uint32_t ViewerWnd;
    uint16_t ShownAnalog;
    uint16_t ShownDigital;
    uint32_t OneShotCount;
    uint16_t BufferFull;
    uint32_t CycleMs;
    /* 16 bits wide, which is where ZELVO_MAX_CAPACITY comes from. */
    uint16_t Capacity;
    uint16_t RingMode;
    uint16_t AnalogCount;
    uint16_t DigitalCount;
    uint32_t BackColor;
    uint32_t AxisColor;
    uint32_t TextColor;
    int16_t MarginLeft;
    int16_t MarginTop;
    int16_t Spacing;
    int16_t MarginBottom;
    uint16_t AbsTime;
    uint16_t bChangeTime;
    /* Room for 260 characters and a terminating zero. */
    char Title[261];
    /* Fills the odd byte after Title: 352 + 261 = 613, so Language starts at the even offset 614. */
    uint8_t Reserved;
    uint16_t Language;
    char Text1[261];
    char Text2[261];
    uint16_t ViewOption;
    /* Signed, unlike most of the 16-bit fields around it, so negative values survive the widening
       in KurvexGetScaleLeft. */
    int16_t ScaleLeft;
    int16_t ScaleRight;
    uint16_t ConfigChanged;
    /* Seven 2-byte flags take 14 bytes, from 1146 up to ViewerCx at 1160. */
    uint16_t ViewFlags[7];
    uint32_t ViewerCx;
    uint32_t ViewerCy;
    uint16_t VisiblePercent;
    uint16_t DataSource; /* ZelvoDataSource */
    /* Twelve records of 64 bytes take 768, so Digital follows at 1172 + 768 = 1940. All twelve
       exist whatever AnalogCount says. */
    AnalogChannelRec Analog[12];
    /* 22 records of 56 bytes take 1232 and end at 3172, where the address tables begin. */
    DigitalChannelRec Digital[22];
    /* Addresses are kept as 32-bit numbers, so the layout fits a 32-bit process only. They are
       absolute: a bytewise copy of the block still refers to the arrays of its source until they
       are set anew. */
    uint32_t AnalogData[12];  /* addresses of the analog sample arrays */
    uint32_t DigitalData[22]; /* addresses of the digital sample arrays */
    /* The last four header bytes, 3308 to 3311, which bring the total to ZELVO_HEADER_SIZE. */
    uint32_t TimeData;        /* address of the time array */
} TrendBlock;

/* Holds the part of a block that configures channels: 12 bytes of fields, then 768 and 1232 bytes
   of records, 2012 in all. The two record arrays adjoin in the same order as in TrendBlock, but
   the scale and time fields lie apart there and have to be moved one by one. */
typedef struct TrendChannelConfig {
    uint32_t Size; /* must be 2012 */
    int16_t ScaleLeft;
    int16_t ScaleRight;
    uint16_t AbsTime;
    uint16_t bChangeTime;
    AnalogChannelRec Analog[12];
    DigitalChannelRec Digital[22];
} TrendChannelConfig;

/* The display part of a block. TrendBlock has the scales and ConfigChanged between ViewOption and
   ViewFlags, which are neighbours here, so one memory copy cannot span both; from ViewFlags to
   DataSource the 26 bytes match. */
typedef struct TrendDisplaySettings {
    uint32_t Size; /* 554 */
    char Text1[261];
    char Text2[261];
    uint16_t ViewOption;
    uint16_t ViewFlags[7];
    uint32_t ViewerCx;
    uint32_t ViewerCy;
    uint16_t VisiblePercent;
    uint16_t DataSource; /* ZelvoDataSource */
} TrendDisplaySettings;

#pragma pack(pop)

/* These checks pin the binary layout at compile time. A failure means that the format has changed
   for whoever exchanges these records, so the struct has to be put right and not the number. */
KX_STATIC_ASSERT(sizeof(AnalogChannelRec) == 64, "AnalogChannelRec size");
KX_STATIC_ASSERT(offsetof(AnalogChannelRec, Text) == 17, "AnalogChannelRec.Text");
KX_STATIC_ASSERT(offsetof(AnalogChannelRec, Visible) == 50, "AnalogChannelRec.Visible");
KX_STATIC_ASSERT(offsetof(AnalogChannelRec, Color) == 52, "AnalogChannelRec.Color");
KX_STATIC_ASSERT(offsetof(AnalogChannelRec, Min) == 56, "AnalogChannelRec.Min");
KX_STATIC_ASSERT(offsetof(AnalogChannelRec, Max) == 60, "AnalogChannelRec.Max");

KX_STATIC_ASSERT(sizeof(DigitalChannelRec) == 56, "DigitalChannelRec size");
KX_STATIC_ASSERT(offsetof(DigitalChannelRec, Text) == 17, "DigitalChannelRec.Text");
KX_STATIC_ASSERT(offsetof(DigitalChannelRec, Visible) == 50, "DigitalChannelRec.Visible");
KX_STATIC_ASSERT(offsetof(DigitalChannelRec, Color) == 52, "DigitalChannelRec.Color");

/* Checks the sum of all fields, and the lines after it each offset, so that two errors cancelling
   out in the total are still found. */
KX_STATIC_ASSERT(sizeof(TrendBlock) == 3312, "TrendBlock header size");
KX_STATIC_ASSERT(offsetof(TrendBlock, TotalSize) == 4, "TotalSize");
KX_STATIC_ASSERT(offsetof(TrendBlock, Heap) == 8, "Heap");
KX_STATIC_ASSERT(offsetof(TrendBlock, Name) == 12, "Name");
KX_STATIC_ASSERT(offsetof(TrendBlock, OwnerModule) == 268, "OwnerModule");
KX_STATIC_ASSERT(offsetof(TrendBlock, WriteIndex) == 272, "WriteIndex");
KX_STATIC_ASSERT(offsetof(TrendBlock, SampleCount) == 276, "SampleCount");
KX_STATIC_ASSERT(offsetof(TrendBlock, UndrawnCount) == 280, "UndrawnCount");
KX_STATIC_ASSERT(offsetof(TrendBlock, Tag) == 284, "Tag");
KX_STATIC_ASSERT(offsetof(TrendBlock, TimeSpan) == 286, "TimeSpan");
KX_STATIC_ASSERT(offsetof(TrendBlock, ElapsedSec) == 290, "ElapsedSec");
KX_STATIC_ASSERT(offsetof(TrendBlock, ElapsedMs) == 294, "ElapsedMs");
KX_STATIC_ASSERT(offsetof(TrendBlock, StartTime) == 298, "StartTime");
KX_STATIC_ASSERT(offsetof(TrendBlock, ViewerWnd) == 302, "ViewerWnd");
KX_STATIC_ASSERT(offsetof(TrendBlock, ShownAnalog) == 306, "ShownAnalog");
KX_STATIC_ASSERT(offsetof(TrendBlock, ShownDigital) == 308, "ShownDigital");
KX_STATIC_ASSERT(offsetof(TrendBlock, OneShotCount) == 310, "OneShotCount");
KX_STATIC_ASSERT(offsetof(TrendBlock, BufferFull) == 314, "BufferFull");
KX_STATIC_ASSERT(offsetof(TrendBlock, CycleMs) == 316, "CycleMs");
KX_STATIC_ASSERT(offsetof(TrendBlock, Capacity) == 320, "Capacity");
KX_STATIC_ASSERT(offsetof(TrendBlock, RingMode) == 322, "RingMode");
KX_STATIC_ASSERT(offsetof(TrendBlock, AnalogCount) == 324, "AnalogCount");
KX_STATIC_ASSERT(offsetof(TrendBlock, DigitalCount) == 326, "DigitalCount");
KX_STATIC_ASSERT(offsetof(TrendBlock, BackColor) == 328, "BackColor");
KX_STATIC_ASSERT(offsetof(TrendBlock, AxisColor) == 332, "AxisColor");
KX_STATIC_ASSERT(offsetof(TrendBlock, TextColor) == 336, "TextColor");
KX_STATIC_ASSERT(offsetof(TrendBlock, MarginLeft) == 340, "MarginLeft");
KX_STATIC_ASSERT(offsetof(TrendBlock, MarginTop) == 342, "MarginTop");
KX_STATIC_ASSERT(offsetof(TrendBlock, Spacing) == 344, "Spacing");
KX_STATIC_ASSERT(offsetof(TrendBlock, MarginBottom) == 346, "MarginBottom");
KX_STATIC_ASSERT(offsetof(TrendBlock, AbsTime) == 348, "AbsTime");
KX_STATIC_ASSERT(offsetof(TrendBlock, bChangeTime) == 350, "bChangeTime");
KX_STATIC_ASSERT(offsetof(TrendBlock, Title) == 352, "Title");
KX_STATIC_ASSERT(offsetof(TrendBlock, Reserved) == 613, "Reserved");
KX_STATIC_ASSERT(offsetof(TrendBlock, Language) == 614, "Language");
KX_STATIC_ASSERT(offsetof(TrendBlock, Text1) == 616, "Text1");
KX_STATIC_ASSERT(offsetof(TrendBlock, Text2) == 877, "Text2");
KX_STATIC_ASSERT(offsetof(TrendBlock, ViewOption) == 1138, "ViewOption");
KX_STATIC_ASSERT(offsetof(TrendBlock, ScaleLeft) == 1140, "ScaleLeft");
KX_STATIC_ASSERT(offsetof(TrendBlock, ScaleRight) == 1142, "ScaleRight");
KX_STATIC_ASSERT(offsetof(TrendBlock, ConfigChanged) == 1144, "ConfigChanged");
KX_STATIC_ASSERT(offsetof(TrendBlock, ViewFlags) == 1146, "ViewFlags");
KX_STATIC_ASSERT(offsetof(TrendBlock, ViewerCx) == 1160, "ViewerCx");
KX_STATIC_ASSERT(offsetof(TrendBlock, ViewerCy) == 1164, "ViewerCy");
KX_STATIC_ASSERT(offsetof(TrendBlock, VisiblePercent) == 1168, "VisiblePercent");
KX_STATIC_ASSERT(offsetof(TrendBlock, DataSource) == 1170, "DataSource");
KX_STATIC_ASSERT(offsetof(TrendBlock, Analog) == 1172, "Analog");
KX_STATIC_ASSERT(offsetof(TrendBlock, Digital) == 1940, "Digital");
KX_STATIC_ASSERT(offsetof(TrendBlock, AnalogData) == 3172, "AnalogData");
KX_STATIC_ASSERT(offsetof(TrendBlock, DigitalData) == 3220, "DigitalData");
KX_STATIC_ASSERT(offsetof(TrendBlock, TimeData) == 3308, "TimeData");

/* 780 + 1232 = 2012, the value that the Size field must carry. */
KX_STATIC_ASSERT(sizeof(TrendChannelConfig) == 2012, "TrendChannelConfig size");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, ScaleLeft) == 4, "cfg.ScaleLeft");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, ScaleRight) == 6, "cfg.ScaleRight");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, AbsTime) == 8, "cfg.AbsTime");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, bChangeTime) == 10, "cfg.bChangeTime");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, Analog) == 12, "cfg.Analog");
KX_STATIC_ASSERT(offsetof(TrendChannelConfig, Digital) == 780, "cfg.Digital");

/* 4 + 261 + 261 + 2 + 14 + 4 + 4 + 2 + 2 = 554; the two odd text lengths cancel out, so ViewOption
   is back on an even offset, 526. */
KX_STATIC_ASSERT(sizeof(TrendDisplaySettings) == 554, "TrendDisplaySettings size");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, Text1) == 4, "disp.Text1");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, Text2) == 265, "disp.Text2");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, ViewOption) == 526, "disp.ViewOption");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, ViewFlags) == 528, "disp.ViewFlags");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, ViewerCx) == 542, "disp.ViewerCx");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, ViewerCy) == 546, "disp.ViewerCy");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, VisiblePercent) == 550, "disp.VisiblePercent");
KX_STATIC_ASSERT(offsetof(TrendDisplaySettings, DataSource) == 552, "disp.DataSource");

/* Block table */
uint32_t KX_API ZelvoAlloc(uint32_t reserved, uint32_t size);
uint32_t KX_API ZelvoCreate(HMODULE owner, uint16_t tag, uint32_t cycleMs, uint32_t capacity,
                            uint16_t ringMode, uint32_t analogCount, uint32_t digitalCount);
int32_t KX_API ZelvoSetDefault(uint32_t handle);
/* KxTestResetLibrary calls this on the last table entry until the block count is 0, so each call
   has to lower that count or the loop does not end. */
int32_t KX_API ZelvoDestroy(uint32_t handle);
/* Turns the handle into a pointer to the header; ZelvoUnlock takes the handle again and not this
   pointer, so the caller has to keep both. */
TrendBlock* KX_API ZelvoLock(uint32_t handle);
void KX_API ZelvoUnlock(uint32_t handle);
uint32_t KX_API ZelvoCopy(uint32_t handle);

/* Sampling */
int32_t KX_API ZelvoCycle(uint32_t handle, const float* analog, const uint8_t* digital, int32_t valid);
int32_t KX_API ZelvoReset(uint32_t handle);

/* Channel configuration */
int32_t KX_API ZelvoGetChannelConfig(uint32_t handle, TrendChannelConfig* cfg, TrendDisplaySettings* disp);
/* Both structures are read only here, while ZelvoGetChannelConfig takes them writable to fill
   them. */
int32_t KX_API ZelvoSetChannelConfig(uint32_t handle, const TrendChannelConfig* cfg,
                                     const TrendDisplaySettings* disp);
/* Takes no handle, so the answer is not tied to a block the caller names. */
int32_t KX_API ZelvoGetDefault(TrendChannelConfig* cfg, TrendDisplaySettings* disp);
int32_t KX_API ZelvoIsChannelConfigChanged(uint32_t handle, int32_t clear);
int32_t KX_API ZelvoSetTitle(uint32_t handle, const char* title);
int32_t KX_API ZelvoSetLanguage(uint32_t handle, uint32_t language);

/* Channel settings in INI files */
int32_t KX_API ZelvoWriteProfile(const TrendChannelConfig* cfg, uint32_t instance, const char* section,
                                 const char* iniFile);
int32_t KX_API ZelvoGetProfile(TrendChannelConfig* cfg, uint32_t instance, const char* section,
                               const char* iniFile);

/* Viewer program (Zelvo2D.exe) */
int32_t KX_API ZelvoChannelConfigDialog(uint32_t handle);
int32_t KX_API ZelvoShowFrame(uint32_t handle, int32_t nCmdShow);
int32_t KX_API ZelvoIsVisible(uint32_t handle);
int32_t KX_API ZelvoIsAvailable(int16_t feature);
int32_t KX_API ZelvoShowEmptyFrame(void);

#ifdef __cplusplus
}
#endif

#endif
