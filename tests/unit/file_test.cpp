// CFile over Win32 handles: why an open fails, reading, writing and moving,
// the file's full path, and closing.
#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "classlib/file.h"
#include "kx_test.h"

namespace {

// Runs CFile against real files in a temporary directory that each test gets anew with its
// fixture. Open reports failure by returning FALSE and filling an optional CFileException, while
// Read, Write and Seek throw one; CauseOf turns such a throw into a number that can be compared.
// Sharing modes double as a probe: an exclusive open succeeds only when no earlier handle is left
// open, which shows that closing really happened.
class FileTest : public ::testing::Test {
protected:
    kxtest::TempDir dir_;
};

// The cause of the CFileException that f raises, -1 when it raises none.
template <class F>
int CauseOf(F f) {
    try {
        f();
    } catch (CException* e) {
        // -2 marks an exception of another class, so it is not mistaken for -1, nothing thrown.
        // The cause is read before Delete, since the object may not exist afterwards.
        const int cause = e->IsKindOf(RUNTIME_CLASS(CFileException)) ? static_cast<CFileException*>(e)->m_cause : -2;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST_F(FileTest, OpenFailuresTellTheirCause) {
    kxtest::WriteFileBytes(dir_.File("busy.txt"), "x");
    CFile holder;
    // The holder stays open during the whole loop, so the busy.txt rows fail whatever sharing they
    // ask for themselves.
    ASSERT_TRUE(holder.Open(dir_.File("busy.txt").c_str(), CFile::modeRead | CFile::shareExclusive));
    // A missing directory gives badPath even with modeCreate, because creating a file does not
    // create its directory. A missing file in an existing directory gives fileNotFound, and
    // opening the directory itself for writing gives accessDenied.
    const struct {
        std::string name;
        UINT flags;
        int cause;
    } cases[] = {
        {dir_.File("missing\\trend.csv"), CFile::modeRead, CFileException::badPath},
        {dir_.File("missing\\trend.csv"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {dir_.File("trend.csv"), CFile::modeRead, CFileException::fileNotFound},
        {dir_.File("trend.csv"), CFile::modeReadWrite, CFileException::fileNotFound},
        {dir_.Path(), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {dir_.File("busy.txt"), CFile::modeRead, CFileException::sharingViolation},
        {dir_.File("busy.txt"), CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation},
    };
    for (const auto& c : cases) {
        // New objects for each row keep a cause or handle of the row before from passing as this
        // row's result.
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.name.c_str(), c.flags, &error)) << c.name;
        EXPECT_EQ(error.m_cause, c.cause) << c.name;
        EXPECT_GT(error.m_lOsError, 0) << c.name;
        // The cause and the system error must agree: mapping the stored code again has to give the
        // stored cause.
        EXPECT_EQ(CFileException::OsErrorToException(error.m_lOsError), c.cause) << c.name;
        EXPECT_STREQ(error.m_strFileName, c.name.c_str());
        EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(file.Open(c.name.c_str(), c.flags));  // without an exception object
    }
}

TEST_F(FileTest, SharedOpensOfOneFile) {
    const std::string name = dir_.File("shared.txt");
    kxtest::WriteFileBytes(name, "abc");
    CFile reader;
    ASSERT_TRUE(reader.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CFile second;
    // Two readers that deny writing can coexist, as neither asks for write access.
    EXPECT_TRUE(second.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CFile writer;
    CFileException error;
    // The writer denies nothing itself, yet it fails because the open readers refuse to share
    // writing.
    EXPECT_FALSE(writer.Open(name.c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
}

TEST_F(FileTest, WriteReadSeekAndLength) {
    const std::string name = dir_.File("data.bin");
    CFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("0123456789", 10);
    // Writing zero bytes is no error and moves nothing, so the position stays at 10.
    file.Write("", 0);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // 10 - 4 = 6, which leaves four bytes. The read below asks for 16 and returns 4, a short count
    // and not an exception.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // Zero filling supplies the terminator that the text comparison needs after the four bytes
    // read.
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "6789");
    EXPECT_EQ(file.Read(buf, sizeof buf), 0u);  // at the end
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    // Relative to the current position: 2 + 3 = 5.
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    EXPECT_EQ(file.SeekToBegin(), 0u);
    EXPECT_EQ(file.SeekToEnd(), 10u);
    // The position was 10, beyond the new end, and moves to 4 together with the length.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetPosition(), 4u);
    file.Flush();
    file.Close();
    EXPECT_EQ(kxtest::ReadFileBytes(name), "0123");
}

TEST_F(FileTest, FailedOperationsRaiseFileExceptions) {
    const std::string name = dir_.File("w.bin");
    CFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite));
    char buf[4];
    // The file was opened for writing only, so its handle lacks read access.
    EXPECT_EQ(CauseOf([&] { file.Read(buf, sizeof buf); }), CFileException::accessDenied);
    // One byte before the start is no valid position.
    EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.Close();
    // A closed file has no handle, which is reported as invalidFile rather than as a matter of
    // access.
    EXPECT_EQ(CauseOf([&] { file.Read(buf, sizeof buf); }), CFileException::invalidFile);
    EXPECT_EQ(CauseOf([&] { file.Write("x", 1); }), CFileException::invalidFile);
    CFile reader;
    ASSERT_TRUE(reader.Open(name.c_str(), CFile::modeRead));
    EXPECT_EQ(CauseOf([&] { reader.Write("x", 1); }), CFileException::accessDenied);
    try {
        reader.Write("x", 1);
    } catch (CFileException* e) {
        EXPECT_STREQ(e->m_strFileName, reader.GetFilePath());  // the full path
        e->Delete();
    }
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
    const std::string name = dir_.File("keep.txt");
    // The text is 11 characters long: that length must survive modeNoTruncate, while modeCreate
    // alone leaves 0.
    kxtest::WriteFileBytes(name, "old content");
    {
        CFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
        EXPECT_EQ(file.GetLength(), 11u);
    }
    EXPECT_EQ(kxtest::ReadFileBytes(name), "old content");
    {
        CFile file;
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite));
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(kxtest::ReadFileBytes(name), "");
}

TEST_F(FileTest, PathIsTheFullPath) {
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
    CFile file;
    const BOOL opened = file.Open("trend.csv", CFile::modeCreate | CFile::modeWrite);
    // The current directory belongs to the whole process, so it is put back before an ASSERT can
    // leave the test. It also proves that the full path was fixed during Open: resolving trend.csv
    // only now would give another directory.
    SetCurrentDirectoryA(previous);
    ASSERT_TRUE(opened);
    EXPECT_STREQ(file.GetFilePath(), dir_.File("trend.csv").c_str());
    EXPECT_STREQ(file.GetFileName(), "trend.csv");
    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_STREQ(status.m_szFullName, dir_.File("trend.csv").c_str());
    EXPECT_EQ(status.m_size, 0u);
    // The times are in seconds, so a new file's may differ from the clock by up to an hour either
    // way.
    EXPECT_LT(llabs(static_cast<long long>(status.m_mtime - _time64(nullptr))), 3600);
}

TEST_F(FileTest, CloseIsIdempotentAndTheDestructorCloses) {
    const std::string name = dir_.File("c.txt");
    {
        CFile file;
        // With exclusive sharing, the open after this block would fail if the destructor had left
        // the handle open.
        ASSERT_TRUE(file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
        file.Write("ab", 2);
    }
    CFile file;
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeRead | CFile::shareExclusive));
    file.Close();
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(file.GetFilePath().IsEmpty());
    // -1 means that the second Close threw nothing. Abort and Flush are accepted on the closed
    // file as well.
    EXPECT_EQ(CauseOf([&] { file.Close(); }), -1);
    file.Abort();
    file.Flush();
    // A second open of the same object closes the first file.
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeRead | CFile::shareExclusive));
    // The old handle has to be closed before the new open is tried, or the object's own exclusive
    // sharing would block it.
    ASSERT_TRUE(file.Open(name.c_str(), CFile::modeRead | CFile::shareExclusive));
    char buf[2];
    EXPECT_EQ(file.Read(buf, 2), 2u);
    file.Abort();
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
}

}  // namespace
