#include "classlib/stdio_file.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::~CStdioFile() { WriteOutQuietly(); }

void CStdioFile::WriteOut() {
    const UINT n = m_nOut;
    m_nOut = 0;  // written once, even when the write fails
    if (n) CFile::Write(m_out, n);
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
    m_nEnd = CFile::Read(m_buffer, sizeof m_buffer);
    return m_nEnd > 0;
}

int CStdioFile::NextByte() {
    if (m_nNext == m_nEnd && !Fill()) return -1;
    return static_cast<unsigned char>(m_buffer[m_nNext++]);
}

int CStdioFile::GetChar() {
    const int c = NextByte();
    if (c != '\r' || !m_bText) return c;
    if (m_nNext == m_nEnd && !Fill()) return c;
    if (m_buffer[m_nNext] != '\n') return c;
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
    const char* in = static_cast<const char*>(buffer);
    for (UINT i = 0; i < count; ++i) {
        if (m_nOut + 2 > sizeof m_out) WriteOut();
        if (in[i] == '\n' && m_bText) m_out[m_nOut++] = '\r';
        m_out[m_nOut++] = in[i];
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
