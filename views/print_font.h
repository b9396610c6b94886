// The font of every printed text of the trend window: 9-point "Arial" made for
// the printer's vertical dots per inch.
#pragma once
#include "classlib/gdi/dc.h"

BOOL CreatePrintFont(CFont& font, const CDC& printer);

// Printing on a device with fewer than 4 bits of colour: black texts and patterned lines.
bool IsMonochromeDevice(const CDC& dc);
