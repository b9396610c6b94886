// A 32-bit top-down DIB section selected into a memory DC: drawing tests draw
// into dc() and read the pixels back as COLORREF values.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

namespace kxtest {

class MemorySurface {
public:
    MemorySurface(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~MemorySurface();
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    HDC dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y) as 0x00BBGGRR, after flushing GDI's queued drawing.
    COLORREF Pixel(int x, int y) const;
    // How many pixels of the rectangle [x0, x1) x [y0, y1) have the colour.
    int Count(int x0, int y0, int x1, int y1, COLORREF color) const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// The window's client area as the screen now shows it.
std::unique_ptr<MemorySurface> CaptureClient(HWND hwnd);

// The process's count of GDI objects (exact differences, also under Wine).
DWORD GdiObjectCount();

}  // namespace kxtest
