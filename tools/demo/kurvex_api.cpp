// Finding the host-interface exports with GetProcAddress.
#include "tools/demo/kurvex_api.h"

#include "tools/demo/export_resolver.h"

// Each call fills one field, with the pointer type deduced from that field, and returns whether
// the export was found. After a false result the table is partly filled: found functions are set
// and missing ones are null. The operands of & have no fixed order, so neither have the messages,
// and no call may rely on another. The compiler cannot check a name string against its field:
// pairing an existing export with the wrong field would still succeed and call through the wrong
// type. A function added to the struct needs a line here too, or it stays null while the result is
// true.
bool ResolveKurvexApi(HMODULE m, const char* lib, KurvexApi& api) {
    // & rather than &&: every missing export is named, not only the first.
    return ResolveExport(m, lib, "KurvexCreate", api.Create) & ResolveExport(m, lib, "KurvexCycle", api.Cycle) &
           ResolveExport(m, lib, "KurvexCreateWindow", api.CreateTrendWindow) &
           ResolveExport(m, lib, "KurvexMoveWindow", api.MoveWindow) &
           ResolveExport(m, lib, "KurvexConfig", api.Config) &
           ResolveExport(m, lib, "KurvexConfigAnalog", api.ConfigAnalog) &
           ResolveExport(m, lib, "KurvexConfigDigital", api.ConfigDigital) &
           ResolveExport(m, lib, "KurvexChangeCycle", api.ChangeCycle) &
           ResolveExport(m, lib, "KurvexHardReset", api.HardReset) &
           ResolveExport(m, lib, "KurvexGetInstance", api.GetInstance) &
           ResolveExport(m, lib, "KurvexGetSamples", api.GetSamples) &
           ResolveExport(m, lib, "KurvexGetCycleTime", api.GetCycleTime) &
           ResolveExport(m, lib, "KurvexGetCycle", api.GetCycle) &
           ResolveExport(m, lib, "KurvexGetAbsTime", api.GetAbsTime) &
           ResolveExport(m, lib, "KurvexGetChannelsAnalog", api.GetChannelsAnalog) &
           ResolveExport(m, lib, "KurvexGetChannelsDigital", api.GetChannelsDigital) &
           ResolveExport(m, lib, "KurvexGetScaleLeft", api.GetScaleLeft) &
           ResolveExport(m, lib, "KurvexGetScaleRight", api.GetScaleRight) &
           ResolveExport(m, lib, "KurvexGetAnalogName", api.GetAnalogName) &
           ResolveExport(m, lib, "KurvexGetAnalogColor", api.GetAnalogColor) &
           ResolveExport(m, lib, "KurvexGetAnalogMin", api.GetAnalogMin) &
           ResolveExport(m, lib, "KurvexGetAnalogMax", api.GetAnalogMax) &
           ResolveExport(m, lib, "KurvexGetDigitalName", api.GetDigitalName) &
           ResolveExport(m, lib, "KurvexGetDigital", api.GetDigital) &
           ResolveExport(m, lib, "KurvexGetName", api.GetName) &
           ResolveExport(m, lib, "KurvexTogglePause", api.TogglePause) &
           ResolveExport(m, lib, "KurvexGetPause", api.GetPause) & ResolveExport(m, lib, "KurvexCopy", api.Copy);
}
