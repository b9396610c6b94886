/*
 * Plays the printer of a print job: while the object lives, the print dialog hook hands it out as
 * the chosen printer, drawing lands in its memory surface, and the job calls count themselves in
 * public fields that a test reads afterwards. The hook holds this object's address, so the
 * destructor takes it out first.
 */
#include "test_printer.h"

#include "classlib/wnd/print_dialog.h"

namespace kxtest {

TestPrinter::TestPrinter(int width, int height, int dpi, int bitsPerPixel)
    : surface_(width, height), dpi_(dpi), bits_(bitsPerPixel) {
    m_hDC = m_hAttribDC = surface_.dc();
    kx::SetPrintDialogHook(&TestPrinter::Dialog, this);
}

TestPrinter::~TestPrinter() {
    kx::SetPrintDialogHook(nullptr, nullptr);
    m_hDC = m_hAttribDC = nullptr;  // the surface deletes its own DC
}

INT_PTR TestPrinter::Dialog(void* ctx, bool, CDC** printer) {
    auto* self = static_cast<TestPrinter*>(ctx);
    ++self->dialogs;
    if (self->answer == IDOK) *printer = self;
    return self->answer;
}

int TestPrinter::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi_;
    case HORZRES: return surface_.Width();
    case VERTRES: return surface_.Height();
    case BITSPIXEL: return bits_;
    case PLANES: return 1;
    default: return CDC::GetDeviceCaps(index);
    }
}

int TestPrinter::StartDoc(const DOCINFOA*) {
    if (failStartDoc) return -1;
    ++docs;
    return 1;
}

int TestPrinter::StartPage() {
    printingDuringPage = IsPrinting() != FALSE;
    ++pages;
    return 1;
}

int TestPrinter::EndPage() {
    // Without the flag or a registered procedure the page ends normally; a cancelled page stays
    // counted in pages.
    if (askAbortProcAtEndPage && abortProc_ && !abortProc_(m_hDC, 0)) return SP_APPABORT;
    return 1;
}

int TestPrinter::EndDoc() {
    ++endedDocs;
    return 1;
}

int TestPrinter::AbortDoc() {
    ++abortedDocs;
    return 1;
}

}  // namespace kxtest
