// Which reader a trend file or controller log belongs to, and the
// configuration section of the library's own trend file.
#include "trendfile/trend_file.h"

#include "classlib/file.h"
#include "classlib/stdio_file.h"
#include "classlib/substrings.h"
#include "trendblock/block_table.h"
#include "trendblock/text_field.h"
#include "trendfile/import_setup.h"
#include "trendfile/readers.h"
#include "trendfile/regional_format.h"
#include "trendfile/trend_fields.h"
#include "trendfile/trend_row_form.h"

namespace {

// "%Tarvik Trend%" is the first line that KurvexExport writes.
bool IsOwnTrendFile(const CString& line) { return line == "%QV72 Logger%" || line == "%Tarvik Trend%"; }

// Tests only the punctuation of a date field, not its digits: "01.02.2024;" has points at 2 and 5
// and the ';' at 10. The length test comes first so that no index lies past the text.
bool BeginsWithDate(const CString& line) {
    return line.GetLength() > 10 && line[2] == '.' && line[5] == '.' && line[10] == ';';
}

bool BeginsWith(const CString& text, const char* prefix) { return text.Find(prefix) == 0; }

// A configuration line after the separator step: the variant's separator and
// any '#' both count as ';'.
class ConfigLine {
public:
    // The line is split by g_RegionalFormat, so SetRegionalFormat must have run before the object
    // is made. The separator becomes '#' first, so that the second Replace counts it together with
    // any '#' already there.
    explicit ConfigLine(CString text) : m_text(static_cast<CString&&>(text)) {
        m_text.Replace(g_RegionalFormat == 0 ? ';' : ',', '#');
        m_nSeparators = m_text.Replace('#', ';');
    }
    int Separators() const { return m_nSeparators; }
    // Callers compare Separators() with the expected number first, so an index they ask for
    // exists.
    CString Field(int index) const {
        CString field;
        AfxExtractSubString(field, m_text, index, ';');
        return field;
    }
    // The separators are ';' by now, so only commas inside fields change and m_nSeparators stays
    // right.
    void CommasToPoints() { m_text.Replace(',', '.'); }

    // Stops at the first field that is no integer; the entries of out before it are already
    // written then.
    bool Ints(int first, int count, int32_t* out) const {
        for (int k = 0; k < count; ++k)
            if (!ReadIntField(Field(first + k), out[k])) return false;
        return true;
    }
    // A text of 1 to size - 1 characters into a fixed field.
    bool Text(int index, char* out, size_t size) const {
        const CString field = Field(index);
        // A text that is too long is not cut short: the false makes the whole import end with 0.
        if (field.IsEmpty() || static_cast<size_t>(field.GetLength()) > size - 1) return false;
        CopyTextField(out, size, field, static_cast<size_t>(field.GetLength()));
        return true;
    }

private:
    CString m_text;
    int m_nSeparators;
};

// The serial: its first run of characters without white space, if it fits the block's Name.
void TakeSerial(const CString& field, TrendBlock* block) {
    const char* p = field;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    size_t n = 0;
    while (p[n] && !(p[n] == ' ' || (p[n] >= '\t' && p[n] <= '\r'))) ++n;
    // An empty or too long serial leaves Name as it was and does not reject the file.
    if (n > 0 && n < sizeof block->Name) CopyTextField(block->Name, sizeof block->Name, p, n);
}

// The second word of the line: "Format DE" and "Format DE x" both give "DE", a line without a
// blank gives an empty string.
CString FormatWord(const CString& line) {
    const int first = line.Find(' ');
    if (first < 0) return CString();
    const int second = line.Find(' ', first + 1);
    return second < 0 ? line.Mid(first + 1) : line.Mid(first + 1, second - first - 1);
}

// Reads the file strictly forward, one use per object. The configuration is gathered in m_trend
// first, because the block can only be started once its counts and capacity are known; channels
// and rows then go into that block.
class OwnTrendFile {
public:
    OwnTrendFile(CTrendMemory& store, CStdioFile* file) : m(store), m_file(file) {}

    int Read() {
        CString line;
        if (!Next(line) || !Next(line) || line != "%BeginConfig%") return 0;  // line 2 is not looked at
        if (!Next(line)) return 0;
        // The format line is optional. When it is there, one more line is read, so that either way
        // line holds the Config line afterwards.
        if (line.Find("Format") >= 0) {
            SetRegionalFormat(FormatWord(line));
            if (!Next(line)) return 0;
        } else {
            // The format is global, so it is set here too; otherwise the one of an earlier import
            // would still decide how lines are split.
            SetRegionalFormat("DE");
        }
        if (!ReadConfig(ConfigLine(line))) return 0;
        TrendBlock* block = ReadStatusAndStart();
        if (!block || !ReadChannels(block)) return 0;
        // The position must end up exactly behind the column header, since ReadRows starts from
        // there.
        if (!Next(line) || line != "%EndConfig%" || !Next(line) || !Next(line) || line != "%BeginData%" ||
            !Next(line))  // the blank line and the column header are not looked at
            return 0;
        const int result = ReadRows(block);
        // A checksum mismatch (-2) counts as loaded and is frozen like a 1.
        if (result != 0) FreezeImportedTrend(m);
        return result;
    }

private:
    bool Next(CString& line) { return m_file->ReadString(line) != FALSE; }

    bool ReadConfig(const ConfigLine& config) {
        int32_t v[8];
        // Eight separators make nine fields, the tag and eight integers: in
        // "Config;1000;5000;4;2;0;0;1;0" the cycle is 1000, the capacity 5000, with 4 analog and 2
        // digital channels.
        if (config.Field(0) != "Config" || config.Separators() != 8 || !config.Ints(1, 8, v)) return false;
        const int32_t cycle = v[0], capacity = v[1], analog = v[2], digital = v[3];
        // Capacity has no lower limit here, because -1 means that the file leaves it open;
        // ReadStatusAndStart settles it.
        if (cycle <= 0 || capacity > static_cast<int32_t>(ZELVO_MAX_CAPACITY)) return false;
        if (analog < 0 || analog > ZELVO_MAX_ANALOG || digital < 0 || digital > ZELVO_MAX_DIGITAL) return false;
        m_trend.cycleMs = static_cast<uint32_t>(cycle);
        m_trend.capacity = capacity;
        m_trend.analogCount = analog;
        m_trend.digitalCount = digital;
        m_trend.absTime = v[4];
        m_trend.changeTime = v[5];
        m_trend.scaleLeft = v[6];
        m_trend.scaleRight = v[7];
        return true;
    }

    // The Status line gives the sample count and the start time; the clock
    // itself follows from the rows once they are read.
    TrendBlock* ReadStatusAndStart() {
        CString line;
        if (!Next(line)) return nullptr;
        const ConfigLine status(line);
        int32_t count = 0, elapsed[2], startTime = 0;
        float span = 0.0f;
        // The span and the elapsed time must be well formed, but neither is stored.
        if (status.Field(0) != "Status" || status.Separators() != 5 || !ReadIntField(status.Field(1), count) ||
            !ReadFloatField(status.Field(2), span) || !status.Ints(3, 2, elapsed) ||
            !ReadIntField(status.Field(5), startTime))
            return nullptr;
        // With an open capacity the rows are counted instead of taking the Status line's number.
        // CountDataRows reads ahead and then seeks back to the position given, so that
        // ReadChannels goes on with the line after Status.
        if (m_trend.capacity == -1)
            count = CountDataRows(m_file, static_cast<int>(m_file->GetPosition()),
                                  static_cast<uint32_t>(m_trend.analogCount), static_cast<uint32_t>(m_trend.digitalCount));
        // CountDataRows stops at ZELVO_MAX_CAPACITY + 1, which is refused here. A binary file too
        // short for its end mark can give a negative count.
        if (count < 0 || count > static_cast<int32_t>(ZELVO_MAX_CAPACITY)) return nullptr;
        // The block must hold every row. This also replaces an open capacity: with -1 and 100
        // counted rows it becomes 100.
        if (count > m_trend.capacity) m_trend.capacity = count;
        // Binary rows fill the sample arrays themselves, zeros included.
        if (!HasTextRows(m_file->GetFilePath())) m_trend.data = BlockData::kWrittenByCaller;
        TrendBlock* block = StartImportedTrend(m, m_trend);
        if (!block) return nullptr;
        // ReadCsvRows takes its number of rows from here. With absolute times it replaces
        // StartTime by the time of the first row.
        block->SampleCount = static_cast<uint32_t>(count);
        block->StartTime = static_cast<uint32_t>(startTime);
        return block;
    }

    bool ReadChannels(TrendBlock* block) {
        CString line;
        // Remembered before the next line is read, because the serial line is optional and any
        // other line has to be read again as a channel.
        const ULONGLONG afterStatus = m_file->GetPosition();
        if (!Next(line)) return false;
        const ConfigLine serial(line);
        if (serial.Field(0) == "SerialNumber" && serial.Separators() == 1)
            TakeSerial(serial.Field(1), block);
        else
            m_file->Seek(static_cast<LONGLONG>(afterStatus), CFile::begin);  // it is the first Analog line
        // The order of the lines decides the channel; the number after "Analog." is not looked at.
        for (uint32_t i = 0; i < block->AnalogCount; ++i)
            if (!Next(line) || !ReadAnalog(ConfigLine(line), block->Analog[i])) return false;
        for (uint32_t j = 0; j < block->DigitalCount; ++j) {
            if (!Next(line)) return false;
            ConfigLine digital(line);
            if (!ReadDigital(digital, block->Digital[j])) return false;
        }
        return true;
    }

    // Min and Max need a '.' as decimal point. The numbers reach rec only once the whole line has
    // been accepted, the two texts as soon as they are read.
    static bool ReadAnalog(const ConfigLine& line, AnalogChannelRec& rec) {
        int32_t flags[2];
        float range[2];
        if (!BeginsWith(line.Field(0), "Analog.") || line.Separators() != 6) return false;
        if (!line.Text(1, rec.Name, sizeof rec.Name) || !line.Text(2, rec.Text, sizeof rec.Text) ||
            !line.Ints(3, 2, flags) || !ReadFloatField(line.Field(5), range[0]) ||
            !ReadFloatField(line.Field(6), range[1]))
            return false;
        rec.Visible = static_cast<uint16_t>(flags[0]);
        // The writer prints the colour as a signed number; the cast restores its bits, -1 giving
        // 0xFFFFFFFF.
        rec.Color = static_cast<uint32_t>(flags[1]);
        rec.Min = range[0];
        rec.Max = range[1];
        return true;
    }

    static bool ReadDigital(ConfigLine& line, DigitalChannelRec& rec) {
        int32_t flags[2];
        if (!BeginsWith(line.Field(0), "Digital.") || line.Separators() != 4) return false;
        // Applies to the name and text as well: "1,5 bar" is stored as "1.5 bar".
        line.CommasToPoints();
        if (!line.Text(1, rec.Name, sizeof rec.Name) || !line.Text(2, rec.Text, sizeof rec.Text) ||
            !line.Ints(3, 2, flags))
            return false;
        rec.Visible = static_cast<uint16_t>(flags[0]);
        rec.Color = static_cast<uint32_t>(flags[1]);
        return true;
    }

    // Binary records follow the text lines in the same file: they are read
    // on from where the text ends, as the file holds them.
    int ReadRows(TrendBlock* block) {
        // The same path test chose how the rows were counted and how the sample arrays were
        // prepared, so all three must agree.
        if (HasTextRows(m_file->GetFilePath())) return ReadCsvRows(m, m_file, block);
        if (m_file->GetPosition() > 0x7FFFFFFFu) return 0;
        return ReadBinaryRows(m, m_file, block);
    }

    CTrendMemory& m;
    CStdioFile* m_file;
    ImportedTrend m_trend = {0, 0, 0, 0, 0, ZELVO_SOURCE_TREND_FILE};
};

}  // namespace

// The first line is used up here, so each reader receives the file positioned behind it.
int ImportTrendOrLog(CTrendMemory& store, CStdioFile* file) {
    CString line;
    file->ReadString(line);  // at the end of the file the line reads as empty
    if (IsOwnTrendFile(line)) {
        const int result = OwnTrendFile(store, file).Read();
        file->Close();
        return result;
    }
    if (line.Find(";Weff") >= 0 || line.Find(";Xeff") >= 0 || BeginsWithDate(line))
        return ImportHeaderRowLog(store, file);
    if (BeginsWith(line, "SerialNumber")) return ImportFileDateLog(store, file);
    // Whatever no test recognises ends here, an empty file included.
    return ImportNumericLog(store, file);
}
