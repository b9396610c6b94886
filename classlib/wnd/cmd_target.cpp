/*
 * Finds handlers in static tables chained from the object's own class to the root, where the first
 * match wins. OnCmdMsg either runs the handler or, given handler info, only reports that one
 * exists. CCmdUI::DoUpdate uses both ways: it runs the update handler first, then may ask for a
 * command handler.
 */
#include "classlib/wnd/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The zero entry ends the search at once, and the null base map ends the chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

bool IsCommandEntry(UINT message) { return message == WM_COMMAND || message == WM_NOTIFY; }

// The message and code an entry carries for a command request.
void EntryKeyOf(int nCode, UINT& message, UINT& code) {
    // The update code -1 has 0xFFFF in its high word, so it stays a WM_COMMAND code.
    if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD(static_cast<UINT>(nCode));
    } else {
        message = WM_COMMAND;
        code = static_cast<UINT>(nCode);
    }
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
    // Command entries also need an id and code to match, which only OnCmdMsg compares.
    if (IsCommandEntry(message)) return nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e) {
            if (e->nMessage == message) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = 0, code = 0;
    EntryKeyOf(nCode, message, code);
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e) {
            if (e->nMessage != message || e->nCode != code || nID < e->nID || nID > e->nLastID) continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            // The id travels as wParam, which is where ON_COMMAND_RANGE handlers take it from.
            AFX_MSGCALL call = {nID, 0, 0, pExtra};
            e->pfn(this, call);
            return TRUE;
        }
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }

void CCmdUI::SetCheck(int) {}

void CCmdUI::SetText(const char*) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    m_bEnableChanged = FALSE;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return TRUE;
    // A target may call Enable and still answer FALSE; the flag, cleared above, keeps that choice
    // from being overwritten.
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return FALSE;
}
