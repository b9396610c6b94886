// Every Kurvex export runs its body through here: in the library's module
// state, with the temporary window objects it meets kept until it returns,
// and with no exception ever reaching the host.
#pragma once
#include "classlib/exceptions.h"
#include "classlib/module_state.h"
#include "classlib/wnd/wnd.h"

template <typename R, typename Body>
R RunUnguardedExport(R onError, Body&& body) {
    try {
        return body();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return onError;
}

template <typename R, typename Body>
R RunExport(R onError, Body&& body) {
    KX_MANAGE_STATE();
    CTempMapLock tempMaps;
    return RunUnguardedExport(onError, static_cast<Body&&>(body));
}
