/*
 * Holds a text in one malloc buffer that it owns, described by pointer, length and capacity. Text
 * copied in goes through Assign or Append to PutAt, which reserves room, moves the bytes and lets
 * SetLength write the closing NUL. Nothing is allocated until room is needed, so a null pointer
 * with length 0 is a valid empty text that the members must allow for. Direct writing is bracketed
 * by GetBuffer and ReleaseBuffer, as in LoadString and FormatV; in between, the stored length need
 * not match the content.
 */
#include "classlib/cstring.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <utility>

#include "classlib/exceptions.h"
#include "classlib/format_text.h"
#include "classlib/module_state.h"

namespace {
const char kBlanks[] = " \t\n\v\f\r";

// Null counts as empty. Lengths are int and the buffer needs one more place for the NUL, so a
// longer text raises here instead of wrapping in the cast.
int LengthOf(const char* text) {
    if (!text) return 0;
    const size_t n = strlen(text);
    if (n > INT_MAX - 1) AfxThrowMemoryException();
    return static_cast<int>(n);
}

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
}  // namespace

// Delegating to the default constructor gives the members valid values before Assign reads them,
// and lets the destructor run if Assign throws.
CString::CString(const CString& other) : CString() { Assign(other.m_pch, other.m_nLength); }

CString::CString(CString&& other) noexcept : m_pch(other.m_pch), m_nLength(other.m_nLength), m_nCapacity(other.m_nCapacity) {
    other.m_pch = nullptr;
    other.m_nLength = other.m_nCapacity = 0;
}

CString::CString(const char* text) : CString() { Assign(text, LengthOf(text)); }

// strnlen looks at no more than count characters, so text needs no NUL within them: ("abcdef", 3)
// gives "abc", and a count of 10 stops at 6.
CString::CString(const char* text, int count) : CString() {
    if (text && count > 0) Assign(text, static_cast<int>(strnlen(text, static_cast<size_t>(count))));
}

CString::~CString() { free(m_pch); }

CString& CString::operator=(const CString& other) {
    if (this != &other) Assign(other.m_pch, other.m_nLength);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    // Without this test a self-move would free the buffer it is about to take over.
    if (this != &other) {
        free(m_pch);
        m_pch = other.m_pch;
        m_nLength = other.m_nLength;
        m_nCapacity = other.m_nCapacity;
        other.m_pch = nullptr;
        other.m_nLength = other.m_nCapacity = 0;
    }
    return *this;
}

// text may point into this very string, as in s = s.GetString() + 2; PutAt copes with that.
CString& CString::operator=(const char* text) {
    Assign(text, LengthOf(text));
    return *this;
}

CString& CString::operator+=(const CString& other) {
    Append(other.m_pch, other.m_nLength);
    return *this;
}

CString& CString::operator+=(const char* text) {
    Append(text, LengthOf(text));
    return *this;
}

CString& CString::operator+=(char ch) {
    Append(&ch, 1);
    return *this;
}

// The buffer and its capacity stay for the next use.
void CString::Empty() { SetLength(0); }

// Capacity at least doubles, so repeated appends reallocate rarely: from 15, a need for 16 gives
// 30, and a first request for 5 gives 15. If realloc fails, the old buffer and text are still
// intact when the exception leaves.
void CString::Reserve(int capacity) {
    if (capacity <= m_nCapacity) return;
    // From INT_MAX / 2 on, doubling is replaced by the largest capacity whose size with the NUL
    // still fits an int.
    int grown = m_nCapacity < INT_MAX / 2 ? m_nCapacity * 2 : INT_MAX - 1;
    if (grown < capacity) grown = capacity;
    if (grown < 15) grown = 15;
    char* p = static_cast<char*>(realloc(m_pch, static_cast<size_t>(grown) + 1));
    if (!p) AfxThrowMemoryException();
    // A first block has no content yet; the NUL makes it a readable empty text before anything is
    // copied in.
    if (!m_pch) p[0] = '\0';
    m_pch = p;
    m_nCapacity = grown;
}

// Does not check its argument: callers keep length between 0 and the capacity, and pass 0 while
// there is no buffer.
void CString::SetLength(int length) {
    m_nLength = length;
    if (m_pch) m_pch[length] = '\0';
}

void CString::Assign(const char* text, int count) {
    if (count > 0) PutAt(0, text, count);
    else Empty();
}

void CString::Append(const char* text, int count) {
    if (count > 0) PutAt(m_nLength, text, count);
}

// Writes count characters from at on and ends the text behind them: at 1, "xy" turns "abcd" into
// "axy". Callers pass a count above 0 and an at within the text.
void CString::PutAt(int at, const char* text, int count) {
    // Tested by subtraction because at + count itself could overflow.
    if (count > INT_MAX - 1 - at) AfxThrowMemoryException();
    // The text may lie in this string's own buffer, which Reserve may move.
    const bool inside = m_pch && text >= m_pch && text <= m_pch + m_nCapacity;
    // With length and capacity 15, s += s reserves 30 and the buffer may move; the offset finds
    // the source again in the new one.
    const ptrdiff_t offset = inside ? text - m_pch : 0;
    Reserve(at + count);
    // Source and target can overlap when the text comes from this buffer, which memcpy does not
    // allow.
    memmove(m_pch + at, inside ? m_pch + offset : text, static_cast<size_t>(count));
    SetLength(at + count);
}

// The place of the closing NUL is already out of range. On an empty text no index passes, so a
// null buffer is not read.
char CString::GetAt(int index) const {
    if (index < 0 || index >= m_nLength) AfxThrowInvalidArgException();
    return m_pch[index];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= m_nLength) AfxThrowInvalidArgException();
    m_pch[index] = ch;
}

int CString::Compare(const char* text) const { return strcmp(GetString(), text ? text : ""); }

int CString::CompareNoCase(const char* text) const { return _stricmp(GetString(), text ? text : ""); }

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Mid(int first) const { return Mid(first, m_nLength); }

// first is clamped before count because it sets the limit for count. For "hello", Mid(3, 10)
// becomes (3, 2) and gives "lo"; Mid(-2, 3) starts at 0 and still takes 3 characters, "hel".
CString CString::Mid(int first, int count) const {
    first = Clamp(first, 0, m_nLength);
    count = Clamp(count, 0, m_nLength - first);
    CString part;
    part.Assign(GetString() + first, count);
    return part;
}

CString CString::Right(int count) const {
    // Clamped before the subtraction so that the start cannot fall below 0: Right(9) of "hello"
    // becomes Mid(0, 5).
    count = Clamp(count, 0, m_nLength);
    return Mid(m_nLength - count, count);
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= m_nLength) return -1;
    const char* hit = strchr(m_pch + start, ch);
    // strchr also matches the closing NUL when asked for 0, hence the test of ch.
    return hit && ch ? static_cast<int>(hit - m_pch) : -1;
}

int CString::Find(const char* sub, int start) const {
    // Unlike the search for a character, start may equal the length here: an empty sub is then
    // found at the end, so Find("", 3) in "abc" gives 3.
    if (!sub || start < 0 || start > m_nLength) return -1;
    const char* hit = strstr(GetString() + start, sub);
    return hit ? static_cast<int>(hit - GetString()) : -1;
}

int CString::ReverseFind(char ch) const {
    if (!ch) return -1;
    const char* hit = strrchr(GetString(), ch);
    return hit ? static_cast<int>(hit - GetString()) : -1;
}

int CString::Replace(char oldChar, char newChar) {
    int count = 0;
    if (oldChar == newChar || !oldChar) return 0;
    for (int i = 0; i < m_nLength; ++i) {
        if (m_pch[i] == oldChar) {
            m_pch[i] = newChar;
            ++count;
        }
    }
    return count;
}

// Builds the outcome in a second string, so oldText and newText may point into this one. Matches
// are taken from left to right without overlap and inserted text is not searched again: "aaa" with
// "aa" replaced by "b" becomes "ba", count 1.
int CString::Replace(const char* oldText, const char* newText) {
    const int oldLength = LengthOf(oldText);
    if (oldLength == 0 || m_nLength == 0) return 0;
    const int newLength = LengthOf(newText);
    CString result;
    int count = 0;
    const char* p = m_pch;
    for (const char* hit; (hit = strstr(p, oldText)) != nullptr; p = hit + oldLength) {
        result.Append(p, static_cast<int>(hit - p));
        result.Append(newText, newLength);
        ++count;
    }
    // Without a match the text and its buffer stay as they were.
    if (count == 0) return 0;
    result.Append(p, static_cast<int>(m_pch + m_nLength - p));
    *this = std::move(result);
    return count;
}

// Closes the gaps in place: kept never runs ahead of i, so no character is overwritten before it
// was read. Removing 'a' from "banana" leaves "bnn" and returns 3.
int CString::Remove(char ch) {
    int kept = 0;
    for (int i = 0; i < m_nLength; ++i) {
        if (m_pch[i] != ch) m_pch[kept++] = m_pch[i];
    }
    const int removed = m_nLength - kept;
    SetLength(kept);
    return removed;
}

// chars is a set of single characters, not a word. The right end is cut first and bounds the left
// scan, so a text made up wholly of such characters ends with begin and end equal, hence empty.
// The loops also test the character itself because strchr would find the NUL that closes chars.
CString& CString::TrimEnds(const char* chars, bool left, bool right) {
    if (!chars) return *this;
    int begin = 0;
    int end = m_nLength;
    if (right) {
        while (end > 0 && strchr(chars, m_pch[end - 1]) && m_pch[end - 1]) --end;
    }
    if (left) {
        while (begin < end && strchr(chars, m_pch[begin]) && m_pch[begin]) ++begin;
    }
    // Moves the characters alone; SetLength then writes the NUL at the new end.
    if (begin > 0) memmove(m_pch, m_pch + begin, static_cast<size_t>(end - begin));
    if (m_pch) SetLength(end - begin);
    return *this;
}

CString& CString::TrimLeft() { return TrimEnds(kBlanks, true, false); }
CString& CString::TrimLeft(const char* chars) { return TrimEnds(chars, true, false); }
CString& CString::TrimRight() { return TrimEnds(kBlanks, false, true); }
CString& CString::TrimRight(const char* chars) { return TrimEnds(chars, false, true); }
CString& CString::Trim() { return TrimEnds(kBlanks, true, true); }
CString& CString::Trim(const char* chars) { return TrimEnds(chars, true, true); }

CString& CString::MakeUpper() {
    if (m_nLength) CharUpperBuffA(m_pch, static_cast<DWORD>(m_nLength));
    return *this;
}

CString& CString::MakeLower() {
    if (m_nLength) CharLowerBuffA(m_pch, static_cast<DWORD>(m_nLength));
    return *this;
}

// The pointer holds until the buffer next grows or is given away. A minLength below the current
// length still keeps the whole text.
char* CString::GetBuffer(int minLength) {
    Reserve(minLength > m_nLength ? minLength : m_nLength);
    // Reserve(0) allocates nothing, yet the caller must get a writable buffer.
    if (!m_pch) Reserve(1);
    return m_pch;
}

// When the text grows, the added places hold no defined characters until the caller fills them.
char* CString::GetBufferSetLength(int length) {
    if (length < 0) length = 0;
    GetBuffer(length);
    SetLength(length);
    return m_pch;
}

void CString::ReleaseBuffer(int newLength) {
    if (!m_pch) return;
    // The scan stops at the capacity, so a buffer filled without a NUL is still closed inside its
    // block.
    if (newLength < 0) newLength = static_cast<int>(strnlen(m_pch, static_cast<size_t>(m_nCapacity)));
    SetLength(newLength > m_nCapacity ? m_nCapacity : newLength);
}

BOOL CString::LoadString(UINT id) {
    // The resource API tells only how much it copied: grow until the text fits.
    for (int size = 256;; size *= 2) {
        const int n = ::LoadStringA(AfxGetResourceHandle(), id, GetBuffer(size - 1), size);
        // A result of size - 1 may be a cut text: 255 at size 256 leads to a try with 512, while
        // 254 is known to be whole. At 65536 whatever was copied is accepted.
        if (n < size - 1 || size >= 65536) {
            ReleaseBuffer(n > 0 ? n : 0);
            return n > 0;
        }
    }
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    va_list measure;
    // The measuring pass uses up the list it reads, so it works on a copy and leaves args for the
    // real pass.
    va_copy(measure, args);
    const int length = kx::FormatTextV(nullptr, 0, format, measure);
    va_end(measure);
    // Formatted into a new buffer: the arguments may point into this text.
    CString text;
    // The size counts the closing NUL, which the measured length does not.
    kx::FormatTextV(text.GetBuffer(length), static_cast<size_t>(length) + 1, format, args);
    text.ReleaseBuffer(length);
    *this = std::move(text);
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b) {
    CString result(a);
    result += b;
    return result;
}
