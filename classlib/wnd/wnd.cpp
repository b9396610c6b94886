/*
 * Ties window handles to C++ objects and turns window messages into calls on them. The permanent
 * map holds objects that own or serve a window; any other handle gets a temporary object, which
 * lives until the outermost CTempMapLock ends. A message enters at WindowProc, is looked up by
 * OnWndMsg in the message maps or sent along the command route, and falls to DefWindowProc when
 * nobody takes it. CreateEx, SubclassWindow and Attach give an object its window, Detach and
 * DestroyWindow take it away. Most of the rest passes m_hWnd to the Windows call of the same name.
 */
#include "classlib/wnd/wnd.h"

#include "classlib/gdi/handle_map.h"
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/wnd_class.h"
#include "classlib/wnd/wnd_proc.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// A local static is built on first use, so objects constructed during static initialization find
// the map ready.
kx::HandleMap<HWND, CWnd>& WindowMap() {
    static kx::HandleMap<HWND, CWnd> map;
    return map;
}

// Counts nested locks. Temporaries are deleted only when the count is back at 0, so an inner lock
// can't delete objects that an outer caller still uses.
int g_nTempMapLocks = 0;

}  // namespace

CTempMapLock::CTempMapLock() { ++g_nTempMapLocks; }

CTempMapLock::~CTempMapLock() {
    if (--g_nTempMapLocks == 0) WindowMap().DeleteTemporaries();
}

// The map is empty, so the On... handlers at the end of this code run only when a derived class
// lists them in its own map or calls them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // A temporary object also has m_hWnd set but isn't in the permanent map, so deleting it leaves
    // the window alone. Overrides in derived classes no longer run at this point, PostNcDestroy
    // among them.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

// Gives the permanent object if there is one, else a temporary. Don't store the pointer: it may be
// a temporary, which goes with the last CTempMapLock.
CWnd* CWnd::FromHandle(HWND hwnd) {
    return WindowMap().FromHandle(
        hwnd, [](CWnd&) { return true; },
        [](HWND h) {
            CWnd* temp = new CWnd;
            // Set directly and not through Attach, which would enter the temporary as a permanent
            // object.
            temp->m_hWnd = h;
            return temp;
        });
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? WindowMap().LookupPermanent(hwnd) : nullptr; }

// Only enters the pair in the map. The window keeps its procedure, so its messages don't reach the
// object; SubclassWindow adds that.
BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd) return FALSE;
    m_hWnd = hwnd;
    WindowMap().SetPermanent(hwnd, this);
    return TRUE;
}

// The window lives on and the caller gets its handle, or null if there was none.
HWND CWnd::Detach() {
    const HWND hwnd = m_hWnd;
    if (hwnd) WindowMap().RemovePermanent(hwnd, this);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    // Attach comes last because it changes state: a handle that is dead or already has a permanent
    // object is refused before that. It also has to precede the change of procedure, so that the
    // first message through AfxWndProc finds its object.
    if (!IsWindow(hwnd) || FromHandlePermanent(hwnd) || !Attach(hwnd)) return FALSE;
    const WNDPROC old =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already used AfxWndProc has no other procedure to go back to; storing it would
    // make DefWindowProc send unhandled messages to AfxWndProc again.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    // Must run before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, CCreateContext* context) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    // Turns edges into a size: left 10 and right 110 give a width of 100. The id travels in the
    // menu argument, which Windows reads as the child id when the style has WS_CHILD and as a menu
    // handle otherwise.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, LPVOID param) {
    // One object serves one window at a time; Detach or destroy the old one first.
    if (m_hWnd) return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = AfxGetLibraryInstance();
    cs.lpCreateParams = param;
    // An override may change any field, so the creation below reads cs and not the arguments.
    // FALSE gives up before a window exists.
    if (!PreCreateWindow(cs)) return FALSE;
    m_bInCreate = TRUE;
    // CreateWindowExA sends messages such as WM_CREATE before it returns, so the object must be
    // announced beforehand. The hook is taken off right after the call, or it would still name
    // this object when another window is made.
    AfxHookWindowCreate(this);
    const HWND hwnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                                      cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    m_bInCreate = FALSE;
    // A window that failed in WM_CREATE is gone again and its object detached.
    return hwnd != nullptr && m_hWnd == hwnd;
}

// Fills in a class only when the caller named none; overrides that set their own styles or brush
// do the same test.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return cs.lpszClass != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Kept in a local because the call below can end in PostNcDestroy, where a class such as CView
    // deletes itself; after it no member may be read.
    const HWND hwnd = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(hwnd);
    // A window that was not subclassed gets no WM_NCDESTROY through the map.
    // (A window served by the library's procedure has detached its object,
    // which may be deleted now; only a merely attached one is left.)
    if (destroyed && FromHandlePermanent(hwnd) == this) Detach();
    return destroyed;
}

// Does nothing, so the object stays with whoever made it. A class that owns itself overrides this,
// as CView does.
void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Default processing happens only for messages that nobody took. A handler that wants it as
    // well calls Default.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_COMMAND and WM_NOTIFY go by command id through OnCmdMsg and are never looked up as plain
    // messages. On FALSE, *pResult is left as it was.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result)) return FALSE;
        *pResult = result;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry) return FALSE;
    // The result starts at 0, which is what a handler that sets none returns to Windows.
    AFX_MSGCALL call = {wParam, lParam, 0, nullptr};
    entry->pfn(this, call);
    *pResult = call.result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its built-in behaviour this way: what the maps leave goes to its
    // former procedure.
    if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message being handled with its original parameters, so a handler that changes its
// arguments doesn't affect the default processing.
LRESULT CWnd::Default() {
    const MSG* msg = AfxGetCurrentMessage();
    // Outside a message, or during one for another window, there is nothing to repeat and the
    // result is 0.
    if (!msg || msg->hwnd != m_hWnd) return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Menus send code 0, accelerators 1: both are the command itself.
    int code = HIWORD(wParam);
    // A control's notification has its window in lParam, so a code of 1 stays 1 there. With lParam
    // 0, wParam 0x00010064 gives id 100 and CN_COMMAND.
    if (lParam == 0 && code == 1) code = CN_COMMAND;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    AFX_NOTIFY notify = {pResult, header};
    // The low word is the notification code, the high word WM_NOTIFY, which keeps it apart from
    // the 16-bit codes of WM_COMMAND. NM_CLICK, -2, becomes 0x004EFFFE.
    const int code = static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY));
    return OnCmdMsg(static_cast<UINT>(header->idFrom), code, &notify, nullptr);
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame doesn't find itself. For a popup ::GetParent gives the
    // owner, and the search goes on from there.
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        // The permanent lookup makes no temporaries on the way up; a temporary is a plain CWnd and
        // couldn't be a frame.
        CWnd* wnd = FromHandlePermanent(h);
        if (wnd && wnd->IsFrameWnd()) return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestor(m_hWnd, GA_ROOT)); }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int id) {
    // Returns the former id.
    return static_cast<int>(SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id)));
}

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        // A child gets the message before its own children do. FromHandle also covers children
        // without an object, so the recursion reaches the whole tree.
        if (deep) CWnd::FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep);
    }
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    const DWORD style = GetStyle();
    // Removal comes first, so a bit in both remove and add ends up set.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // Flags such as SWP_FRAMECHANGED make Windows apply a changed border; with 0 only the style
    // bits change.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

void CWnd::SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
    const int length = GetWindowTextLengthA(m_hWnd);
    // The length leaves out the terminating null, hence the extra character. ReleaseBuffer then
    // takes the string's length from the text really copied.
    char* buffer = text.GetBuffer(length + 1);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }

// A RECT is laid out as two points, so both corners are converted in one call; the null window
// stands for the screen.
void CWnd::ClientToScreen(RECT* rect) const { MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2); }

void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(RECT* rect) const { MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    // A null window is HWND_TOP: without SWP_NOZORDER in flags this window moves to the top.
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::CenterWindow(CWnd* alternateOwner) {
    // For a popup this is its owner, for a child its parent; the desktop serves when there is
    // neither.
    HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (!around) around = GetDesktopWindow();
    RECT outer, own;
    ::GetWindowRect(around, &outer);
    ::GetWindowRect(m_hWnd, &own);
    const int cx = own.right - own.left, cy = own.bottom - own.top;
    // With outer from 100 to 900 and a width of 200, x is 100 + (800 - 200) / 2 = 400. A window
    // larger than outer sticks out equally on both sides.
    POINT at = {outer.left + (outer.right - outer.left - cx) / 2, outer.top + (outer.bottom - outer.top - cy) / 2};
    // A child is positioned in its parent's client coordinates, while the rectangles above are in
    // screen coordinates.
    if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::ValidateRect(const RECT* rect) { ::ValidateRect(m_hWnd, rect); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }

// Returns the window that had the focus before, perhaps as a temporary object.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }

int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
}

void CWnd::GetScrollRange(int bar, int* minPos, int* maxPos) const { ::GetScrollRange(m_hWnd, bar, minPos, maxPos); }

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw) {
    // The size is filled in for the caller, but fMask must be set already; GetScrollInfo sets
    // both.
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    // The Windows call returns the scroll position, where 0 is a valid value and no failure, so
    // its result isn't passed on.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::GetScrollLimit(int bar) const {
    SCROLLINFO info = {};
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE)) return 0;
    // The last position still shows a full page: range 0 to 99 with page 10 gives 99 - 9 = 90, and
    // page 0 gives 99. A page of 200 would give -100, so the result is held at nMin.
    const int limit = info.nMax - (info.nPage ? static_cast<int>(info.nPage) - 1 : 0);
    return limit > info.nMin ? limit : info.nMin;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }

BOOL CWnd::EnableScrollBar(int bar, UINT arrows) { return ::EnableScrollBar(m_hWnd, static_cast<UINT>(bar), arrows); }

void CWnd::ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip) {
    ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
}

// This and the handlers below ignore their arguments and let Default repeat the message, so
// calling the base handler from an override gives the standard behaviour. Here -1 would make the
// creation fail.
int CWnd::OnCreate(LPCREATESTRUCTA) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// For an ordinary window the default destroys it; an override that doesn't call this keeps the
// window open.
void CWnd::OnClose() { Default(); }
// The default validates the update region; without that, or a paint DC, WM_PAINT would keep
// coming.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
// The default hands the wheel on to the parent, so an unhandled turn can scroll an outer window.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// The default releases the mouse capture if this window has it.
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
