// The class library's exceptions. They are thrown by pointer and caught as
// `catch (CException* e) { ...; e->Delete(); }`.
#pragma once
#include <new>

#include "classlib/object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}

    // Frees an exception made with new; a static one (out of memory) stays.
    void Delete();

    // Writes the message of the error into text (at most maxChars - 1
    // characters and a NUL); FALSE when there is no message.
    virtual BOOL GetErrorMessage(char* text, UINT maxChars, UINT* helpContext = nullptr) const;

protected:
    static BOOL CopyErrorMessage(const char* message, char* text, UINT maxChars, UINT* helpContext);

private:
    BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL autoDelete = TRUE) : CException(autoDelete) {}
    BOOL GetErrorMessage(char* text, UINT maxChars, UINT* helpContext = nullptr) const override;
};

// An index or argument outside what the called member accepts.
class CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    BOOL GetErrorMessage(char* text, UINT maxChars, UINT* helpContext = nullptr) const override;
};

// Throws one static exception: out of memory there may be no memory for a new one.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();

namespace kx {

// Runs f and turns the standard library's out-of-memory into the class library's.
template <class F>
auto WithMemoryException(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

}  // namespace kx
