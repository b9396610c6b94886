// Message maps: a static table of entries per class, chained to the base
// class's table; the first entry that matches a message or command wins.
// Each entry calls its handler through a small function made by the entry's
// macro, which cracks the message's arguments into the handler's form, so a
// handler of the wrong form does not compile.
#pragma once
#include <windows.h>

class CCmdTarget;

// One message or command on its way to a handler.
struct AFX_MSGCALL {
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;  // what the window procedure answers
    void* extra;     // CCmdUI* of an update request
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, WM_COMMAND or WM_NOTIFY; 0 ends the table
    UINT nCode;     // control notification code (WM_COMMAND, WM_NOTIFY)
    UINT nID;       // first and last command or control id (WM_COMMAND, WM_NOTIFY)
    UINT nLastID;
    void (*pfn)(CCmdTarget* target, AFX_MSGCALL& call);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Codes that OnCmdMsg takes beside a control's notification code.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// A WM_NOTIFY notification goes to OnCmdMsg as MAKELONG(code, WM_NOTIFY).
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                           \
protected:                                              \
    static const AFX_MSGMAP* GetThisMessageMap();       \
    const AFX_MSGMAP* GetMessageMap() const override;

// The table lives in a static member function, so its entries reach the
// class's protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                            \
        using ThisClass [[maybe_unused]] = theClass;                             \
        using TheBaseClass = baseClass;                                          \
        static const AFX_MSGMAP_ENTRY kxEntries[] = {
#define END_MESSAGE_MAP()                                                        \
    {0, 0, 0, 0, nullptr}};                                                      \
    static const AFX_MSGMAP kxMap = {&TheBaseClass::GetThisMessageMap, kxEntries}; \
    return &kxMap;                                                               \
    }

#define KX_THIS(t) static_cast<ThisClass*>(t)
#define KX_MESSAGE_ENTRY(msg, body) {msg, 0, 0, 0, [](CCmdTarget* t, AFX_MSGCALL& c) { (void)c; body; }},

// Commands and notifications: memberFxn is written &Class::Handler.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, id, id, [](CCmdTarget* t, AFX_MSGCALL&) { (KX_THIS(t)->*(memberFxn))(); }},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, id, idLast, [](CCmdTarget* t, AFX_MSGCALL& c) { (KX_THIS(t)->*(memberFxn))(static_cast<UINT>(c.wParam)); }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                   \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), id, id, [](CCmdTarget* t, AFX_MSGCALL& c) { \
         (KX_THIS(t)->*(memberFxn))(static_cast<CCmdUI*>(c.extra));                           \
     }},
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(code), id, id, [](CCmdTarget* t, AFX_MSGCALL&) { (KX_THIS(t)->*(memberFxn))(); }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Handler form: void (NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                            \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), id, id, [](CCmdTarget* t, AFX_MSGCALL& c) { \
         auto* n = static_cast<AFX_NOTIFY*>(c.extra);                                             \
         (KX_THIS(t)->*(memberFxn))(n->pNMHDR, n->pResult);                                      \
     }},
// Any message, user messages above all. Handler form: LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(msg, memberFxn) KX_MESSAGE_ENTRY(msg, c.result = (KX_THIS(t)->*(memberFxn))(c.wParam, c.lParam))

// The standard window messages, arguments cracked.
#define ON_WM_CREATE() \
    KX_MESSAGE_ENTRY(WM_CREATE, c.result = KX_THIS(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam)))
#define ON_WM_DESTROY() KX_MESSAGE_ENTRY(WM_DESTROY, KX_THIS(t)->OnDestroy())
#define ON_WM_CLOSE() KX_MESSAGE_ENTRY(WM_CLOSE, KX_THIS(t)->OnClose())
#define ON_WM_PAINT() KX_MESSAGE_ENTRY(WM_PAINT, KX_THIS(t)->OnPaint())
#define ON_WM_ERASEBKGND() \
    KX_MESSAGE_ENTRY(WM_ERASEBKGND, c.result = KX_THIS(t)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam))))
#define ON_WM_SIZE() \
    KX_MESSAGE_ENTRY(WM_SIZE, KX_THIS(t)->OnSize(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_SHOWWINDOW() \
    KX_MESSAGE_ENTRY(WM_SHOWWINDOW, KX_THIS(t)->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)))
#define ON_WM_SETFOCUS() \
    KX_MESSAGE_ENTRY(WM_SETFOCUS, KX_THIS(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define ON_WM_KILLFOCUS() \
    KX_MESSAGE_ENTRY(WM_KILLFOCUS, KX_THIS(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
#define KX_SCROLL_ENTRY(msg, fn)                                                                            \
    KX_MESSAGE_ENTRY(msg, KX_THIS(t)->fn(LOWORD(c.wParam), HIWORD(c.wParam),                                  \
                                         static_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)))))
#define ON_WM_HSCROLL() KX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() KX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define KX_MOUSE_ENTRY(msg, fn) \
    KX_MESSAGE_ENTRY(msg, KX_THIS(t)->fn(static_cast<UINT>(c.wParam), CPoint(static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam)))))
#define ON_WM_LBUTTONDOWN() KX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() KX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL()                                                                                    \
    KX_MESSAGE_ENTRY(WM_MOUSEWHEEL, c.result = KX_THIS(t)->OnMouseWheel(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), \
                                                                        CPoint(static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam)))))
#define ON_WM_SETCURSOR()                                                                                          \
    KX_MESSAGE_ENTRY(WM_SETCURSOR, c.result = KX_THIS(t)->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                                                      LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_MOUSEACTIVATE()                                                                                              \
    KX_MESSAGE_ENTRY(WM_MOUSEACTIVATE, c.result = KX_THIS(t)->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                                                              LOWORD(c.lParam), HIWORD(c.lParam)))
#define KX_KEY_ENTRY(msg, fn) \
    KX_MESSAGE_ENTRY(msg, KX_THIS(t)->fn(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
#define ON_WM_KEYDOWN() KX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() KX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() KX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_TIMER() KX_MESSAGE_ENTRY(WM_TIMER, KX_THIS(t)->OnTimer(static_cast<UINT_PTR>(c.wParam)))
#define ON_WM_CANCELMODE() KX_MESSAGE_ENTRY(WM_CANCELMODE, KX_THIS(t)->OnCancelMode())
#define ON_WM_CAPTURECHANGED() \
    KX_MESSAGE_ENTRY(WM_CAPTURECHANGED, KX_THIS(t)->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))
#define ON_WM_PARENTNOTIFY() \
    KX_MESSAGE_ENTRY(WM_PARENTNOTIFY, KX_THIS(t)->OnParentNotify(static_cast<UINT>(c.wParam), c.lParam))
#define ON_WM_HELPINFO() \
    KX_MESSAGE_ENTRY(WM_HELP, c.result = KX_THIS(t)->OnHelpInfo(reinterpret_cast<HELPINFO*>(c.lParam)))
