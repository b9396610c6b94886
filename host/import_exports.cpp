// Host export: read a trend file or a controller log into the recording.
#include "classlib/stdio_file.h"
#include "host/export_guard.h"
#include "host/host_state.h"
#include "trendfile/trend_file.h"
#include "kurvex.h"

namespace {

// Marks an import as running for as long as it runs, exceptions included.
class ImportRunning {
public:
    ImportRunning() { g_bImportRunning = true; }
    ~ImportRunning() { g_bImportRunning = false; }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;
};

int CauseOf(int cause) { return cause != CFileException::none ? cause : CFileException::genericException; }

int ImportFile(const char* path) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeText, &error)) return CauseOf(error.m_cause);

    // The file goes into a store of its own, set up as the live one: the live
    // recording changes only when the file was loaded.
    CTrendMemory staging;
    staging.TakeSettingsFrom(g_TrendMemory);
    const int result = ImportTrendOrLog(staging, &file);
    if (result == 1 || result == -2) {
        // A file read over another file keeps the recording's settings from before the first.
        if (!g_bImportShown) g_LiveSettings.TakeSettingsFrom(g_TrendMemory);
        g_TrendMemory.AdoptFrom(staging);
        g_bImportShown = true;
    }
    switch (result) {
    case 1:
        if (IsValidWnd(g_pGrafView)) g_pGrafView->RebuildWhole();
        return 0;
    case 0: return -1;
    default: return result;
    }
}

}  // namespace

extern "C" {

int32_t KX_API KurvexImport(const char* path) {
    return RunExport<int32_t>(-1, [&] {
        if (g_bImportRunning) return -1;
        ImportRunning running;
        try {
            return ImportFile(path);
        } catch (CFileException* e) {
            const int cause = CauseOf(e->m_cause);
            e->Delete();
            return cause;
        }
    });
}

}  // extern "C"
