// The library's application object.
#pragma once
#include "classlib/winapp.h"

class CKurvexApp : public CWinApp {
public:
    CKurvexApp();
    // Starts Windows Sockets; FALSE (after telling the user) fails the load.
    BOOL InitInstance() override;
};
