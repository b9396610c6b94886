/*
 * The id form loads its string and hands it to the text form, which replaces null text with an
 * empty one and shows the box.
 */
#include "classlib/message_box.h"

#include "classlib/cstring.h"
#include "classlib/seams.h"
#include "classlib/winapp.h"

int AfxMessageBox(const char* text, UINT type, UINT) {
    const CWinApp* app = AfxGetApp();
    return kx::ShowMessageBox(GetActiveWindow(), text ? text : "", app ? app->m_pszAppName : nullptr, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type);
}
