#include "host/kurvex_app.h"

#include "classlib/message_box.h"
#include "classlib/socket_init.h"
#include "res/resource.h"

// Without a name of its own the application is named after the library's file.
CKurvexApp::CKurvexApp() : CWinApp(nullptr) {}

BOOL CKurvexApp::InitInstance() {
    CWinApp::InitInstance();
    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED, MB_OK);
        return FALSE;
    }
    return TRUE;
}
