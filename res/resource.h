// Resource ids shared by the resource script and the code.
#pragma once

// Message box texts.
#define IDP_SOCKETS_INIT_FAILED 101

// Messages of the dated controller log reader.
#define IDS_LOG_TOO_FEW_ROWS 32778
#define IDS_LOG_LINE_ERROR 32779
#define IDS_LOG_TIME_ERROR 32780
#define IDS_LOG_CREATE_FAILED 32782
#define IDS_LOG_TOO_MANY_ANALOG 32783
#define IDS_LOG_TOO_MANY_DIGITAL 32784

// The graph's text in a window too small for it.
#define IDS_ENLARGE_WINDOW 63360
