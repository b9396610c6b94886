// The value table's picture, drawn into memory bitmaps and compared pixel by
// pixel with the texts and lamps drawn at the places the layout rules give,
// measured on the same font.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "classlib/time_label.h"
#include "memory_surface.h"
#include "test_printer.h"
#include "views/table/value_table.h"

namespace {

using kxtest::MemorySurface;

const COLORREF kBack = RGB(192, 200, 208);  // not white: fills must stay inside their cells
const COLORREF kText = RGB(10, 20, 30);
const COLORREF kRed = RGB(220, 0, 0);
const COLORREF kBlue = RGB(0, 0, 230);
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kLampOn = RGB(250, 120, 0);
const COLORREF kLampOff = RGB(120, 0, 250);
const int kW = 240, kH = 260;
const int kRing = 10;

// A store over a block of 10 slots: analog channels 0 and 2 visible, 1 hidden;
// digital channel 0 on, 1 off at the cursor, 2 hidden.
class ValueTable : public ::testing::Test {
protected:
    void SetUp() override {
        store_.m_hTrend = ZelvoCreate(nullptr, 0, 1000, kRing, 1, 3, 3);
        ASSERT_NE(store_.m_hTrend, 0u);
        store_.BindArrays();
        b_ = store_.GetTrendData();
        b_->BackColor = kBack;
        b_->TextColor = kText;
        b_->SampleCount = kRing;
        b_->AbsTime = 0;
        const COLORREF analog[] = {kRed, kGreen, kBlue};
        const char* names[] = {"Temp", "Hidden", "Pressure"};
        for (int i = 0; i < 3; ++i) {
            strcpy(b_->Analog[i].Name, names[i]);
            b_->Analog[i].Color = analog[i];
            b_->Analog[i].Visible = i != 1;
            for (int k = 0; k < kRing; ++k) store_.m_pAnalogData[i][k] = 10.0f * i + k + 0.5f;
        }
        const char* digital[] = {"Pump", "Valve", "Off"};
        const COLORREF lamps[] = {kLampOn, kLampOff, kGreen};
        for (int j = 0; j < 3; ++j) {
            strcpy(b_->Digital[j].Name, digital[j]);
            b_->Digital[j].Color = lamps[j];
            b_->Digital[j].Visible = j != 2;
            for (int k = 0; k < kRing; ++k) store_.m_pDigitalData[j][k] = j == 0 ? 1 : 0;
        }
        for (int k = 0; k < kRing; ++k) store_.m_pTimeData[k] = k;
    }
    void TearDown() override { CDC::DeleteTempMap(); }

    CDC& Dc(MemorySurface& s) { return *CDC::FromHandle(s.dc()); }

    // Draws the whole table as its view paints it: labels, then values.
    void Paint(CValueTable& t, MemorySurface& s, TableCursor cursor) {
        CDC& dc = Dc(s);
        t.CalcLayout(dc, *b_, {b_->MarginLeft, b_->MarginTop}, s.Height());
        t.DrawLabels(dc, *b_);
        t.DrawValues(dc, store_, *b_, cursor);
    }

    CTrendMemory store_;
    TrendBlock* b_ = nullptr;
};

// The reference picture: texts in the stock ANSI_VAR_FONT, without a background.
class Reference {
public:
    explicit Reference(MemorySurface& s) : s_(s) {
        old_ = SelectObject(s.dc(), GetStockObject(ANSI_VAR_FONT));
        SetBkMode(s.dc(), TRANSPARENT);
    }
    ~Reference() { SelectObject(s_.dc(), old_); }
    SIZE Extent(const char* text) const {
        SIZE size{};
        GetTextExtentPoint32A(s_.dc(), text, static_cast<int>(strlen(text)), &size);
        return size;
    }
    void Text(const char* text, RECT r, UINT format, COLORREF color) {
        SetTextColor(s_.dc(), color);
        DrawTextA(s_.dc(), text, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
    }
    void Lamp(RECT cell, COLORREF fill) {
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldBrush = SelectObject(s_.dc(), brush);
        HGDIOBJ oldPen = SelectObject(s_.dc(), GetStockObject(BLACK_PEN));
        Ellipse(s_.dc(), cell.left, cell.top, cell.right, cell.top + (cell.right - cell.left));
        SelectObject(s_.dc(), oldPen);
        SelectObject(s_.dc(), oldBrush);
        DeleteObject(brush);
    }

private:
    MemorySurface& s_;
    HGDIOBJ old_;
};

// First pixel that differs, as text, or "" when the pictures are the same.
std::string FirstDifference(const MemorySurface& a, const MemorySurface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.Pixel(x, y)) +
                       " instead of " + std::to_string(b.Pixel(x, y));
    return "";
}

TEST_F(ValueTable, PictureOfLabelsValuesAndLamps) {
    MemorySurface drawn(kW, kH, kBack), expected(kW, kH, kBack);
    CValueTable table;
    b_->Digital[0].Visible = 1;
    Paint(table, drawn, {2, 2.0f});

    Reference ref(expected);
    const int ml = b_->MarginLeft, mt = b_->MarginTop;
    const SIZE t = ref.Extent("t = ");
    const int h = t.cy;
    int lw = ref.Extent("t").cx;
    for (const char* name : {"Temp", "Pressure", "Pump", "Valve"}) lw = std::max<int>(lw, ref.Extent(name).cx);
    lw += ref.Extent(" = ").cx;
    const RECT timeLabel = {ml, mt, ml + t.cx, mt + 2 * h};
    const RECT timeValue = {timeLabel.right, mt, timeLabel.right + ref.Extent("28-MAY-2000 ").cx, mt + 2 * h};
    const int top = mt + 2 * h + h / 2;
    const int vw = ref.Extent("-00000.000").cx;
    const int dh = ref.Extent("28-MAY-2000 ").cy + 8;
    const int dTop = kH - 3 * dh;  // two visible digital rows and one empty row
    const int lampW = 2 * ref.Extent("0").cx;

    ref.Text("t = ", timeLabel, DT_RIGHT, kText);
    ref.Text("00:00:02", timeValue, DT_LEFT, RGB(0, 0, 0));  // relative, under a day: time alone at the top
    ref.Text("Temp = ", {ml, top, ml + lw, top + h}, DT_RIGHT, kRed);
    ref.Text("Pressure = ", {ml, top + h, ml + lw, top + 2 * h}, DT_RIGHT, kBlue);
    ref.Text("    2.500", {ml + lw, top, ml + lw + vw, top + h}, DT_RIGHT, kRed);
    ref.Text("   22.500", {ml + lw, top + h, ml + lw + vw, top + 2 * h}, DT_RIGHT, kBlue);
    ref.Text("Pump = ", {ml, dTop, ml + lw, dTop + dh}, DT_RIGHT, kLampOn);
    ref.Text("Valve = ", {ml, dTop + dh, ml + lw, dTop + 2 * dh}, DT_RIGHT, kLampOff);
    ref.Lamp({ml + lw, dTop, ml + lw + lampW, dTop + dh}, kLampOn);
    ref.Lamp({ml + lw, dTop + dh, ml + lw + lampW, dTop + 2 * dh}, kBack);  // off: the background colour

    EXPECT_EQ(FirstDifference(drawn, expected), "");
    // No lamp colour leaks out of a circle, and the off lamp shows none of its channel's colour.
    EXPECT_EQ(drawn.Count(0, 0, kW, kH, kLampOn), expected.Count(0, 0, kW, kH, kLampOn));
    EXPECT_GT(drawn.Count(0, 0, kW, kH, kLampOn), 0);
    EXPECT_EQ(drawn.Count(0, dTop + dh, kW, kH, kLampOff), expected.Count(0, dTop + dh, kW, kH, kLampOff));
}

TEST_F(ValueTable, AbsoluteTimeShowsTheDateAboveTheTime) {
    b_->AbsTime = 1;
    b_->StartTime = 959515200;  // 28-MAY-2000 12:00:00
    MemorySurface drawn(kW, kH, kBack), expected(kW, kH, kBack);
    CValueTable table;
    Paint(table, drawn, {1, 61.7f});

    MemorySurface labels(kW, kH, kBack);
    {
        CValueTable only;
        CDC& dc = Dc(labels);
        only.CalcLayout(dc, *b_, {b_->MarginLeft, b_->MarginTop}, kH);
        only.DrawLabels(dc, *b_);
    }
    Reference ref(labels);
    const RECT box = table.Layout().timeValue;
    char date[kTimeLabelSize], time[kTimeLabelSize];
    FormatTimeLabel(date, time, 61, 959515200, 0, 0);
    EXPECT_STREQ(date, "28-MAY-2000");
    ref.Text(date, box, DT_LEFT, RGB(0, 0, 0));
    ref.Text(time, box, DT_LEFT | DT_BOTTOM, RGB(0, 0, 0));
    // Only the time box is compared here: the values follow from the first test.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) ASSERT_EQ(drawn.Pixel(x, y), labels.Pixel(x, y)) << x << "," << y;
    EXPECT_GT(drawn.Count(box.left, box.top, box.right, box.top + (box.bottom - box.top) / 2, RGB(0, 0, 0)), 0);
    EXPECT_GT(drawn.Count(box.left, box.top + (box.bottom - box.top) / 2, box.right, box.bottom, RGB(0, 0, 0)), 0);
}

TEST_F(ValueTable, ValuesBeforeTheFirstPaintUseObjectsMadeAtCreation) {
    CValueTable table;
    EXPECT_NE(table.Font().GetSafeHandle(), nullptr);
    MemorySurface drawn(kW, kH, RGB(255, 255, 255));
    CDC& dc = Dc(drawn);
    table.CalcLayout(dc, *b_, {b_->MarginLeft, b_->MarginTop}, kH);
    table.DrawValues(dc, store_, *b_, {2, 2.0f});
    const RECT v = table.Layout().analogValue;
    // The cells are cleared in the block's background colour and the value drawn in the channel's.
    EXPECT_EQ(drawn.Pixel(v.left, v.top), kBack);
    EXPECT_GT(drawn.Count(v.left, v.top, v.right, v.bottom, kRed), 0);
}

TEST_F(ValueTable, CursorOutsideTheRingLeavesTheCellsCleared) {
    // A cursor slot left over from a larger ring, an empty recording and a
    // negative cursor time all show no time, no values and no lamps.
    const struct {
        int32_t sample;
        float time;
        uint32_t samples;
    } cases[] = {{kRing, 2.0f, kRing}, {1000, 2.0f, kRing}, {-1, 2.0f, kRing}, {2, -1.0f, kRing}, {2, 2.0f, 0}};
    for (const auto& c : cases) {
        b_->SampleCount = c.samples;
        MemorySurface drawn(kW, kH, RGB(255, 255, 255));
        CValueTable table;
        CDC& dc = Dc(drawn);
        table.CalcLayout(dc, *b_, {b_->MarginLeft, b_->MarginTop}, kH);
        table.DrawValues(dc, store_, *b_, {c.sample, c.time});
        const TableLayout& l = table.Layout();
        const int rows = l.analogValue.bottom - l.analogValue.top;
        EXPECT_EQ(drawn.Count(l.timeValue.left, l.timeValue.top, l.timeValue.right, l.timeValue.bottom, kBack),
                  (l.timeValue.right - l.timeValue.left) * (l.timeValue.bottom - l.timeValue.top))
            << c.sample;
        EXPECT_EQ(drawn.Count(l.analogValue.left, l.analogValue.top, l.analogValue.right,
                              l.analogValue.top + 3 * rows, kBack),
                  (l.analogValue.right - l.analogValue.left) * 3 * rows)
            << c.sample;
        EXPECT_EQ(drawn.Count(0, 0, kW, kH, kLampOn), 0) << c.sample;
    }
}

}  // namespace

namespace {

// The printed block on a monochrome and on a colour printer: black texts, rows
// one and a half lines high with the curves' patterns as legend lines.
TEST_F(ValueTable, PrintedBlockOnMonochromeAndColourPrinters) {
    for (int bits : {1, 24}) {
        kxtest::TestPrinter printer(600, 400, 150, bits);
        printer.m_bPrinting = TRUE;
        CValueTable table;
        const POINT origin = {50, 40};
        const int width = table.PrintBlock(printer, store_, *b_, {2, 2.0f}, origin);
        const MemorySurface& page = printer.Page();

        HFONT font = CreateFontA(MulDiv(9, 150, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS,
                                 CLIP_STROKE_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
        MemorySurface measure(10, 10);
        HGDIOBJ old = SelectObject(measure.dc(), font);
        SIZE t;
        GetTextExtentPoint32A(measure.dc(), "t = ", 4, &t);
        SelectObject(measure.dc(), old);
        DeleteObject(font);
        const int h = t.cy;
        const int top = origin.y + 2 * h + h / 2;
        const int rowHeight = bits == 1 ? h + h / 2 : h;
        const int left = origin.x, right = origin.x + width;
        for (int row = 0; row < 2; ++row) {
            const int y = top + row * rowHeight + h;  // below the row's text
            const int black = page.Count(left, y, right, y + 1, RGB(0, 0, 0));
            if (bits == 1) {
                EXPECT_GT(black, 0) << "legend line of row " << row;
                EXPECT_LT(black, right - left) << "patterned, not solid: row " << row;
            } else {
                EXPECT_EQ(black, 0) << "no legend in colour: row " << row;
            }
        }
        // Two visible analog rows and no text below them (the cleared value cells
        // lie there): no digital labels or lamps on paper.
        const int below = top + 2 * rowHeight + 1;
        EXPECT_EQ(page.Count(0, below, 600, 400, RGB(0, 0, 0)), 0) << bits;
        EXPECT_EQ(page.Count(0, below, 600, 400, kLampOff), 0) << bits;
        EXPECT_EQ(page.Count(0, 0, 600, 400, kRed) > 0, bits != 1);
        EXPECT_EQ(page.Count(0, 0, 600, 400, kLampOn), 0);
        EXPECT_EQ(table.Font().GetSafeHandle(), GetStockObject(ANSI_VAR_FONT));
        EXPECT_FALSE(table.m_bMonochrome);
        printer.m_bPrinting = FALSE;
    }
}

}  // namespace
