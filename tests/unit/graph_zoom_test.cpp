// Zooming both axes to a rectangle dragged over the plots.
#include <gtest/gtest.h>

#include "views/graph/graph_zoom.h"

namespace {

// An analog plot whose inside is 500 x 401 pixels (frame 502 x 403), with
// digital lanes below it sharing its columns.
const RECT kAnalog{60, 30, 562, 433};
const RECT kDigital{60, 460, 562, 520};
const RECT kNone{0, 0, 0, 0};
const int32_t kW = 500, kH = 401;

GraphExtents Whole() {
    return GraphExtents{7200, 1000, 0, 8000, 8000, 0};
}

// Client x of inside column a, client y of inside row c.
int32_t X(int32_t a) { return kAnalog.left + 1 + a; }
int32_t Y(int32_t c) { return kAnalog.top + 1 + c; }

void Zoom(GraphExtents& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RECT& analog = kAnalog,
          const RECT& digital = kDigital) {
    ZoomExtentsToRect(e, analog, digital, kW, kH, x1, y1, x2, y2);
}

TEST(GraphZoom, NarrowRangeOfSamplesKeepsAtLeastOneFiftiethOfTheRing) {
    // 10 columns of 500 at 1000 visible samples would be 21 samples; 7200 / 50 stay visible.
    GraphExtents e = Whole();
    Zoom(e, X(100), Y(0), X(109), Y(kH - 1));
    EXPECT_EQ(e.visibleX, 144);
    EXPECT_EQ(e.scrollX, 1000 - 144 - 200);

    e = Whole();
    e.scrollX = 6500;
    Zoom(e, X(109), Y(kH - 1), X(100), Y(0));  // corners in either order
    EXPECT_EQ(e.visibleX, 144);
    EXPECT_EQ(e.scrollX, 7200 - 144);  // 6500 + 656, held at the oldest part
}

TEST(GraphZoom, TimeRangeFollowsTheColumnsDragged) {
    // Columns 250 .. 374 of 500: a quarter of the window plus one sample, the
    // right end 125 columns (250 samples) back from the window's right edge.
    GraphExtents e = Whole();
    e.scrollX = 40;
    Zoom(e, X(250), Y(10), X(374), Y(20));
    EXPECT_EQ(e.visibleX, 251);
    EXPECT_EQ(e.scrollX, (1000 - 251) + 40 - 500);
}

TEST(GraphZoom, ValueRangeFollowsTheRowsDragged) {
    // Rows 100 .. 199 of 401: a quarter of the 400 row steps; 201 rows below it.
    GraphExtents e = Whole();
    Zoom(e, X(10), Y(100), X(20), Y(199));
    EXPECT_EQ(e.visibleY, 2000);
    EXPECT_EQ(e.scrollY, 201 * 8000 / 400);
    // Zoomed again inside the zoomed range: offsets add up.
    Zoom(e, X(10), Y(0), X(20), Y(199));
    EXPECT_EQ(e.visibleY, 1000);
    EXPECT_EQ(e.scrollY, 4020 + 201 * 2000 / 400);
}

TEST(GraphZoom, ValueRangeKeepsAtLeastSixteenUnits) {
    GraphExtents e = Whole();
    Zoom(e, X(10), Y(200), X(20), Y(202));
    EXPECT_EQ(e.visibleY, 60);
    Zoom(e, X(10), Y(200), X(20), Y(202));
    EXPECT_EQ(e.visibleY, 16);
}

TEST(GraphZoom, DragOfOnePixelZoomsNothing) {
    const int32_t drags[][4] = {
        {X(100), Y(100), X(101), Y(200)},  // 1 wide
        {X(100), Y(100), X(300), Y(101)},  // 1 high
        {X(100), Y(100), X(100), Y(100)},  // a click
        {X(101), Y(200), X(100), Y(100)},  // 1 wide, dragged backwards
    };
    for (const auto& d : drags) {
        GraphExtents e = Whole();
        e.scrollX = 77;
        Zoom(e, d[0], d[1], d[2], d[3]);
        EXPECT_EQ(e.visibleX, 1000);
        EXPECT_EQ(e.scrollX, 77);
        EXPECT_EQ(e.visibleY, 8000);
    }
}

TEST(GraphZoom, RectangleAroundTheWholePlotShowsBothAxesWhole) {
    GraphExtents e{7200, 144, 3000, 8000, 16, 5000};
    Zoom(e, kAnalog.left - 5, kAnalog.top - 5, kAnalog.right + 5, kAnalog.bottom + 5);
    EXPECT_EQ(e.visibleX, 7200);
    EXPECT_EQ(e.scrollX, 0);
    EXPECT_EQ(e.visibleY, 8000);
    EXPECT_EQ(e.scrollY, 0);
}

TEST(GraphZoom, EndsOutsideThePlotAreCutAtItsEdges) {
    // From left of the plot to column 99: columns 0 .. 99.
    GraphExtents e = Whole();
    Zoom(e, kAnalog.left - 20, Y(10), X(99), Y(50));
    EXPECT_EQ(e.visibleX, 201);
    EXPECT_EQ(e.scrollX, 1000 - 201);
    // From row 300 to below the plot: rows 300 .. 400, nothing below.
    e = Whole();
    Zoom(e, X(10), Y(300), X(20), kAnalog.bottom + 30);
    EXPECT_EQ(e.visibleY, 2020);
    EXPECT_EQ(e.scrollY, 0);
}

TEST(GraphZoom, RectangleBesideThePlotChangesNothing) {
    GraphExtents e{7200, 500, 100, 8000, 4000, 200};
    Zoom(e, kAnalog.right + 2, kAnalog.top + 10, kAnalog.right + 40, kAnalog.top + 100);
    EXPECT_EQ(e.visibleX, 500);
    EXPECT_EQ(e.scrollX, 100);
}

TEST(GraphZoom, LanesAloneZoomOnlyTheTimeAxis) {
    // Without an analog plot the lanes give the columns; no row lies in an analog plot.
    GraphExtents e = Whole();
    Zoom(e, X(250), kDigital.top + 5, X(374), kDigital.top + 20, kNone, kDigital);
    EXPECT_EQ(e.visibleX, 251);
    EXPECT_EQ(e.visibleY, 8000);
    EXPECT_EQ(e.scrollY, 0);
}

TEST(GraphZoom, PlotWithoutInsideLeavesItsAxis) {
    GraphExtents e = Whole();
    ZoomExtentsToRect(e, kAnalog, kDigital, 0, 1, X(10), Y(10), X(100), Y(100));
    EXPECT_EQ(e.visibleX, 1000);
    EXPECT_EQ(e.visibleY, 8000);
}

}  // namespace
