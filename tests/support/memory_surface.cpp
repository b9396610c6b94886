#include "memory_surface.h"

#include <vector>

namespace kxtest {

MemorySurface::MemorySurface(int width, int height, COLORREF fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    dc_ = ::CreateCompatibleDC(nullptr);
    old_ = ::SelectObject(dc_, bitmap_);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(dc_, &all, brush);
    ::DeleteObject(brush);
}

MemorySurface::~MemorySurface() {
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
    ::DeleteObject(bitmap_);
}

COLORREF MemorySurface::Pixel(int x, int y) const {
    ::GdiFlush();
    const uint32_t v = bits_[y * width_ + x];  // 0x00RRGGBB in memory order B, G, R
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int MemorySurface::Count(int x0, int y0, int x1, int y1, COLORREF color) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Pixel(x, y) == color;
    return n;
}

std::unique_ptr<MemorySurface> CaptureClient(HWND hwnd) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    auto shot = std::make_unique<MemorySurface>(r.right, r.bottom);
    HDC dc = ::GetDC(hwnd);
    ::BitBlt(shot->dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(hwnd, dc);
    return shot;
}

// Wine answers 0 for GetGuiResources. There the count is found from the room left
// in the process's handle table: as many small regions as can still be made are
// made and deleted again, and the table's size less that number is the count.
DWORD GdiObjectCount() {
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return n;
    const DWORD kTableLimit = 1u << 17;
    std::vector<HRGN> probes;
    probes.reserve(1u << 16);
    while (probes.size() < kTableLimit) {
        HRGN r = ::CreateRectRgn(0, 0, 1, 1);
        if (!r) break;
        probes.push_back(r);
    }
    for (HRGN r : probes) ::DeleteObject(r);
    return kTableLimit - static_cast<DWORD>(probes.size());
}

}  // namespace kxtest
