// Window messages and command ids of the trend windows. The block messages
// (WM_TREND_DATACHANGED, WM_TREND_RESET, WM_TREND_LANGUAGE) come with the
// trend block interface.
#pragma once
#include <windows.h>

#include "zelvo.h"

constexpr UINT WM_TREND_GETBITMAP = WM_USER + 104;  // to the table: its CBitmapDC*, or 0
constexpr UINT WM_TREND_PRINTTEXT = WM_USER + 105;  // to the table, lParam a printer CDC*: its block's width
constexpr UINT WM_TREND_REFRESH = 2325;             // to the graph: render and copy

constexpr UINT ID_TREND_CURSOR = 33007;
constexpr UINT ID_TREND_NOZOOM = 33008;
constexpr UINT ID_TREND_PAUSE = 33012;
