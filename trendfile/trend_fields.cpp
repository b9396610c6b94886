#include "trendfile/trend_fields.h"

#include <emmintrin.h>
#include <math.h>
#include <string.h>

#include "classlib/number_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// Length of "inf", "infinity" or "nan" at p, any case; 0 for none.
size_t SpecialLength(const char* p) {
    if (strncasecmp(p, "infinity", 8) == 0) return 8;
    if (strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0) return 3;
    return 0;
}

}  // namespace

const char* ScanInt(const char* p, int32_t& value) {
    p = SkipBlanks(p);
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) return nullptr;
    int64_t v = 0;
    for (; IsDigit(*p); ++p) {
        v = v * 10 + (*p - '0');
        if (v > 0x80000000LL) return nullptr;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return nullptr;
    value = static_cast<int32_t>(v);
    return p;
}

bool ReadIntField(const char* field, int32_t& value) {
    const char* end = ScanInt(field, value);
    return end && *end == '\0';
}

const char* ScanFloat(const char* p, float& value) {
    p = SkipBlanks(p);
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    bool digits = false;
    for (; IsDigit(*q); ++q) digits = true;
    if (*q == '.')
        for (++q; IsDigit(*q); ++q) digits = true;
    if (!digits) return nullptr;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e)) ++e;
            q = e;
        }
    }
    value = static_cast<float>(kx::ParseDouble(p));
    return q;
}

bool ReadFloatField(const char* field, float& value) {
    const char* p = SkipBlanks(field);
    const bool negative = *p == '-';
    const char* word = *p == '+' || *p == '-' ? p + 1 : p;
    if (const size_t special = SpecialLength(word)) {
        if (word[special] != '\0') return false;
        const float magnitude = (*word == 'n' || *word == 'N') ? NAN : INFINITY;
        value = negative ? -magnitude : magnitude;
        return true;
    }
    float number;
    const char* end = ScanFloat(p, number);
    if (!end || *end != '\0') return false;
    value = number;
    return true;
}

namespace {

// The general path of ParseFieldFloat: the field up to its end, with ',' as '.'.
float ParseFieldGenerally(const char* p) {
    p = SkipBlanks(p);
    // ParseDouble takes no more than 127 characters of a number, so 200 of
    // them decide its value.
    char field[201];
    size_t n = 0;
    for (; n < sizeof field - 1 && p[n] && p[n] != ';'; ++n) field[n] = p[n] == ',' ? '.' : p[n];
    field[n] = '\0';
    return static_cast<float>(kx::ParseDouble(field));
}

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

namespace {

// ParseFieldFloat for any form.
const char* ParseFieldFully(const char* p, float& value) {
    const char* const field = p;
    p = SkipBlanks(p);
    const char* const start = p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // Nine digits fit 32 bits, as most fields do; up to 15 significant ones in 64.
    uint32_t low = 0;
    uint64_t mantissa = 0;
    int taken = 0, significant = 0, decimals = 0;
    bool digits = false, point = false;
    for (;; ++p) {
        if (IsDigit(*p)) {
            digits = true;
            significant += (mantissa | low) != 0 || *p != '0';
            decimals += point;
            if (taken < 9) {
                low = low * 10 + static_cast<uint32_t>(*p - '0');
                ++taken;
            } else {
                if (taken == 9) mantissa = low;
                mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
                ++taken;
            }
        } else if ((*p == '.' || *p == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        value = 0.0f;
        return field;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        const bool down = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            for (; IsDigit(*e) && exponent < 1000; ++e) exponent = exponent * 10 + (*e - '0');
            while (IsDigit(*e)) ++e;
            if (exponent >= 1000) {
                value = ParseFieldGenerally(field);
                return e;
            }
            if (down) exponent = -exponent;
            p = e;
        }
    }
    // Beyond these the mantissa or the power of ten is no exact double, or
    // ParseDouble would cut the text.
    const int scale = exponent - decimals;
    if (significant > 15 || p - start > 100 || scale > 22 || scale < -22) {
        value = ParseFieldGenerally(field);
        return p;
    }
    double v = taken <= 9 ? static_cast<double>(static_cast<int32_t>(low)) : static_cast<double>(mantissa);  // exact
    v = scale >= 0 ? v * kPowersOfTen[scale] : v / kPowersOfTen[-scale];  // one rounding
    value = static_cast<float>(negative ? -v : v);
    return p;
}

}  // namespace

const char* ParseFieldFloat(const char* p, float& value) {
    // Most fields: a sign, up to nine digits with a decimal mark, no exponent.
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    uint32_t mantissa = 0;
    int digits = 0, decimals = 0;
    for (; IsDigit(*q); ++q, ++digits) mantissa = mantissa * 10 + static_cast<uint32_t>(*q - '0');
    if (*q == '.' || *q == ',') {
        for (++q; IsDigit(*q); ++q, ++digits, ++decimals) mantissa = mantissa * 10 + static_cast<uint32_t>(*q - '0');
    }
    if (digits == 0 || digits > 9 || *q == 'e' || *q == 'E') return ParseFieldFully(p, value);
    double v = static_cast<double>(static_cast<int32_t>(mantissa));  // exact
    if (decimals) v /= kPowersOfTen[decimals];                         // one rounding
    value = static_cast<float>(negative ? -v : v);
    return q;
}

namespace {

// For a field of the common form, the 8 bytes from 4 before its decimal comma
// hold its integer digits (right-aligned before the mark) and its decimals
// (left-aligned after it). These are the masks of those digits by form:
// (integer digits - 1) x 3 + decimals for 1..4 integer digits and 1..3
// decimals. Form 0 is any other field: its 8 bytes are taken from 4 before
// its comma or, without one, its ';', and its mask takes that byte, which
// is no digit.
struct DigitMasks {
    uint64_t of[13];
};
constexpr DigitMasks MakeDigitMasks() {
    DigitMasks t{};
    t.of[0] = 0xFFull << 32;
    for (int integers = 1; integers <= 4; ++integers)
        for (int decimals = 1; decimals <= 3; ++decimals) {
            uint64_t mask = 0;
            for (int b = 4 - integers; b < 4; ++b) mask |= 0xFFull << (8 * b);
            for (int b = 5; b < 5 + decimals; ++b) mask |= 0xFFull << (8 * b);
            t.of[(integers - 1) * 3 + decimals] = mask;
        }
    return t;
}
constexpr DigitMasks kDigitMasks = MakeDigitMasks();

// The form by (integer digits mod 16) x 16 + (decimals mod 16). The counts
// come from positions within 16 bytes; where one wraps round below zero, mod
// 16 it never meets a common form together with the other.
struct Forms {
    uint8_t of[256];
};
constexpr Forms MakeForms() {
    Forms t{};
    for (int integers = 1; integers <= 4; ++integers)
        for (int decimals = 1; decimals <= 3; ++decimals)
            t.of[integers * 16 + decimals] = static_cast<uint8_t>((integers - 1) * 3 + decimals);
    return t;
}
constexpr Forms kForms = MakeForms();

struct CommonField {
    const char* start;
    const char* mark;  // the comma, or the ';' when the field has none
    unsigned form;      // the index into kDigitMasks
    unsigned negative;  // 1 for a '-'
};

// The sign bits of a pair's two doubles, by negative of the first + 2 x that of the second.
alignas(16) const double kPairSigns[4][2] = {{0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}};

// A field of length characters from p, given the mask of the decimal commas
// over the bytes from p on. The writer's forms only: a comma, and a sign only
// when it is '-'; a field with a point or a '+' goes the general way.
inline __attribute__((always_inline)) CommonField FieldOf(const char* p, unsigned length, unsigned marks) {
    const unsigned mark = static_cast<unsigned>(__builtin_ctz(marks | 0x10000));
    const unsigned negative = p[0] == '-';
    const unsigned integers = mark - negative, decimals = length - mark - 1;
    return CommonField{p, p + (mark < length ? mark : length), kForms.of[(integers & 15) * 16 + (decimals & 15)],
                       negative};
}

inline unsigned MaskOf(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// The field that starts at p; its ';' is the first in the 16 bytes from p
// (length 16 when there is none).
inline __attribute__((always_inline)) CommonField FieldFrom(const char* p, unsigned& length) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    length = static_cast<unsigned>(__builtin_ctz(MaskOf(bytes, ';') | 0x10000));
    return FieldOf(p, length, MaskOf(bytes, ','));
}

// The field that ends at the ';' at q; it starts after the last ';' among the
// 16 bytes before q (null start when there is none).
inline __attribute__((always_inline)) CommonField FieldBefore(const char* q) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q - 16));
    const unsigned separators = MaskOf(bytes, ';');
    if (!separators) return CommonField{nullptr, nullptr, 0, 0};
    const unsigned from = static_cast<unsigned>(31 - __builtin_clz(separators)) + 1;
    return FieldOf(q - 16 + from, 16 - from, MaskOf(bytes, ',') >> from);
}

// The two fields side by side, 8 bytes each: masked digits, then pairs,
// groups of four and n = the integer digits x 1000 + the decimals x 10^(3 -
// decimals), the value being n / 1000. For n below 10^7 that quotient lies
// at least 1 / (1000 x 2^e) from any number halfway between two floats 2^-e
// apart, some 2^18 ulps of its double, so n x 0.001, within two ulps of it,
// rounds to the same float as the double of n / 1000 does. Bit 0 of the
// result is set when a is of another form, bit 1 when b is.
inline __attribute__((always_inline)) unsigned ReadPair(const CommonField& a, const CommonField& b, __m128& floats) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i text = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a.mark - 4)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b.mark - 4)));
    const __m128i masks = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kDigitMasks.of[a.form])),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kDigitMasks.of[b.form])));
    const __m128i digits = _mm_and_si128(_mm_sub_epi8(text, _mm_set1_epi8('0')), masks);
    const unsigned isDigit =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(digits, _mm_set1_epi8(9)), zero)));
    const __m128i tens = _mm_set1_epi32(0x0001000A);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
    const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i scaled = _mm_madd_epi16(_mm_packs_epi32(groups, groups), _mm_set1_epi32(0x000103E8));  // below 10^7
    __m128d v = _mm_mul_pd(_mm_cvtepi32_pd(scaled), _mm_set1_pd(0.001));
    v = _mm_xor_pd(v, _mm_load_pd(kPairSigns[a.negative | b.negative << 1]));
    floats = _mm_cvtpd_ps(v);
    return static_cast<unsigned>((isDigit & 0xFF) != 0xFF) | static_cast<unsigned>((isDigit >> 8) != 0xFF) << 1;
}

}  // namespace

bool ParseFieldFloats(const char* first, const char* last, uint32_t count, float* values) {
    // The fields are found from both ends at once, each half a chain of
    // searches of its own, and read in pairs of one from each end; the two
    // chains must meet at the same ';'.
    if (*last != ';') return false;
    const char* p = first;
    const char* q = last;
    for (float *front = values, *back = values + count - 1; count && front <= back; ++front, --back) {
        unsigned length;
        const CommonField a = FieldFrom(p, length);
        if (length > 15 || p + length > last) return false;
        p += length + 1;
        CommonField b = a;  // the middle field of an odd count is its own partner
        if (back != front) {
            b = FieldBefore(q);
            if (!b.start || b.start < first) return false;
            q = b.start - 1;
        }
        __m128 floats;
        const unsigned other = ReadPair(a, b, floats);
        _mm_store_ss(front, floats);
        _mm_store_ss(back, _mm_shuffle_ps(floats, floats, 1));
        if (other) {  // a field of another form
            if (other & 1) ParseFieldFloat(a.start, *front);
            if (other & 2 && back != front) ParseFieldFloat(b.start, *back);
        }
    }
    return p - 1 == q;
}
