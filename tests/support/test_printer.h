// A printer for tests: a printing CDC over a memory bitmap whose resolution,
// page size and colour depth the test sets, standing in for the print dialog's
// printer while installed.
#pragma once
#include <windows.h>

#include "classlib/gdi/dc.h"
#include "memory_surface.h"

namespace kxtest {

class TestPrinter : public CDC {
public:
    TestPrinter(int width, int height, int dpi, int bitsPerPixel);
    ~TestPrinter() override;

    int GetDeviceCaps(int index) const override;
    int StartDoc(const DOCINFOA* doc) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    int AbortDoc() override;
    int SetAbortProc(ABORTPROC proc) override {
        abortProc_ = proc;
        return 1;
    }

    const MemorySurface& Page() const { return surface_; }

    // What the print dialog answers: IDOK with this printer, IDCANCEL, or 0 (no printer).
    INT_PTR answer = IDOK;
    bool failStartDoc = false;
    int docs = 0, pages = 0, endedDocs = 0, abortedDocs = 0, dialogs = 0;
    bool printingDuringPage = false;
    // EndPage asks the job's abort procedure, as a spooler does; a FALSE
    // answer cancels the job and EndPage fails.
    bool askAbortProcAtEndPage = false;

private:
    static INT_PTR Dialog(void* ctx, bool defaultsOnly, CDC** printer);
    MemorySurface surface_;
    ABORTPROC abortProc_ = nullptr;
    int dpi_, bits_;
};

}  // namespace kxtest
