// CStdioFile: line ends in text mode, lines read back with exact positions
// (also across the read buffer's edge), long lines, NUL bytes, binary mode.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classlib/stdio_file.h"
#include "kx_test.h"

namespace {

class StdioFileTest : public ::testing::Test {
protected:
    // Every call writes the same t.txt, so a test that needs two files open at once has to make
    // the second under another name.
    std::string Write(const std::string& bytes) {
        const std::string name = dir_.File("t.txt");
        kxtest::WriteFileBytes(name, bytes);
        return name;
    }
    void OpenRead(CStdioFile& file, const std::string& bytes, UINT mode = CFile::typeText) {
        // A failed ASSERT leaves only this helper; the calling test goes on with a file that is
        // not open.
        ASSERT_TRUE(file.Open(Write(bytes).c_str(), CFile::modeRead | mode));
    }
    kxtest::TempDir dir_;
};

// Reads until ReadString reports the end. Each line is copied as a C string, so a line holding a
// NUL would be cut there.
std::vector<std::string> AllLines(CStdioFile& file) {
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line)) lines.emplace_back(line.GetString());
    return lines;
}

TEST_F(StdioFileTest, TextModeWritesCrLfForEachLf) {
    const std::string name = dir_.File("w.txt");
    CStdioFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString("%QV72 Logger%\n");
    file.WriteString("\n");
    // A CR already in the text gets no special treatment: the LF after it still becomes CR LF,
    // which leaves CR CR LF in the file.
    file.WriteString("a;b\r\nc");
    file.WriteString(nullptr);
    const std::string many(3000, '\n');  // more than the translation buffer
    file.WriteString(many.c_str());
    // The position counts bytes in the file and not characters passed in: 13 + 2, then 2, then 7
    // for the doubled CR line, nothing for the null pointer, and 3000 * 2.
    EXPECT_EQ(file.GetPosition(), 15u + 2 + 7 + 6000);
    file.Close();
    std::string expected = "%QV72 Logger%\r\n\r\na;b\r\r\nc";
    for (int i = 0; i < 3000; ++i) expected += "\r\n";
    EXPECT_EQ(kxtest::ReadFileBytes(name), expected);
}

// ReadString still splits at LF in binary mode, but the CR before it stays part of the line, and
// nothing is added when writing.
TEST_F(StdioFileTest, BinaryModeTranslatesNothing) {
    const std::string name = dir_.File("b.bin");
    CStdioFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    file.WriteString("a\nb\r\n");
    file.SeekToBegin();
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "a");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "b\r");
    EXPECT_FALSE(file.ReadString(line));
    file.Close();
    EXPECT_EQ(kxtest::ReadFileBytes(name), "a\nb\r\n");
}

TEST_F(StdioFileTest, ReadsLinesEndingInLfOrCrLf) {
    // Only a CR directly before an LF belongs to the line end; a lone CR, even as the last byte,
    // is text. A line end at the end of the file does not begin another, empty line.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"one\r\n", {"one"}},
        {"\n\r\n\n", {"", "", ""}},
        {"a\rb\r\n", {"a\rb"}},
        {"end\r", {"end\r"}},
    };
    for (const auto& c : cases) {
        CStdioFile file;
        OpenRead(file, c.bytes);
        EXPECT_EQ(AllLines(file), c.lines) << c.bytes;
        // A read that finds nothing must also empty the string, so a caller never takes the
        // previous line for a new one.
        CString line("stale");
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());
    }
}

TEST_F(StdioFileTest, PositionIsTheNextUnreadByteAndSeekReturnsThere) {
    // A CR LF that straddles the 4096-byte read buffer, and lines after it.
    std::string bytes = std::string(4095, 'x') + "\r\n" + "second\r\nthird\nfourth\r\n";
    CStdioFile file;
    OpenRead(file, bytes);
    std::vector<ULONGLONG> starts;
    std::vector<std::string> lines;
    CString line;
    // The position is taken before each read, so there is one more start than there are lines, and
    // the last is the file's length.
    for (;;) {
        starts.push_back(file.GetPosition());
        if (!file.ReadString(line)) break;
        lines.emplace_back(line.GetString());
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 4095u);
    EXPECT_EQ(lines[1], "second");
    // 4095 + 2 = 4097, then 8 bytes for "second" with CR LF, 6 for "third" with a bare LF and 8
    // for "fourth", which ends at 4119.
    const std::vector<ULONGLONG> expected = {0, 4097, 4105, 4111, 4119};
    EXPECT_EQ(starts, expected);
    // i runs 2, 1, 0, so the last three lines are read again from the last backwards. Each seek
    // must override what the buffer still holds from further on.
    for (size_t i = 3; i-- > 0;) {
        file.Seek(static_cast<LONGLONG>(starts[i + 1]), CFile::begin);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line.GetString(), lines[i + 1]);
        EXPECT_EQ(file.GetPosition(), starts[i + 2]);
    }
    // Seek from the current place counts from the next unread byte.
    file.Seek(static_cast<LONGLONG>(starts[1]), CFile::begin);
    ASSERT_TRUE(file.ReadString(line));
    // After "second" the position is 4105, and going back 6 + 2 bytes gives 4097. Counting from
    // where the underlying file has been read ahead to would land elsewhere.
    file.Seek(-static_cast<LONGLONG>(lines[1].size() + 2), CFile::current);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "second");
}

TEST_F(StdioFileTest, TextReadCountsTranslatedCharacters) {
    CStdioFile file;
    OpenRead(file, "ab\r\ncd\r\nef\n");
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, 6), 6u);  // the characters of "ab" and "cd" with their line ends
    EXPECT_EQ(std::string(buf, 6), "ab\ncd\n");
    // Six characters came from eight bytes: the two CRs were dropped on the way but still count in
    // the position.
    EXPECT_EQ(file.GetPosition(), 8u);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "ef");
}

TEST_F(StdioFileTest, LongLinesGrowOrComeInPieces) {
    const std::string longLine(10000, 'L');
    {
        CStdioFile file;
        OpenRead(file, longLine + "\r\nshort\r\n");
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line.GetLength(), 10000);
        EXPECT_EQ(std::string(line.GetString()), longLine);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_STREQ(line, "short");
    }
    CStdioFile file;
    OpenRead(file, longLine + "\r\nshort\r\n");
    char buf[100];
    std::string joined;
    int pieces = 0;
    // Like fgets, this form fills at most size - 1 characters, adds a NUL and goes on within the
    // same line at the next call.
    while (file.ReadString(buf, sizeof buf)) {
        ASSERT_LT(strlen(buf), sizeof buf);
        joined += buf;
        ++pieces;
    }
    EXPECT_EQ(joined, longLine + "\nshort\n");
    // 101 pieces of 99 take 9999 characters. The last 'L' and its line end make one more piece,
    // and "short" another: 103.
    EXPECT_EQ(pieces, 10000 / 99 + 1 + 1);
}

// Unlike the CString form, the buffer form leaves the LF in the text, so a caller can tell a
// complete line from a cut one or from a last line without an end.
TEST_F(StdioFileTest, BufferReadingKeepsTheLineEndAsLf) {
    CStdioFile file;
    OpenRead(file, "Config;100\r\nlast");
    char buf[64];
    ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "Config;100\n");
    ASSERT_NE(file.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(file.ReadString(buf, sizeof buf), nullptr);
    EXPECT_EQ(file.ReadString(nullptr, 10), nullptr);
    EXPECT_EQ(file.ReadString(buf, 0), nullptr);
}

TEST_F(StdioFileTest, NulBytesEndTheLineTextOnly) {
    CStdioFile file;
    // The length has to be given, since the literal would otherwise stop at its first NUL.
    OpenRead(file, std::string("ab\0cd\r\n\0\nef", 11));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(line.GetLength(), 2);
    // The bytes "cd" after the NUL are not returned but are still consumed: this read starts at
    // byte 7, after the CR LF, and not at the "cd".
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "ef");
    EXPECT_EQ(file.GetPosition(), 11u);
    EXPECT_FALSE(file.ReadString(line));
}

// Every line has its NUL before the line end, so the CR that binary mode would keep never shows
// and both modes expect the same text and positions.
TEST_F(StdioFileTest, LinesInPlaceEndTheirTextAtANul) {
    for (const UINT mode : {static_cast<UINT>(CFile::typeText), static_cast<UINT>(CFile::typeBinary)}) {
        CStdioFile file;
        OpenRead(file, std::string("ab\0cd\r\n\0\nef\0\r\ng\0h", 17), mode);
        const struct {
            const char* text;
            ULONGLONG position;
        } lines[] = {{"ab", 7}, {"", 9}, {"ef", 14}, {"g", 17}};
        for (const auto& expected : lines) {
            const char* text;
            UINT length;
            ASSERT_TRUE(file.ReadLine(text, length));
            EXPECT_EQ(std::string(text, length), expected.text);
            // The text is ended with a NUL in place, so a caller can use the pointer as a C string
            // without copying.
            EXPECT_EQ(text[length], '\0');
            EXPECT_EQ(file.GetPosition(), expected.position);
        }
        const char* text;
        UINT length;
        EXPECT_FALSE(file.ReadLine(text, length));
    }
}

TEST_F(StdioFileTest, WritingAfterReadingContinuesAtTheNextUnreadByte) {
    const std::string name = Write("first\r\nsecond\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeReadWrite));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // The position is 7 although the buffer has been read further ahead, so "SEC" replaces "sec"
    // and the next read gives the rest of that line, "ond".
    file.WriteString("SEC");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "ond");
    // Cuts the file back to "first" and its line end. Buffered bytes from beyond the new end must
    // not be handed out afterwards.
    file.SetLength(7);
    EXPECT_FALSE(file.ReadString(line));
    file.Close();
    EXPECT_EQ(kxtest::ReadFileBytes(name), "first\r\n");
}

TEST_F(StdioFileTest, BufferedWritesKeepPositionsLengthAndOrder) {
    const std::string name = dir_.File("b.txt");
    std::string expected;
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        for (int i = 0; i < 5000; ++i) {  // well past the write buffer
            file.WriteString("row;1,5\n");
            expected += "row;1,5\r\n";
        }
        // Both answers have to include rows that may still be in the write buffer: 5000 rows of 9
        // bytes make 45000.
        EXPECT_EQ(file.GetPosition(), expected.size());
        EXPECT_EQ(file.GetLength(), expected.size());
        file.Seek(0, CFile::begin);
        // The rows written so far must keep their places when the position moves, and "ROW" must
        // replace three bytes at the start without disturbing the rest of the line.
        file.WriteString("ROW");
        expected.replace(0, 3, "ROW");
        CString line;
        ASSERT_TRUE(file.ReadString(line));  // reading sees what was written before it
        EXPECT_STREQ(line, ";1,5");
        file.Seek(0, CFile::end);
        file.WriteString("last\n");
        expected += "last\r\n";
    }  // the destructor writes what is still buffered
    EXPECT_EQ(kxtest::ReadFileBytes(name), expected);

    // Abort drops the buffered text where the destructor above wrote it. The file is still empty
    // and not the old one, because modeCreate cut it on opening.
    CStdioFile dropped;
    ASSERT_TRUE(dropped.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite));
    dropped.WriteString("never\n");
    dropped.Abort();
    EXPECT_EQ(kxtest::ReadFileBytes(name), "");
}

// Writes the pieces in turn through a new file in text mode (mode 0) or
// binary mode and checks that the file holds them in order, each LF as CR LF
// in text mode and no other byte changed.
void ExpectPiecesWritten(const std::string& name, UINT mode, const std::vector<std::string>& pieces) {
    std::string expected;
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite | mode));
        for (const std::string& piece : pieces) {
            file.Write(piece.data(), static_cast<UINT>(piece.size()));
            // The expected bytes are worked out one character at a time, independently of how the
            // class splits its writes.
            for (char c : piece) expected += c == '\n' && mode == 0 ? std::string("\r\n") : std::string(1, c);
        }
        EXPECT_EQ(file.GetPosition(), expected.size());
        file.Close();
    }
    // Compared within EXPECT_TRUE, so a mismatch reports the mode and does not print megabytes of
    // file content.
    EXPECT_TRUE(kxtest::ReadFileBytes(name) == expected) << "mode " << mode;
}

// Pieces of every length around the size of the write buffer, line ends at
// and beside its edge: the file holds them in order, each LF as CR LF.
TEST_F(StdioFileTest, WritesAcrossTheBufferEdgeKeepEveryByte) {
    std::vector<std::string> pieces;
    uint32_t seed = 7;
    for (int k = 0; k < 40; ++k) {
        // A fixed start and arithmetic that wraps at 32 bits give the same pieces on every run, so
        // a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        // Lengths run from 65516 for k = 0 to 65555 for k = 39.
        std::string piece(65536 - 20 + k, 'a' + k % 26);
        piece[seed % piece.size()] = '\n';
        // Puts an LF on the last, second last or third last byte in turn, so that its added CR can
        // fall to either side of the edge.
        piece[piece.size() - 1 - k % 3] = '\n';
        // Eight of the forty pieces shrink to two line ends, which also shifts where the following
        // pieces meet the edge.
        if (k % 5 == 0) piece = "\n\n";
        pieces.push_back(piece);
    }
    for (const UINT mode : {0u, static_cast<UINT>(CFile::typeBinary)})
        ExpectPiecesWritten(dir_.File("edge.txt"), mode, pieces);
}

// Writes of every length from 0 to 40 bytes, their line ends at every
// offset, the buffer's edge falling anywhere among them, across several
// buffers: each LF becomes CR LF in text mode, and no other byte changes.
TEST_F(StdioFileTest, ShortWritesWithLineEndsAnywhereKeepEveryByte) {
    std::vector<std::string> pieces;
    uint32_t seed = 11;
    // The step runs after a piece has been added, so back() always has one to measure. Empty
    // pieces add nothing to the total but are written too.
    for (size_t total = 0; total < (1u << 20) + 1000; total += pieces.back().size()) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are shifted out before the
        // remainder is taken.
        std::string piece((seed >> 8) % 41, 'x');
        for (size_t k = 0; k < piece.size(); ++k) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t r = (seed >> 16) % 8;
            // LF, CR and NUL each come up for one of eight values. The NULs check that Write goes
            // by the count given and not by the end of a string.
            piece[k] = r == 0 ? '\n' : r == 1 ? '\r' : r == 2 ? '\0' : static_cast<char>('a' + (seed >> 20) % 26);
        }
        pieces.push_back(piece);
    }
    for (const UINT mode : {0u, static_cast<UINT>(CFile::typeBinary)})
        ExpectPiecesWritten(dir_.File("short.txt"), mode, pieces);
}

// Lines read in place are the lines ReadString gives, at the same positions:
// CR LF across the read buffer's edge at every offset, lone CRs, NULs, a line
// longer than the buffer, a last line without its end; alone and taking turns
// with ReadString.
TEST_F(StdioFileTest, LinesInPlaceAreTheLinesReadString) {
    std::string bytes;
    // The standard fixes this generator's sequence for a given seed, so the file is the same on
    // every run.
    std::mt19937 random(12);
    for (int k = 0; k < 9000; ++k) {
        std::string line(random() % 40, 'a' + k % 26);
        if (k % 97 == 0 && !line.empty()) line[random() % line.size()] = '\0';
        // Gives the line a CR of its own before the line end, so CR CR LF or CR LF follows the
        // text.
        if (k % 89 == 0) line += '\r';
        bytes += line + (k % 3 ? "\r\n" : "\n");
        if (k == 4000) bytes += std::string(70000, 'x') + "\r\n";
    }
    // The CR is byte edge - 1 and the LF byte edge. With edge = 65536 the CR is the last byte of
    // the first 65536 and the LF the first one after them.
    for (size_t edge = 65536 - 3; edge <= 65536 + 1; ++edge) {  // CR LF on and beside the edge
        std::string shifted = std::string(edge - 1, 'y') + "\r\n" + bytes + "last";
        for (const UINT mode : {static_cast<UINT>(CFile::typeText), static_cast<UINT>(CFile::typeBinary)}) {
            // The first round reads every line in place; the second reads the odd ones with
            // ReadString, so each method must leave the buffer as the other needs it.
            for (int turns = 0; turns < 2; ++turns) {
                CStdioFile expected, inPlace;
                OpenRead(expected, shifted, mode);
                const std::string copy = dir_.File("copy.txt");
                kxtest::WriteFileBytes(copy, shifted);
                ASSERT_TRUE(inPlace.Open(copy.c_str(), CFile::modeRead | mode));
                CString line;
                int n = 0, wrong = 0;
                for (; expected.ReadString(line); ++n) {
                    std::string got;
                    if (turns && n % 2) {
                        CString other;
                        ASSERT_TRUE(inPlace.ReadString(other));
                        got = other.GetString();
                    } else {
                        const char* text;
                        UINT length;
                        ASSERT_TRUE(inPlace.ReadLine(text, length));
                        EXPECT_EQ(text[length], '\0');
                        got.assign(text, length);
                    }
                    // Text and position are both compared, as a wrong position would spoil later
                    // lines. The counter stops after four reports for a pair of files, since one
                    // slip can put thousands of lines out.
                    if ((got != line.GetString() || inPlace.GetPosition() != expected.GetPosition()) && ++wrong < 5)
                        ADD_FAILURE() << "edge " << edge << " mode " << mode << " line " << n;
                }
                const char* text;
                UINT length;
                EXPECT_FALSE(inPlace.ReadLine(text, length));
                // Guards against a loop that ended early on both sides: 9000 lines, the one of
                // 'y', the long one and "last" make 9003.
                EXPECT_GT(n, 9000);
            }
        }
    }
}

// Bytes in place after text lines: every byte as the file holds it (CR LF,
// NUL and all), in pieces of any size up to the buffer's, across its edge.
TEST_F(StdioFileTest, BytesInPlaceAreTheFileAsItStands) {
    std::string tail;
    std::mt19937 random(7);
    // Picks one of five bytes, CR, LF, NUL, 'x' or ';', so line ends and NULs fall everywhere in
    // the tail.
    for (int k = 0; k < 200000; ++k) tail += "\r\n\0x;"[random() % 5];
    const UINT pieces[] = {1, 13, 55, 4096, 65533, CStdioFile::kInSize, CStdioFile::kInSize + 9};
    // Gives heads of 65476, 65507 and 65538, so the bytes in place begin 60 or 29 before the 65536
    // mark or 2 after it.
    for (size_t head = 65536 - 60; head <= 65536 + 2; head += 31) {
        const std::string bytes = std::string(head - 2, 'h') + "\r\n" + tail;
        for (const UINT mode : {static_cast<UINT>(CFile::typeText), static_cast<UINT>(CFile::typeBinary)}) {
            CStdioFile file;
            OpenRead(file, bytes, mode);
            CString line;
            ASSERT_TRUE(file.ReadString(line));
            std::string got;
            for (size_t n = 0;; ++n) {
                const UINT want = pieces[n % (sizeof pieces / sizeof *pieces)];
                const char* data;
                const UINT count = file.ReadInPlace(data, want);
                got.append(data, count);
                ASSERT_EQ(file.GetPosition(), head + got.size());
                // A request beyond kInSize is cut to kInSize, so only a count below the smaller of
                // the two means the end. If the file ends exactly with a full piece, the next
                // round gets 0 and stops.
                if (count < (want < CStdioFile::kInSize ? want : CStdioFile::kInSize)) break;
            }
            EXPECT_EQ(got == tail, true) << "head " << head << " mode " << mode;
            const char* data;
            EXPECT_EQ(file.ReadInPlace(data, 10), 0u);
        }
    }
    // Lines read on where the bytes end.
    CStdioFile file;
    OpenRead(file, "one\r\n\r\nxy\r\ntwo\r\n");
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    const char* data;
    // The five bytes end between a CR and its LF. The LF left over then counts as the end of an
    // empty line, and "two" follows unharmed.
    ASSERT_EQ(file.ReadInPlace(data, 5), 5u);
    EXPECT_EQ(std::string(data, 5), "\r\nxy\r");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "two");
}

TEST_F(StdioFileTest, ReopeningStartsWithAnEmptyBuffer) {
    CStdioFile file;
    OpenRead(file, "one\r\ntwo\r\n");
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // The first read will have buffered "two" as well. If that survived closing, the reopened file
    // would begin with it and not with "one".
    file.Close();
    EXPECT_EQ(file.GetFilePath().GetLength(), 0);
    ASSERT_TRUE(file.Open(dir_.File("t.txt").c_str(), CFile::modeRead));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(line, "one");
    EXPECT_EQ(file.GetPosition(), 5u);
}

}  // namespace
