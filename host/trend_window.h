// The trend window that KurvexCreateWindow puts into a window of the host: a
// child frame holding a static splitter with the value table on the left and
// the graph on the right.
#pragma once
#include "classlib/wnd/frame_wnd.h"
#include "classlib/wnd/splitter_wnd.h"

// The trend window's splitter: a pane destroyed on its own takes its view's
// pointer with it.
class CTrendSplitter : public CSplitterWnd {
protected:
    DECLARE_MESSAGE_MAP()
    void OnParentNotify(UINT message, LPARAM lParam);
};

// The trend window's frame. When its window is destroyed (with the host's
// window, at the latest) it clears the library's pointers to it and to the
// splitter and views inside it; it deletes itself afterwards, its splitter
// with it.
class CTrendFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTrendFrame)
public:
    CTrendSplitter m_wndSplitter;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();
};

// Makes the trend window in parent and points g_pFrame, g_pSplitter,
// g_pTextView and g_pGrafView at it; a window made before stays where it is.
// When a step fails, whatever was made is destroyed again and the pointers
// are null. Both views show the live store.
void CreateTrendWindow(HWND parent);
