// CStdioFile: a CFile for text. In text mode (the default) each "\n" written
// becomes CR LF and CR LF read becomes "\n"; typeBinary translates nothing.
// Reads are buffered, yet GetPosition always gives the byte offset of the next
// unread byte, and Seek back to such a position reads on exactly there.
// Writes are buffered too and reach the file at Flush, Close, a seek, a read,
// or when the buffer is full; a write error is raised there.
#pragma once
#include <memory>

#include "classlib/file.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    // Writes what is still buffered (errors are not reported here), then closes.
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG length) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Null writes nothing.
    void WriteString(const char* text);
    // The next line without its end (LF or CR LF); FALSE at the end of the
    // file. A NUL ends the line's text; the rest of the line is skipped.
    BOOL ReadString(CString& line);
    // As fgets: at most maxChars - 1 characters up to and with the '\n' (a
    // longer line comes in pieces) and a NUL; null at the end of the file.
    char* ReadString(char* buffer, UINT maxChars);
    // The next line as ReadString(CString&) gives it, without a copy: text
    // points into the file's own buffer (or, for a line longer than the
    // buffer, a copy of the file's), ends in a NUL, and stays valid until
    // the next call on the file. FALSE at the end of the file. The kLineSlack
    // bytes before text and after its NUL may be read too (their values are
    // unspecified), so that a reader can take the line in whole vectors.
    BOOL ReadLine(const char*& text, UINT& length);
    static const UINT kLineSlack = 64;
    // The next count bytes (at most kInSize) as the file holds them, in
    // either mode untranslated, without a copy: data points into the file's
    // own buffer and stays valid until the next call on the file. Fewer than
    // count only at the end of the file.
    UINT ReadInPlace(const char*& data, UINT count);

    static const UINT kInSize = 65536;  // bytes that one read of the file takes

private:
    int GetChar();  // the next character after translation, -1 at the end
    int NextByte();
    bool Fill();
    bool FillBehind();  // reads on behind the unread bytes, which move to the buffer's start
    void DropBuffer();  // the handle back at the next unread byte
    void WriteOut();    // the buffered writes into the file
    void WriteOutQuietly();

    bool m_bText = true;
    char* In() const { return m_buffer.get() + kLineSlack; }
    // kLineSlack, then kInSize read bytes and room for a NUL, then kLineSlack; made at the first read
    std::unique_ptr<char[]> m_buffer;
    UINT m_nNext = 0;           // next unread byte in In()
    UINT m_nEnd = 0;            // bytes in In(); 0: nothing buffered
    ULONGLONG m_nBufferAt = 0;  // file offset of In()[0]
    static const UINT kOutSize = 262144;
    std::unique_ptr<char[]> m_out;  // kOutSize written bytes, translated, not yet in the file; made at the first write
    UINT m_nOut = 0;
    std::unique_ptr<char[]> m_longLine;  // ReadLine's line when it does not fit the buffer, with the slack
};
