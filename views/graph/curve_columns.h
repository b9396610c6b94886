// The rows of an analog channel's samples gathered per pixel column, read
// straight from the ring.
#pragma once
#include <stdint.h>

#include "views/graph/sample_walk.h"
#include "views/graph/value_mapping.h"

class CurveColumns {
public:
    // data null: no samples, every one shows the channel minimum's offset noData.
    CurveColumns(const float* data, uint32_t capacity, float min, float noData, const RowMapper& rows);
    // The row of the sample in slot (see AnalogOffsetAt and RowMapper).
    int32_t Row(int32_t slot) const {
        return rows_.Row(data_ ? AnalogOffsetAt(data_, capacity_, slot, min_) : noData_);
    }
    // The rows of count samples from slot on, toward the ring's end and on
    // from its start: the same as the rows of each one.
    ColumnRows Rows(int32_t slot, uint32_t count) const;

private:
    ColumnRows RowsOneByOne(int32_t slot, uint32_t count) const;

    const float* data_;
    uint32_t capacity_;
    float min_, noData_;
    const RowMapper& rows_;
    // The rows are monotone in the stored value, so the lowest and highest
    // value give the highest and lowest row.
    bool monotone_;
};
