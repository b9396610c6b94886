// Controller logs whose rows carry a full date and time: the separator,
// decimal mark and date order come from the header; a first pass checks
// every row's time, a second stores the rows that passed. The user learns
// of left-out lines and may cancel.
#include <vector>

#include "classlib/format_strings.h"
#include "classlib/message_box.h"
#include "classlib/stdio_file.h"
#include "res/resource.h"
#include "trendfile/date_time_parse.h"
#include "trendfile/import_setup.h"
#include "trendfile/log_columns.h"
#include "trendfile/readers.h"

namespace {

// A longer step between two rows is a gap in the recording.
const uint32_t kLongestStep = 1801;
// Line numbers named in a message.
const size_t kListedLines = 10;
// Rows below which no trend is made.
const uint32_t kFewestRows = 10;
// Values begin after the first separator from here on, behind date and time.
const int kValuesFrom = 12;

CString Decimal(uint32_t n) {
    CString text;
    text.Format("%u", n);
    return text;
}

using LineNumbers = std::vector<uint32_t>;

// "4, 7, 9", at most ten numbers, then ", .." when the list is that long.
CString LineList(const LineNumbers& lines) {
    CString text;
    for (size_t k = 0; k < lines.size() && k < kListedLines; ++k) text += (k ? ", " : "") + Decimal(lines[k]);
    if (lines.size() >= kListedLines) text += ", ..";
    return text;
}

class FileDateLog {
public:
    FileDateLog(CTrendMemory& store, CStdioFile* file) : m(store), m_file(file), m_path(file->GetFilePath()) {}

    int Read() {
        CString firstRow;
        if (!ReadHeader()) return 0;
        m_file->ReadString(firstRow);  // the first data row, empty when there is none
        TakeColumns(firstRow);
        CheckTimes();
        if (!m_time.leftOut.empty() && Ask(IDS_LOG_TIME_ERROR, m_time.leftOut) == IDCANCEL) return 0;
        TrendBlock* block = StartTrend();
        if (!block) return 0;
        const uint32_t stored = StoreRows();
        if (!m_dropped.empty() && Ask(IDS_LOG_LINE_ERROR, m_dropped) == IDCANCEL) return 0;
        block->SampleCount = stored;
        block->UndrawnCount = stored;
        block->WriteIndex = stored % m_time.goodRows;
        FreezeImportedTrend(m);
        return 1;
    }

private:
    // Lines 2 and 3: the keywords, the date order and the separator.
    bool ReadHeader() {
        CString line;
        m_file->ReadString(line);
        if (line.Left(8) != "FileDate") return LineError("2");
        m_file->ReadString(line);
        if (line.Left(4) != "Date") return LineError("3");
        const CString order = line.Mid(4, 4);
        m_orderFixed = order == "(us)" || order == "(en)";
        m_monthFirst = order == "(us)";
        const int separatorAt = m_orderFixed ? 8 : 4;
        if (separatorAt >= line.GetLength()) return LineError("3");  // no separator follows the keyword
        m_separator = line[separatorAt];
        CStringArray fields;
        SplitLogFields(line, m_separator, fields);
        for (int i = 2; i < fields.GetSize(); ++i) m_names.Add(fields[i]);
        return true;
    }

    bool LineError(const char* line) {
        CString text;
        AfxFormatString2(text, IDS_LOG_LINE_ERROR, m_path, line);
        AfxMessageBox(text, MB_OK);
        return false;
    }

    int Ask(UINT id, const LineNumbers& lines) {
        CString text;
        AfxFormatString2(text, id, m_path, LineList(lines));
        return AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION);
    }

    // The kind of every column from its value in the first row, once a time
    // joined to the date has been split off; columns beyond the channels a
    // trend holds are read and dropped.
    void TakeColumns(CString firstRow) {
        ParseDateTime(firstRow, m_monthFirst, m_separator);
        CStringArray fields;
        SplitLogFields(firstRow, m_separator, fields);
        const char decimalMark = m_separator == ',' ? '.' : ',';
        for (int i = 0; i < m_names.GetSize(); ++i) {
            const CString value = 2 + i < fields.GetSize() ? fields[2 + i] : CString();
            const bool analog = !value.IsEmpty() && value.Find(decimalMark) >= 0;
            m_kinds.Add(analog ? kAnalogColumn : kDigitalColumn);
            CStringArray& names = analog ? m_analogNames : m_digitalNames;
            const INT_PTR limit = analog ? ZELVO_MAX_ANALOG : ZELVO_MAX_DIGITAL;
            m_channelOf.push_back(names.GetSize() < limit ? static_cast<int>(names.GetSize()) : -1);
            if (names.GetSize() < limit) names.Add(m_names[i]);
            (analog ? m_analogColumns : m_digitalColumns) += 1;
        }
        if (m_analogColumns > ZELVO_MAX_ANALOG) TooManyColumns(IDS_LOG_TOO_MANY_ANALOG, ZELVO_MAX_ANALOG);
        if (m_digitalColumns > ZELVO_MAX_DIGITAL) TooManyColumns(IDS_LOG_TOO_MANY_DIGITAL, ZELVO_MAX_DIGITAL);
    }

    void TooManyColumns(UINT id, uint32_t limit) {
        CString text;
        AfxFormatString1(text, id, Decimal(limit));
        AfxMessageBox(text, MB_OK);
    }

    void Rewind() {
        m_file->SeekToBegin();
        CString skipped;
        for (int k = 0; k < 3; ++k) m_file->ReadString(skipped);
    }

    // First pass: which rows have a time that reads and goes on without a
    // gap. A bare "Date" gives no order: the log is read day first and, when
    // that leaves rows out, month first too; the order that keeps more rows wins.
    void CheckTimes() {
        TimeCheck check = CheckIn(m_monthFirst);
        if (!m_orderFixed && !check.leftOut.empty()) {
            TimeCheck other = CheckIn(1 - m_monthFirst);
            if (other.goodRows > check.goodRows) {
                check = other;
                m_monthFirst = 1 - m_monthFirst;
            }
        }
        m_time = check;
    }

    struct TimeCheck {
        LineNumbers leftOut;  // lines left out, ascending
        bool hasBase = false;
        uint32_t base = 0, previous = 0;
        uint32_t goodRows = 0;
        uint32_t total = 0;         // seconds from the base to the last row, gaps included
        uint64_t normalSteps = 0;   // the same without the gaps

        void BeginAt(uint32_t t) {
            base = previous = t;
            hasBase = true;
            goodRows = 1;
            total = 0;
            normalSteps = 0;
        }
        void Take(uint32_t line, uint32_t t) {
            if (!t || (hasBase && t < previous)) {
                leftOut.push_back(line);
            } else if (!hasBase) {
                BeginAt(t);
            } else {
                const uint32_t step = t - previous;
                total += step;
                previous = t;
                if (step > kLongestStep) {
                    leftOut.push_back(line);
                } else {
                    normalSteps += step;
                    ++goodRows;
                }
            }
        }
    };

    TimeCheck CheckIn(int monthFirst) {
        Rewind();
        TimeCheck check;
        CString row;
        for (uint32_t line = 4; m_file->ReadString(row); ++line)
            check.Take(line, ParseDateTime(row, monthFirst, m_separator));
        return check;
    }

    // The store's settings for the log and its new trend block; null (after
    // telling the user) when no block can be made.
    TrendBlock* StartTrend() {
        // The recording cycle is the mean step between good rows, in milliseconds.
        const uint64_t cycle = m_time.goodRows >= 2 ? m_time.normalSteps * 1000 / (m_time.goodRows - 1) : 0;
        const bool fits = cycle > 0 && m_time.goodRows <= ZELVO_MAX_CAPACITY;
        const ImportedTrend trend = {static_cast<uint32_t>(cycle), static_cast<int32_t>(m_time.goodRows),
                                     static_cast<int32_t>(m_analogNames.GetSize()),
                                     static_cast<int32_t>(m_digitalNames.GetSize()), 1, ZELVO_SOURCE_DATED_LOG};
        TrendBlock* block = fits ? StartImportedTrend(m, trend) : nullptr;
        if (!block) {
            if (m_time.goodRows < kFewestRows) {
                CString text;
                AfxFormatString2(text, IDS_LOG_TOO_FEW_ROWS, m_path, Decimal(m_time.goodRows));
                AfxMessageBox(text, MB_OK);
            } else {
                AfxMessageBox(IDS_LOG_CREATE_FAILED, MB_OK, IDS_LOG_CREATE_FAILED);
            }
            return nullptr;
        }
        block->ElapsedSec = m_time.total;
        block->SampleCount = m_time.goodRows;
        block->ElapsedMs = 0;
        block->TimeSpan = static_cast<float>(m_time.total);
        block->StartTime = m_time.base;
        SetColumnChannels(block, m_analogNames, m_digitalNames);
        return block;
    }

    // Second pass: the rows that the first pass kept and whose fields are
    // complete become samples, up to the ring's length. Returns their number.
    uint32_t StoreRows() {
        Rewind();
        std::vector<float> values(m_kinds.GetSize());
        CStringArray fields;
        CString row;
        uint32_t stored = 0, previous = m_time.base;
        size_t nextLeftOut = 0;
        bool pending = false;  // the rest of a row behind a backspace
        for (uint32_t line = 3; pending || m_file->ReadString(row);) {
            if (!pending) ++line;
            pending = false;
            const uint32_t t = ParseDateTime(row, m_monthFirst, m_separator);
            if (nextLeftOut < m_time.leftOut.size() && m_time.leftOut[nextLeftOut] == line) {
                ++nextLeftOut;
                continue;
            }
            if (!t) {
                m_dropped.push_back(line);
                continue;
            }
            SplitLogFields(row, m_separator, fields);
            const int valuesAt = row.Find(m_separator, kValuesFrom);
            int position = valuesAt >= 0 ? valuesAt + 1 : 0;
            bool complete = true;
            for (int i = 0; i < m_kinds.GetSize(); ++i) {
                complete = 2 + i < fields.GetSize();
                if (!complete) break;
                values[static_cast<size_t>(i)] = LogValue(fields[2 + i]);
                position += fields[2 + i].GetLength() + 1;
            }
            if (complete && position < row.GetLength()) {
                // More than its fields: a backspace carries a further row.
                const int backspace = row.Find('\b');
                if (backspace >= 0) {
                    row = row.Mid(backspace + 1);
                    pending = true;
                    continue;
                }
                complete = false;
            }
            // A row whose time goes back or that finds the ring full is
            // dropped with its values.
            const bool goesBack = complete && t < previous;
            if (complete) previous = t;
            if (!complete || goesBack || stored >= m_time.goodRows) {
                m_dropped.push_back(line);
                continue;
            }
            StoreSample(stored++, t - m_time.base, values);
        }
        return stored;
    }

    void StoreSample(uint32_t r, uint32_t time, const std::vector<float>& values) {
        m.m_pTimeData[r] = time;
        for (int i = 0; i < m_kinds.GetSize(); ++i) {
            const int channel = m_channelOf[static_cast<size_t>(i)];
            if (channel < 0) continue;
            if (m_kinds[i] == kAnalogColumn)
                m.m_pAnalogData[channel][r] = values[static_cast<size_t>(i)];
            else
                m.m_pDigitalData[channel][r] = values[static_cast<size_t>(i)] != 0.0f ? 1 : 0;
        }
    }

    CTrendMemory& m;
    CStdioFile* m_file;
    const CString m_path;

    char m_separator = ';';
    int m_monthFirst = 0;
    bool m_orderFixed = false;

    CStringArray m_names, m_analogNames, m_digitalNames;
    CByteArray m_kinds;
    std::vector<int> m_channelOf;  // the column's channel of its kind, -1 when dropped
    uint32_t m_analogColumns = 0, m_digitalColumns = 0;

    TimeCheck m_time;       // what the first pass found
    LineNumbers m_dropped;  // lines the second pass drops
};

}  // namespace

int ImportFileDateLog(CTrendMemory& store, CStdioFile* file) { return FileDateLog(store, file).Read(); }
