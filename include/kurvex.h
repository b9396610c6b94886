/* Kurvex.dll: the host interface of the trend recorder.
 *
 * One recording per loaded library. Call KurvexCreate first, then
 * KurvexCycle once per host cycle with the current values, on the thread
 * that owns the trend window. All functions are __stdcall with plain export
 * names. Colours given to the library are 0x00RRGGBB; colours read back
 * are COLORREF (0x00BBGGRR). Channel indexes are 0-based. */
#ifndef KURVEX_KURVEX_H
#define KURVEX_KURVEX_H

#include <stdint.h>
#include <windows.h>

#include "kurvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Lifecycle, sampling and configuration */
int32_t KX_API KurvexCreate(int32_t hostCycleMs, int32_t analogCount, int32_t digitalCount);
int32_t KX_API KurvexChangeCycle(uint32_t cycleMs);
int32_t KX_API KurvexCycle(const float* analog, const short* digital);
int32_t KX_API KurvexConfig(int32_t scaleLeft, int32_t scaleRight, BOOL absTime);
int32_t KX_API KurvexConfigAnalog(int32_t channel, BOOL visible, const char* name, uint32_t colorRgb, float min,
                                  float max);
int32_t KX_API KurvexConfigDigital(int32_t channel, BOOL visible, const char* name, uint32_t colorRgb);
int32_t KX_API KurvexHardReset(void);
int32_t KX_API KurvexReset(void);

/* Trend window */
int32_t KX_API KurvexCreateWindow(HWND parent);
int32_t KX_API KurvexMoveWindow(int32_t x, int32_t y, int32_t cx, int32_t cy);

/* View commands */
int32_t KX_API KurvexToggleCursor(void);
int32_t KX_API KurvexGetCursor(void);
int32_t KX_API KurvexTogglePause(void);
int32_t KX_API KurvexGetPause(void);
int32_t KX_API KurvexCopy(void);
int32_t KX_API KurvexNozoom(void);
int32_t KX_API KurvexGetZoom(void);
int32_t KX_API KurvexRefresh(void);

/* Settings of the recording */
int32_t KX_API KurvexGetInstance(void);
int32_t KX_API KurvexGetScaleLeft(void);
int32_t KX_API KurvexGetScaleRight(void);
const char* KX_API KurvexGetName(void);
int32_t KX_API KurvexGetChannelsAnalog(void);
int32_t KX_API KurvexGetChannelsDigital(void);
int32_t KX_API KurvexGetCycleTime(void); /* the ring length in samples */
int32_t KX_API KurvexGetAbsTime(void);
int32_t KX_API KurvexGetSamples(void);
int32_t KX_API KurvexGetCycle(void); /* the recording cycle in ms */

/* Channel attributes */
uint32_t KX_API KurvexGetAnalogColor(int32_t channel);
uint32_t KX_API KurvexGetDigitalColor(int32_t channel);
float KX_API KurvexGetAnalogMin(int32_t channel);
float KX_API KurvexGetAnalogMax(int32_t channel);
int32_t KX_API KurvexGetAnalogVisible(int32_t channel);
int32_t KX_API KurvexGetDigitalVisible(int32_t channel);
const char* KX_API KurvexGetAnalogName(int32_t channel);
const char* KX_API KurvexGetDigitalName(int32_t channel);

/* Trend files */
/* Write the recording as a trend file, created or truncated: KurvexExport
 * with the first line "%Tarvik Trend%", KurvexExportTrendByType with the
 * host's (null counts as empty; "%QV72 Logger%\n" makes a file that
 * KurvexImport takes back). Result: 0 written, the file error cause when the
 * file cannot be opened or written (1 generic, 3 bad path or a null path,
 * 5 access denied, 13 disk full, ...), or -1 when there is no recording
 * (before KurvexCreate): the file is then neither created nor changed. */
int32_t KX_API KurvexExport(const char* path);
int32_t KX_API KurvexExportTrendByType(const char* path, const char* firstLine);
/* Reads a trend file or a controller log into the recording: 0 loaded, -1
 * the file was not taken (the recording stays as it was; also while another
 * import runs), -2 loaded but the checksum of its binary rows does not
 * match, or the file error cause (2 not found, ...) when it cannot be
 * opened or read. A loaded file is shown frozen and takes no samples from
 * KurvexCycle until KurvexReset, KurvexHardReset or KurvexCreate. */
int32_t KX_API KurvexImport(const char* path);

/* Current values */
int32_t KX_API KurvexGetDigital(short* out);
int32_t KX_API KurvexGetAnalog(const float* in);

#ifdef __cplusplus
}
#endif

#endif
