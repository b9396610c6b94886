// The print preview: a window that takes the place of its frame's pane and
// shows the printed page, drawn by the view's own printing code on a device
// that has the printer's metrics and is scaled onto the screen. A Print button
// closes it and prints; a Close button gives the frame its pane back.
#pragma once
#include <memory>

#include "classlib/classlib_res.h"
#include "classlib/wnd/print_dialog.h"
#include "classlib/wnd/wnd.h"

class CView;
class CFrameWnd;

class CPreviewView : public CWnd {
public:
    static const UINT kPrintButtonId = ID_FILE_PRINT;
    static const UINT kCloseButtonId = AFX_ID_PREVIEW_CLOSE;
    static const UINT kParkedPaneId = 0xEA21;   // the frame's pane while the preview shows

    // Opens the preview of view's page in view's frame; null when there is no
    // frame, one is open already or the window cannot be made.
    static CPreviewView* Open(CView* view, std::unique_ptr<CPrintInfo> info);
    // The preview shown in the frame, or null.
    static CPreviewView* Find(CFrameWnd* frame);

    // Gives the frame its pane back and destroys the preview (and this object).
    void Close();
    // Where the page lies in the client area.
    CRect PageRect() const;

protected:
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override { delete this; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);

private:
    CPreviewView(CView* view, std::unique_ptr<CPrintInfo> info);
    void PlaceButtons();
    void DrawPage(CDC& screen);

    CView* m_pView;
    CFrameWnd* m_pFrame;
    std::unique_ptr<CPrintInfo> m_pInfo;
    CDC m_printerDC;  // the real printer's DC; a test's stand-in is used in its place
    CDC* m_pPrinter;
    CWnd* m_pParkedPane = nullptr;
    CWnd m_btnPrint;
    CWnd m_btnClose;
};
