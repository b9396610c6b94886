#include "views/dot_pen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

const char* const kStyles[] = {"10000",
                               "15,15",
                               "40,40",
                               "250,40, 40,40, 40,40, 40,40",
                               "250,40, 250,40, 40,40, 40,40",
                               "250,40, 250,40, 250,40, 40,40, 40,40, 40,40",
                               "250,40, 40,40",
                               "250,40, 250,40, 40,40",
                               "100,100",
                               "250,250"};

}  // namespace

CDotPen::CDotPen() : m_pfnLine(&CDotPen::LineDDAProc) { SetPattern("15,15"); }

BOOL CDotPen::SetStyle(int n) {
    if (n < 0 || n >= static_cast<int>(sizeof(kStyles) / sizeof(kStyles[0]))) return FALSE;
    SetPattern(kStyles[n]);
    return TRUE;
}

void CDotPen::SetPattern(const char* pattern) {
    std::strncpy(m_szPattern, pattern ? pattern : "", sizeof(m_szPattern) - 1);
    m_szPattern[sizeof(m_szPattern) - 1] = '\0';
}

CPoint CDotPen::Begin(CDC* dc, int x, int y) {
    const CPoint previous = m_pt;
    m_pt = CPoint(x, y);
    m_state.pDC = dc;
    m_state.color = m_color;
    BuildSegments(dc);
    return previous;
}

void CDotPen::BuildSegments(CDC* dc) {
    std::fill(std::begin(m_state.lengths), std::end(m_state.lengths), 0u);
    std::fill(std::begin(m_state.on), std::end(m_state.on), 0u);
    int i = 0;
    const char* p = m_szPattern;
    while (i < kMaxSegments - 1) {
        const long n = std::atol(p);
        if (n == 0) break;
        SIZE size{n, 1};
        if (dc) dc->HIMETRICtoDP(&size);
        // 0 marks the end of the table: a length too short for one pixel still
        // takes one, or the pattern would end there and turn solid.
        m_state.lengths[i] = static_cast<UINT>(std::max<LONG>(size.cx, 1));
        m_state.on[i] = (i % 2 == 0) ? 1u : 0u;
        ++i;
        p = std::strchr(p, ',');
        if (!p) break;
        ++p;
    }
    m_state.lengths[i] = 0;
    m_state.segment = 0;
    m_state.remaining = static_cast<int>(m_state.lengths[0]);
}

void CDotPen::LineTo(CDC* dc, int x, int y) {
    POINT ends[2] = {m_pt, {x, y}};
    m_pt = CPoint(x, y);
    if (!dc) return;
    // The walk runs in the attribute DC's device pixels, the ones the pattern
    // was measured in. Only that DC is switched to MM_TEXT (and back with its
    // extents): an output DC of its own (a print preview) keeps the mapping
    // that places those pixels on its device.
    dc->LPtoDP(ends, 2);
    const int saved = ::SaveDC(dc->m_hAttribDC);
    ::SetMapMode(dc->m_hAttribDC, MM_TEXT);
    ::LineDDA(ends[0].x, ends[0].y, ends[1].x, ends[1].y, m_pfnLine, reinterpret_cast<LPARAM>(&m_state));
    ::RestoreDC(dc->m_hAttribDC, saved);
}

void CALLBACK CDotPen::LineDDAProc(int x, int y, LPARAM data) {
    auto* state = reinterpret_cast<DashState*>(data);
    if (!state || !state->pDC) return;
    if (state->on[state->segment] == 1) ::SetPixel(state->pDC->m_hDC, x, y, state->color);
    if (state->remaining > 0) {
        --state->remaining;
        return;
    }
    ++state->segment;
    if (state->lengths[state->segment] == 0) state->segment = 0;
    state->remaining = static_cast<int>(state->lengths[state->segment]);
}
