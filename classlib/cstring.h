// CString: a text of 8-bit characters in the system code page.
// Copying, joining and cutting go by the length; searching and comparing treat
// the text as a C string. A text never holds a NUL unless put there through
// GetBuffer / ReleaseBuffer(n). Out of memory raises CMemoryException, an
// index outside the text CInvalidArgException.
#pragma once
#include <stdarg.h>
#include <windows.h>

class CString {
public:
    CString() noexcept : m_pch(nullptr), m_nLength(0), m_nCapacity(0) {}
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* text);  // null gives an empty text
    // The first count characters of text, fewer when text ends before them.
    CString(const char* text, int count);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    int GetLength() const { return m_nLength; }
    BOOL IsEmpty() const { return m_nLength == 0; }
    void Empty();

    operator const char*() const { return GetString(); }
    const char* GetString() const { return m_pch ? m_pch : ""; }

    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    // Cut to the text: counts below 0 count as 0, beyond the end as the rest.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Index of the first match at or after start, -1 for none.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    // Each returns the number of replaced or removed places.
    int Replace(char oldChar, char newChar);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);

    CString& TrimLeft();
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(const char* chars);
    CString& Trim();
    CString& Trim(const char* chars);
    CString& MakeUpper();
    CString& MakeLower();

    // A buffer of at least minLength characters and a NUL, holding the text;
    // ReleaseBuffer ends the change (-1: up to the first NUL).
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // The string resource id of the current resource module; FALSE (and an
    // empty text) when there is none.
    BOOL LoadString(UINT id);

    // Through kx::FormatTextV: numbers never follow the C locale.
    void Format(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
    void FormatV(const char* format, va_list args);

private:
    void Assign(const char* text, int count);
    void Append(const char* text, int count);
    void PutAt(int at, const char* text, int count);  // text from at on, the rest dropped
    void Reserve(int capacity);
    void SetLength(int length);
    CString& TrimEnds(const char* chars, bool left, bool right);

    char* m_pch;      // null while nothing was allocated
    int m_nLength;
    int m_nCapacity;  // characters, without the NUL
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
