// The library's static objects, built in this order when the library loads
// and destroyed in the reverse order when it unloads.
#include "host/kurvex_app.h"

CKurvexApp theApp;
