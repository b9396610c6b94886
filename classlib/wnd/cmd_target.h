// CCmdTarget: an object with a message map that commands are routed to;
// CCmdUI: one user-interface item whose state update handlers set.
#pragma once
#include <windows.h>

#include "classlib/object.h"
#include "classlib/wnd/msg_map.h"

class CCmdTarget;

// Passed as the handler info to OnCmdMsg: the target only answers whether it
// has a handler and calls none.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks the command up in this object's message map chain and calls the
    // first matching handler. nCode: CN_COMMAND, a control's notification
    // code, CN_UPDATE_COMMAND_UI (pExtra the CCmdUI*) or MAKELONG(code,
    // WM_NOTIFY) (pExtra the AFX_NOTIFY*). TRUE when a handler was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the chain for a window message, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
};

class CCmdUI {
public:
    explicit CCmdUI(UINT id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetText(const char* text);
    void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }

    // Asks the target's update handler for the item's state. Without one, and
    // with disableIfNoHandler, the item is enabled exactly when the target
    // has a command handler for it. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID;
    BOOL m_bEnableChanged = FALSE;
};
