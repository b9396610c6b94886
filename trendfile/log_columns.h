// The columns of controller logs: their fields, values and the channel
// records they become in a trend block.
#pragma once
#include "classlib/array.h"
#include "classlib/cstring.h"
#include "zelvo.h"

enum LogColumnKind : BYTE { kAnalogColumn = 0, kDigitalColumn = 1 };

// All fields of a row split at separator (an empty row has one empty field).
void SplitLogFields(const CString& row, char separator, CStringArray& fields);

// A value with a decimal comma or point; 0 when the field holds no number.
float LogValue(CString field);

// A record named after its column: the name's first 16 characters as the
// name, its first 32 as the second text, visible.
void SetAnalogChannel(AnalogChannelRec& rec, const char* name, COLORREF color, float min, float max);
void SetDigitalChannel(DigitalChannelRec& rec, const char* name);

// The records of the block's analog and digital channels from the column
// names, in column order, with the colours and ranges preset by position.
void SetColumnChannels(TrendBlock* block, const CStringArray& analogNames, const CStringArray& digitalNames);
