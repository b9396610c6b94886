#include "classlib/stdio_file.h"

#include <emmintrin.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The first byte c of text[0 .. size - 1], or null: sixteen bytes per step, as
// the runtime's memchr goes byte by byte.
const char* FindByte(const char* text, size_t size, char c) {
    const __m128i wanted = _mm_set1_epi8(c);
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted));
        if (hits) return text + i + __builtin_ctz(static_cast<unsigned>(hits));
    }
    for (; i < size; ++i)
        if (text[i] == c) return text + i;
    return nullptr;
}

// The first LF or NUL of text[0 .. size - 1], or null: the end of a line's
// text in one pass.
const char* FindLineStop(const char* text, size_t size) {
    const __m128i lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
    const auto stops = [&](size_t at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        return _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, nul));
    };
    size_t i = 0;
    // Sixty-four bytes per step: a data row of some 150 characters ends in
    // the third, whatever its length, so that the step's test is foreseen.
    for (; i + 64 <= size; i += 64) {
        const __m128i a = stops(i), b = stops(i + 16), c = stops(i + 32), d = stops(i + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) {
            const uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(a)) |
                                 static_cast<uint32_t>(_mm_movemask_epi8(b)) << 16;
            const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(c)) |
                                  static_cast<uint32_t>(_mm_movemask_epi8(d)) << 16;
            return text + i + (low ? __builtin_ctz(low) : 32 + __builtin_ctz(high));
        }
    }
    for (; i + 16 <= size; i += 16) {
        const int hits = _mm_movemask_epi8(stops(i));
        if (hits) return text + i + __builtin_ctz(static_cast<unsigned>(hits));
    }
    for (; i < size; ++i)
        if (text[i] == '\n' || text[i] == '\0') return text + i;
    return nullptr;
}

}  // namespace

CStdioFile::~CStdioFile() { WriteOutQuietly(); }

void CStdioFile::WriteOut() {
    const UINT n = m_nOut;
    m_nOut = 0;  // written once, even when the write fails
    if (n) CFile::Write(m_out.get(), n);
}

void CStdioFile::WriteOutQuietly() {
    try {
        WriteOut();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    WriteOutQuietly();  // into the file open so far, which Open closes
    m_nNext = m_nEnd = 0;
    m_bText = !(openFlags & typeBinary);
    return CFile::Open(fileName, openFlags & ~(typeText | typeBinary), error);
}

bool CStdioFile::Fill() {
    WriteOut();
    // The handle stands right behind the buffered bytes.
    m_nBufferAt = m_nEnd ? m_nBufferAt + m_nEnd : CFile::GetPosition();
    m_nNext = 0;
    if (!m_buffer) m_buffer.reset(new char[kInSize + 1 + 2 * kLineSlack]());
    m_nEnd = CFile::Read(In(), kInSize);
    return m_nEnd > 0;
}

bool CStdioFile::FillBehind() {
    if (m_nEnd == 0) return Fill();
    WriteOut();
    const UINT rest = m_nEnd - m_nNext;
    memmove(In(), In() + m_nNext, rest);
    m_nBufferAt += m_nNext;  // the handle still stands right behind the buffered bytes
    m_nNext = 0;
    m_nEnd = rest;
    const UINT got = CFile::Read(In() + rest, kInSize - rest);
    m_nEnd += got;
    return got > 0;
}

int CStdioFile::NextByte() {
    if (m_nNext == m_nEnd && !Fill()) return -1;
    return static_cast<unsigned char>(In()[m_nNext++]);
}

int CStdioFile::GetChar() {
    const int c = NextByte();
    if (c != '\r' || !m_bText) return c;
    if (m_nNext == m_nEnd && !Fill()) return c;
    if (In()[m_nNext] != '\n') return c;
    ++m_nNext;
    return '\n';
}

void CStdioFile::DropBuffer() {
    if (m_nEnd == 0) return;
    const ULONGLONG next = m_nBufferAt + m_nNext;
    m_nNext = m_nEnd = 0;
    CFile::Seek(static_cast<LONGLONG>(next), begin);
}

UINT CStdioFile::Read(void* buffer, UINT count) {
    char* out = static_cast<char*>(buffer);
    UINT n = 0;
    for (int c; n < count && (c = GetChar()) >= 0;) out[n++] = static_cast<char>(c);
    return n;
}

void CStdioFile::Write(const void* buffer, UINT count) {
    DropBuffer();
    if (!m_out) m_out.reset(new char[kOutSize]);
    const char* in = static_cast<const char*>(buffer);
    const char* const end = in + count;
    while (in < end) {
        if (kOutSize - m_nOut < 3) WriteOut();
        char* out = m_out.get() + m_nOut;
        if (!m_bText) {
            const UINT run = std::min(kOutSize - m_nOut, static_cast<UINT>(end - in));
            memcpy(out, in, run);
            m_nOut += run;
            in += run;
            continue;
        }
        // Sixteen bytes a step, stored before they are looked at: a line end
        // among them becomes CR LF and the next step begins behind it.
        char* const room = m_out.get() + kOutSize - 2;  // a CR LF may end at the buffer's end
        const __m128i lineEnd = _mm_set1_epi8('\n');
        while (end - in >= 16 && room - out >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineEnd)));
            if (hits == 0) {
                in += 16;
                out += 16;
                continue;
            }
            const unsigned at = static_cast<unsigned>(__builtin_ctz(hits));
            in += at + 1;
            out += at;
            *out++ = '\r';
            *out++ = '\n';
        }
        for (; in < end && out < room; ++in) {
            if (*in == '\n') *out++ = '\r';
            *out++ = *in;
        }
        m_nOut = static_cast<UINT>(out - m_out.get());
    }
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    WriteOut();
    DropBuffer();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
    if (m_nOut) return CFile::GetPosition() + m_nOut;
    return m_nEnd ? m_nBufferAt + m_nNext : CFile::GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
    const ULONGLONG length = CFile::GetLength();
    const ULONGLONG end = GetPosition();
    return end > length ? end : length;
}

void CStdioFile::SetLength(ULONGLONG length) {
    WriteOut();
    DropBuffer();
    CFile::SetLength(length);
}

void CStdioFile::Flush() {
    WriteOut();
    CFile::Flush();
}

void CStdioFile::Close() {
    m_nNext = m_nEnd = 0;
    try {
        WriteOut();
    } catch (CException*) {
        CFile::Abort();  // closed all the same; the write error is what the caller hears
        throw;
    }
    CFile::Close();
}

void CStdioFile::Abort() {
    m_nNext = m_nEnd = m_nOut = 0;
    CFile::Abort();
}

void CStdioFile::WriteString(const char* text) {
    if (text) Write(text, static_cast<UINT>(strlen(text)));
}

BOOL CStdioFile::ReadString(CString& line) {
    line.Empty();
    int c = GetChar();
    if (c < 0) return FALSE;
    char piece[256];
    UINT n = 0;
    bool ended = false;  // a NUL was read: the rest of the line is skipped
    for (; c >= 0 && c != '\n'; c = GetChar()) {
        if (c == 0) ended = true;
        if (ended) continue;
        piece[n++] = static_cast<char>(c);
        if (n == sizeof piece) {
            line += CString(piece, static_cast<int>(n));
            n = 0;
        }
    }
    line += CString(piece, static_cast<int>(n));
    return TRUE;
}

BOOL CStdioFile::ReadLine(const char*& text, UINT& length) {
    for (;;) {
        char* start = m_buffer ? In() + m_nNext : nullptr;
        const UINT buffered = m_nEnd - m_nNext;
        const char* stop = start ? FindLineStop(start, buffered) : nullptr;
        // A NUL ends the line's text; the line itself ends at its LF.
        const char* lineEnd =
            stop && *stop == '\0' ? FindByte(stop, buffered - static_cast<UINT>(stop - start), '\n') : stop;
        UINT n;
        if (lineEnd) {
            n = static_cast<UINT>(lineEnd - start);
            m_nNext += n + 1;
            if (stop != lineEnd)
                n = static_cast<UINT>(stop - start);
            else if (m_bText && n > 0 && start[n - 1] == '\r')
                --n;  // CR LF reads as LF
        } else if (buffered == kInSize) {
            // Longer than the buffer: character by character, then copied with the slack.
            CString line;
            ReadString(line);
            n = static_cast<UINT>(line.GetLength());
            m_longLine.reset(new char[n + 1 + 2 * kLineSlack]());
            memcpy(m_longLine.get() + kLineSlack, line.GetString(), n + 1);
            text = m_longLine.get() + kLineSlack;
            length = n;
            return TRUE;
        } else if (FillBehind()) {
            continue;
        } else if (buffered == 0) {
            return FALSE;
        } else {
            n = buffered;  // the last line, without a line end; the unread bytes now start the buffer
            m_nNext = m_nEnd;
            start = In();
            if (const char* nul = FindByte(start, n, '\0')) n = static_cast<UINT>(nul - start);
        }
        start[n] = '\0';
        text = start;
        length = n;
        return TRUE;
    }
}

UINT CStdioFile::ReadInPlace(const char*& data, UINT count) {
    if (count > kInSize) count = kInSize;
    while (m_nEnd - m_nNext < count && FillBehind()) {
    }
    const UINT n = m_nEnd - m_nNext < count ? m_nEnd - m_nNext : count;
    data = m_buffer ? In() + m_nNext : nullptr;
    m_nNext += n;
    return n;
}

char* CStdioFile::ReadString(char* buffer, UINT maxChars) {
    if (!buffer || maxChars == 0) return nullptr;
    UINT n = 0;
    for (int c; n + 1 < maxChars && (c = GetChar()) >= 0;) {
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return n ? buffer : nullptr;
}
