// String resources of the class library itself.
#pragma once

#define AFX_IDP_NO_PRINTER 0xF200            // printing or preview without a printer
#define AFX_IDP_FAILED_TO_START_PRINT 0xF201  // the print job could not be started
#define AFX_IDP_FAILED_TO_PRINT 0xF202        // a page could not be printed
#define AFX_IDS_PREVIEW_PRINT 0xF210          // the preview's buttons
#define AFX_IDS_PREVIEW_CLOSE 0xF211

// Standard commands.
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_EDIT_COPY 0xE122
#define AFX_ID_PREVIEW_CLOSE 0xE300
