/*
 * Implements exceptions thrown by pointer: the classes supply fixed messages and the Afx functions
 * throw the objects. A handler ends with Delete, which frees those marked for it, so static and
 * allocated exceptions share one way of handling.
 */
#include "classlib/exceptions.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

// One place is kept for the NUL: maxChars 4 cuts "Out of memory." to "Out".
BOOL CException::CopyErrorMessage(const char* message, char* text, UINT maxChars, UINT* helpContext) {
    if (helpContext) *helpContext = 0;
    if (!text || maxChars == 0) return FALSE;
    const size_t n = strnlen(message, maxChars - 1);
    memcpy(text, message, n);
    text[n] = '\0';
    return TRUE;
}

BOOL CException::GetErrorMessage(char* text, UINT maxChars, UINT* helpContext) const {
    // Gives the caller a valid empty text even though the result is FALSE.
    CopyErrorMessage("", text, maxChars, helpContext);
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(char* text, UINT maxChars, UINT* helpContext) const {
    return CopyErrorMessage("Out of memory.", text, maxChars, helpContext);
}

BOOL CInvalidArgException::GetErrorMessage(char* text, UINT maxChars, UINT* helpContext) const {
    return CopyErrorMessage("An invalid argument was given.", text, maxChars, helpContext);
}

void AfxThrowMemoryException() {
    // FALSE keeps Delete from freeing static storage.
    static CMemoryException outOfMemory(FALSE);
    throw &outOfMemory;
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
