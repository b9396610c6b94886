// The drawing of the trend graph into any device context: the off-screen
// surface of the screen, or a printer. Holds the drawing state of the graph
// view (layout, GDI objects, extents, the walk over the samples); the view
// adds the window around it.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <vector>

#include "classlib/cstring.h"
#include "classlib/gdi/dc.h"
#include "views/bitmap_dc.h"
#include "views/dot_pen.h"
#include "views/graph/sample_walk.h"
#include "zelvo.h"

class CTrendMemory;

class CTrendGraph {
public:
    CTrendGraph();
    virtual ~CTrendGraph();
    CTrendGraph(const CTrendGraph&) = delete;
    CTrendGraph& operator=(const CTrendGraph&) = delete;

    // The store whose trend block is drawn.
    CTrendMemory* m_pMemory = nullptr;

    // Builds the fonts, pens, brush and extents again from the block, with no
    // scroll and the block's visible part of the ring.
    void RebuildGdi(TrendBlock* block);
    // Pens of the channels in their records' colours; a pen is made again
    // only when its colour changed.
    void MakeChannelPens(TrendBlock* block);
    // Gives the surface a bitmap of cx x cy (a new one only when the size
    // changed, filled with the window colour).
    void MakeSurface(int cx, int cy, CDC* ref);
    // Renders the whole picture into the surface.
    void RenderSurface(TrendBlock* block);

    // Lays the graph out, measuring with `measure`; printDC (printing) lays out
    // the page and prints its frame and header, null lays out the surface.
    void CalcLayoutOn(CDC& measure, CDC* printDC, TrendBlock* block);
    int32_t ValueToY(TrendBlock* block, int32_t channel, int32_t back);
    int32_t DigitalToY(CDC* dc, TrendBlock* block, int32_t channel, int32_t lane, int32_t back);
    float ChooseValueStep(int32_t height, float range);
    void DrawValueScales(CDC* dc, TrendBlock* block);
    int32_t TimeToX(TrendBlock* block, int32_t back);
    void DrawTimeAxis(CDC* dc, TrendBlock* block, int32_t xFrom, int32_t xTo);
    void DrawAll(CDC* dc, TrendBlock* block);
    void CalcVisibleRange(TrendBlock* block);
    void DrawAnalogCurve(CDC* dc, TrendBlock* block, int32_t channel);
    void DrawDigitalLane(CDC* dc, TrendBlock* block, int32_t channel, int32_t lane);
    void ScrollPlot(CDC* dc, TrendBlock* block);
    void AppendSamples(CDC* dc, TrendBlock* block);

    // Drawing state.
    CBitmapDC m_bitmapDC;
    CBrush m_brBack;
    CFont m_font;
    CPen m_penAxis;
    CPen m_penText;
    CPen m_penDot;
    CPen m_penAnalog[ZELVO_MAX_ANALOG];
    CPen m_penDigital[ZELVO_MAX_DIGITAL];
    CPen m_penBlack;
    CDotPen m_dotPen;
    RECT m_rcAnalog = {};
    RECT m_rcDigital = {};
    RECT m_rcTime = {};
    RECT m_rcScaleNameLeft = {};
    RECT m_rcScaleNameRight = {};
    int32_t m_nLaneHeight = 0;
    int32_t m_nLaneInset = 0;
    CRgn m_rgnAnalog;
    CRgn m_rgnDigital;
    int32_t m_nPrintOffsetX = 0;
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    int32_t m_nPlotWidth = 0;
    int32_t m_nPlotHeight = 0;
    int32_t m_cxClient = 0;
    int32_t m_cyClient = 0;
    BOOL m_bTooSmall = FALSE;
    uint32_t m_nStepRemainder = 0;
    int32_t m_nLastGridX = 0;
    int32_t m_nTimeStep = 0;
    SIZE m_sizeTimeLabel = {};
    int32_t m_anValueGridY[100] = {};
    int32_t m_anLaneGridY[22] = {};
    int32_t m_xFrom = 0;
    int32_t m_xTo = 0;
    uint32_t m_nStripWidth = 0;
    int32_t m_nVisibleCount = 0;
    BOOL m_bScaleLeft = FALSE;
    BOOL m_bScaleRight = FALSE;
    BOOL m_bAbsTime = FALSE;
    BOOL m_bMonochrome = FALSE;
    int32_t m_nTextBlockWidth = 0;
    // Extents: samples across, and 8000 units of the value range up.
    int32_t m_nVisibleX = 0;
    int32_t m_nVisibleY = 0;
    int32_t m_nTotalX = 0;
    int32_t m_nTotalY = 0;

    // Curves and lanes on a colour device are drawn from the few samples of
    // each pixel column that give its pixels; off, every sample is drawn (the
    // reference that the decimated drawing is checked against).
    BOOL m_bDecimate = TRUE;
    // The spans of a curve's columns on the surface are written straight into
    // its pixels where it has its own; off, GDI draws them.
    BOOL m_bDirectSpans = TRUE;

protected:
    // The title printed in the page header.
    virtual CString PrintTitle() const { return CString(); }

private:
    struct CurveStart;
    class SlotWalk;
    CurveStart StartCurve(TrendBlock* block);
    // x of the next newer sample k of a curve; fraction is where its recorded time lies.
    int32_t NextX(CurveStart& c, int32_t k, int32_t fraction);
    int32_t NextX(TrendBlock* block, CurveStart& c, int32_t k);
    // The x of the samples after the first that a curve walks, shared by the
    // curves and lanes of one full drawing; m_columnRuns holds them by column.
    const std::vector<int32_t>& SampleXs(TrendBlock* block, CurveStart& c);
    uint32_t DrawnSamples(const TrendBlock* block) const;
    void PrintPageFrame(CDC& dc, TrendBlock* block, int32_t* w, int32_t* h, POINT* origin);
    void DrawScaleNames(CDC& dc, TrendBlock* block);
    void DrawGridLine(CDC& dc, int x1, int y1, int x2, int y2);
    void DrawLanes(CDC& dc, TrendBlock* block);
    bool LanesGoRight(TrendBlock* block);
    void DrawTimeLabel(CDC& dc, TrendBlock* block, int64_t g, int32_t x);

    std::vector<int32_t> m_sampleXs;
    std::vector<ColumnRun> m_columnRuns;  // the same samples, by the pixel columns they share
    std::vector<RECT> m_laneRects;  // a lane's filled columns, kept between drawings
    BOOL m_bFillLanes = FALSE;      // lanes drawn with filled columns in this drawing
    const SurfacePixels* m_pCurvePixels = nullptr;  // where curves write their spans in this drawing
    const SurfacePixels* m_pLanePixels = nullptr;   // where lanes write their pixels in this drawing
    const SteepSplits* m_pSteepSplits = nullptr;    // how GDI splits the steep lines curves write there
    uint32_t m_nSampleXsRemainder = 0;
    BOOL m_bSampleXsReady = FALSE;
    COLORREF m_crAnalogPen[ZELVO_MAX_ANALOG] = {};
    COLORREF m_crDigitalPen[ZELVO_MAX_DIGITAL] = {};
};
