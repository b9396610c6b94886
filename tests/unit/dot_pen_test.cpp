// The patterned pen: segment lengths in hundredths of a millimetre turned into
// device pixels at the device's resolution, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_surface.h"
#include "views/dot_pen.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Which of n points a pattern of the given pixel lengths draws: a segment of
// L pixels covers L + 1 points, drawn and skipped in turn from a drawn one.
std::vector<bool> ExpectedPoints(const std::vector<int>& lengths, int n) {
    std::vector<bool> on;
    for (size_t seg = 0; static_cast<int>(on.size()) < n; seg = (seg + 1) % lengths.size())
        for (int k = 0; k <= lengths[seg] && static_cast<int>(on.size()) < n; ++k) on.push_back(seg % 2 == 0);
    return on;
}

std::vector<bool> RowPoints(const kxtest::MemorySurface& s, int y, int x0, int x1) {
    std::vector<bool> on;
    for (int x = x0; x < x1; ++x) on.push_back(s.Pixel(x, y) == kBlack);
    return on;
}

std::string Text(const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? '#' : '.';
    return s;
}

// A CDC that borrows a surface's DC as output and attribute DC.
struct Borrowed : CDC {
    Borrowed(HDC output, HDC attribute) {
        m_hDC = output;
        m_hAttribDC = attribute;
    }
    ~Borrowed() override { m_hDC = m_hAttribDC = nullptr; }
};

class DotPen : public ::testing::Test {
protected:
    DotPen() : surface_(120, 20, kWhite), dc_(surface_.dc(), surface_.dc()) {}
    int Pixels(int hundredthsMm) const {
        return std::max(1, ::MulDiv(hundredthsMm, ::GetDeviceCaps(surface_.dc(), LOGPIXELSX), 2540));
    }
    kxtest::MemorySurface surface_;
    Borrowed dc_;
    CDotPen pen_;
};

TEST_F(DotPen, DefaultPatternAtTheScreenResolution) {
    ASSERT_STREQ(pen_.GetPattern(), "15,15");
    pen_.Begin(&dc_, 0, 5);
    pen_.LineTo(&dc_, 100, 5);
    const int l = Pixels(15);
    if (::GetDeviceCaps(surface_.dc(), LOGPIXELSX) == 96) {
        EXPECT_EQ(l, 1);  // 2 points drawn, 2 skipped
    }
    EXPECT_EQ(Text(RowPoints(surface_, 5, 0, 101)), Text(ExpectedPoints({l, l}, 100) ) + ".");
    EXPECT_EQ(surface_.Count(0, 0, 120, 20, kBlack), surface_.Count(0, 5, 120, 6, kBlack));
}

TEST_F(DotPen, StylesAndTheirLengths) {
    struct Case {
        int style;
        std::vector<int> hundredths;
    } cases[] = {{0, {10000}},
                 {2, {40, 40}},
                 {3, {250, 40, 40, 40, 40, 40, 40, 40}},
                 {5, {250, 40, 250, 40, 250, 40, 40, 40, 40, 40, 40, 40}},
                 {8, {100, 100}}};
    int y = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(pen_.SetStyle(c.style));
        std::vector<int> lengths;
        for (int n : c.hundredths) lengths.push_back(Pixels(n));
        y += 2;
        pen_.Begin(&dc_, 0, y);
        pen_.LineTo(&dc_, 110, y);
        EXPECT_EQ(Text(RowPoints(surface_, y, 0, 110)), Text(ExpectedPoints(lengths, 110))) << c.style;
    }
}

TEST_F(DotPen, SetStyleOutsideTheTableKeepsThePattern) {
    ASSERT_TRUE(pen_.SetStyle(9));
    EXPECT_STREQ(pen_.GetPattern(), "250,250");
    EXPECT_FALSE(pen_.SetStyle(10));
    EXPECT_FALSE(pen_.SetStyle(-1));
    EXPECT_STREQ(pen_.GetPattern(), "250,250");
    ASSERT_TRUE(pen_.SetStyle(0));
    EXPECT_STREQ(pen_.GetPattern(), "10000");
}

TEST_F(DotPen, LineToGoesOnWhereThePreviousLineStopped) {
    // One polyline with corners inside segments draws the points of one line.
    pen_.SetStyle(3);
    pen_.Begin(&dc_, 0, 4);
    for (int x : {7, 13, 14, 50, 101}) pen_.LineTo(&dc_, x, 4);
    pen_.Begin(&dc_, 0, 8);
    pen_.LineTo(&dc_, 101, 8);
    EXPECT_EQ(Text(RowPoints(surface_, 4, 0, 102)), Text(RowPoints(surface_, 8, 0, 102)));
    EXPECT_GT(surface_.Count(0, 8, 102, 9, kBlack), 0);
}

TEST_F(DotPen, BeginStartsThePatternAgainAndAnswersThePreviousPoint) {
    EXPECT_EQ(pen_.Begin(&dc_, 0, 6), CPoint(0, 0));
    pen_.LineTo(&dc_, 3, 6);  // stops inside the pattern
    EXPECT_EQ(pen_.Begin(&dc_, 20, 6), CPoint(3, 6));
    pen_.LineTo(&dc_, 60, 6);
    const int l = Pixels(15);
    EXPECT_EQ(Text(RowPoints(surface_, 6, 20, 60)), Text(ExpectedPoints({l, l}, 40)));
    // A new pattern takes effect at the next Begin only.
    pen_.SetStyle(0);
    pen_.LineTo(&dc_, 100, 6);
    EXPECT_EQ(Text(RowPoints(surface_, 6, 20, 100)), Text(ExpectedPoints({l, l}, 80)));
}

TEST_F(DotPen, LengthsTooShortForAPixelStillTakeOne) {
    // 5 hundredths of a millimetre are less than half a pixel on a screen: the
    // pattern stays 1 on, 1 off instead of ending there and turning solid.
    pen_.SetPattern("5,5");
    ASSERT_LT(::MulDiv(5, ::GetDeviceCaps(surface_.dc(), LOGPIXELSX), 2540), 1);
    pen_.Begin(&dc_, 0, 3);
    pen_.LineTo(&dc_, 40, 3);
    EXPECT_EQ(Text(RowPoints(surface_, 3, 0, 40)), Text(ExpectedPoints({1, 1}, 40)));
}

TEST_F(DotPen, BlankAfterACommaAndSolidPattern) {
    pen_.SetPattern("40, 15");
    pen_.Begin(&dc_, 0, 2);
    pen_.LineTo(&dc_, 60, 2);
    EXPECT_EQ(Text(RowPoints(surface_, 2, 0, 60)), Text(ExpectedPoints({Pixels(40), Pixels(15)}, 60)));
    pen_.SetPattern("10000");
    pen_.Begin(&dc_, 0, 9);
    pen_.LineTo(&dc_, 0, 19);  // vertical, end point excluded
    EXPECT_EQ(surface_.Count(0, 9, 1, 19, kBlack), 10);
    EXPECT_EQ(surface_.Pixel(0, 19), kWhite);
}

// A printer-like DC of 600 dots per inch: the attribute DC is in a metric
// mapping mode whose world transform scales it to 600 device units per inch;
// pixels land on the output surface in device units.
class DotPenAt600Dpi : public ::testing::Test {
protected:
    void SetUp() override {
        attribute_ = ::CreateCompatibleDC(nullptr);
        ::SetGraphicsMode(attribute_, GM_ADVANCED);
        ::SetMapMode(attribute_, MM_HIMETRIC);
        POINT p[2] = {{0, 0}, {100000, 0}};  // one metre
        ::LPtoDP(attribute_, p, 2);
        const double pixelsPerHimetric = (p[1].x - p[0].x) / 100000.0;
        const float f = static_cast<float>(600.0 / 2540.0 / pixelsPerHimetric);
        XFORM scale{f, 0, 0, f, 0, 0};
        ASSERT_TRUE(::SetWorldTransform(attribute_, &scale));
        dc_ = new Borrowed(surface_.dc(), attribute_);
    }
    void TearDown() override {
        delete dc_;
        ::DeleteDC(attribute_);
    }
    // Logical coordinates of a device point of the attribute DC.
    POINT Logical(int x, int y) const {
        POINT p{x, y};
        ::DPtoLP(attribute_, &p, 1);
        return p;
    }
    POINT Device(POINT logical) const {
        ::LPtoDP(attribute_, &logical, 1);
        return logical;
    }
    kxtest::MemorySurface surface_{400, 20, kWhite};
    HDC attribute_ = nullptr;
    Borrowed* dc_ = nullptr;
};

TEST_F(DotPenAt600Dpi, DefaultPatternIsFiveDrawnFiveSkipped) {
    SIZE s{15, 1};
    dc_->HIMETRICtoDP(&s);
    ASSERT_EQ(s.cx, ::MulDiv(15, 600, 2540));
    ASSERT_EQ(s.cx, 4);
    CDotPen pen;
    const POINT a = Logical(0, 10), b = Logical(300, 10);
    pen.Begin(dc_, a.x, a.y);
    pen.LineTo(dc_, b.x, b.y);
    const POINT da = Device(a), db = Device(b);
    ASSERT_EQ(da.y, db.y);
    ASSERT_GE(da.x, 0);
    ASSERT_GT(db.x - da.x, 250);
    EXPECT_EQ(Text(RowPoints(surface_, da.y, da.x, db.x)), Text(ExpectedPoints({4, 4}, db.x - da.x)));
    EXPECT_EQ(::GetMapMode(attribute_), MM_HIMETRIC);  // the mapping mode comes back
}

TEST_F(DotPenAt600Dpi, StyleLengthsFollowTheResolution) {
    CDotPen pen;
    ASSERT_TRUE(pen.SetStyle(4));  // "250,40, 250,40, 40,40, 40,40"
    std::vector<int> lengths;
    for (int n : {250, 40, 250, 40, 40, 40, 40, 40}) lengths.push_back(::MulDiv(n, 600, 2540));
    const POINT a = Logical(0, 4), b = Logical(390, 4);
    pen.Begin(dc_, a.x, a.y);
    pen.LineTo(dc_, b.x, b.y);
    const POINT da = Device(a), db = Device(b);
    ASSERT_GT(db.x - da.x, 350);
    EXPECT_EQ(Text(RowPoints(surface_, da.y, da.x, db.x)), Text(ExpectedPoints(lengths, db.x - da.x)));
}

// An output DC with a mapping of its own, as a print preview draws the printer's
// dots at a smaller size: the walk's points go through that mapping, and the
// mapping stays for whatever is drawn after the line.
TEST(DotPenOnScaledOutput, PointsGoThroughTheOutputMappingWhichStays) {
    kxtest::MemorySurface surface(200, 20, kWhite);
    HDC attribute = ::CreateCompatibleDC(nullptr);
    ::SetMapMode(surface.dc(), MM_ANISOTROPIC);
    ::SetWindowExtEx(surface.dc(), 2, 2, nullptr);
    ::SetViewportExtEx(surface.dc(), 1, 1, nullptr);
    {
        Borrowed dc(surface.dc(), attribute);
        CDotPen pen;
        pen.SetPattern("10000");  // one drawn segment longer than the line
        pen.Begin(&dc, 0, 10);
        pen.LineTo(&dc, 160, 10);
    }
    EXPECT_EQ(::GetMapMode(surface.dc()), MM_ANISOTROPIC);
    SIZE window{}, viewport{};
    ::GetWindowExtEx(surface.dc(), &window);
    ::GetViewportExtEx(surface.dc(), &viewport);
    EXPECT_EQ(window.cx, 2);
    EXPECT_EQ(window.cy, 2);
    EXPECT_EQ(viewport.cx, 1);
    EXPECT_EQ(viewport.cy, 1);
    // Dots 0 to 159 of row 10 at half size: pixels 0 to 80 of row 5 (dot 159 rounds up), nothing else.
    EXPECT_EQ(surface.Count(0, 5, 81, 6, kBlack), 81);
    EXPECT_EQ(surface.Count(0, 0, 200, 20, kBlack), 81);
    ::DeleteDC(attribute);
}

}  // namespace
