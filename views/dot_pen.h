// CDotPen: draws dashed and dotted lines point by point. The pattern is a text of
// segment lengths in hundredths of a millimetre ("15,15"), drawn and skipped in
// turn, converted to the pixels of the device drawn on, so a pattern keeps its
// physical size on screen and on paper.
#pragma once
#include <windows.h>

#include "classlib/gdi/dc.h"
#include "classlib/geometry.h"
#include "classlib/object.h"

class CDotPen : public CObject {
public:
    CDotPen();
    ~CDotPen() override = default;

    // One of the ten standard patterns (0 to 9); FALSE and no change for any other n.
    BOOL SetStyle(int n);
    // Any pattern text, cut to 255 characters.
    void SetPattern(const char* pattern);
    const char* GetPattern() const { return m_szPattern; }

    // Binds the pen to dc, starts the pattern again with its first drawn segment
    // and makes (x, y) current; answers the point current before.
    CPoint Begin(CDC* dc, int x, int y);
    // The patterned line from the current point to (x, y), end point excluded;
    // the pattern goes on where the previous line stopped.
    void LineTo(CDC* dc, int x, int y);

    static void CALLBACK LineDDAProc(int x, int y, LPARAM data);

    COLORREF m_color = RGB(0, 0, 0);

private:
    static constexpr int kMaxSegments = 257;  // 128 numbers fit in 255 characters, plus the end marker
    struct DashState {
        CDC* pDC;
        COLORREF color;
        int segment;
        int remaining;
        UINT lengths[kMaxSegments];  // device pixels; 0 after the last segment
        UINT on[kMaxSegments];       // 1 for drawn segments (0, 2, 4, ...)
    };

    void BuildSegments(CDC* dc);

    char m_szPattern[256];
    CPoint m_pt;
    LINEDDAPROC m_pfnLine;
    DashState m_state{};
};
