// What a new block's data area holds.
#pragma once

// Zeros, or, for a caller that writes every byte of it before anything reads
// it, whatever its memory held before (the header is zeroed in either case).
enum class BlockData { kZeroed, kWrittenByCaller };
