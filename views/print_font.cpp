/*
 * Makes the print font and tells devices with few colours apart.
 */
#include "views/print_font.h"

BOOL CreatePrintFont(CFont& font, const CDC& printer) {
    // At 600 dots per inch this is 75; being positive, it sets the cell height, not the character
    // height.
    const int height = MulDiv(9, printer.GetDeviceCaps(LOGPIXELSY), 72);
    return font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_STROKE_PRECIS,
                           CLIP_STROKE_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

bool IsMonochromeDevice(const CDC& dc) { return dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) < 4; }
