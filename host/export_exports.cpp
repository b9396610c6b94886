// Host exports: the recording written as a trend file.
#include "classlib/stdio_file.h"
#include "host/export_guard.h"
#include "host/host_state.h"
#include "trendfile/trend_file.h"
#include "kurvex.h"

namespace {

int CauseOf(int cause) { return cause != CFileException::none ? cause : CFileException::genericException; }

// The file error cause, 0 for none; -1 without a recording, which leaves any
// file at path as it was. A write error after the opening is a cause too:
// no exception reaches the host.
int32_t ExportTrendFile(const char* path, const char* firstLine) {
    if (!path) return CFileException::badPath;
    if (!g_TrendMemory.GetTrendData()) return -1;
    CFileException error;
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) return CauseOf(error.m_cause);
    try {
        WriteTrendFile(g_TrendMemory, &file, firstLine);
        file.Close();
    } catch (CFileException* e) {
        const int cause = e->m_cause;
        e->Delete();
        file.Abort();
        return CauseOf(cause);
    }
    return CFileException::none;
}

}  // namespace

extern "C" {

int32_t KX_API KurvexExport(const char* path) {
    return RunExport<int32_t>(CFileException::genericException,
                              [&] { return ExportTrendFile(path, g_TrendFileHeader); });
}

int32_t KX_API KurvexExportTrendByType(const char* path, const char* firstLine) {
    return RunExport<int32_t>(CFileException::genericException, [&] { return ExportTrendFile(path, firstLine); });
}

}  // extern "C"
