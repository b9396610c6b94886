/*
 * Formats printf-style text piece by piece: plain runs are copied directly, and a printing
 * conversion goes to snprintf alone with its one argument, taken from the list by length and
 * conversion letter. Handling them singly lets PutConversion pass floating results through
 * PointForRadix before they join the rest. Output cuts the text to the buffer but keeps counting,
 * so the result is the uncut length and a call with size 0 merely measures.
 */
#include "classlib/format_text.h"

#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "classlib/exceptions.h"
#include "classlib/number_text.h"

namespace kx {
namespace {

// Collects the text, cut to the caller's buffer, and counts its whole length.
class Output {
public:
    Output(char* out, size_t size) : out_(out), size_(size) {}
    void Put(const char* text, size_t n) {
        // One place stays free for the NUL. With size 5, "abc" and then "def" store "abcd" while
        // length_ reaches 6. Adding 1 on the left avoids size_ - 1, which would wrap for size 0.
        if (length_ + 1 < size_) {
            const size_t room = size_ - 1 - length_;
            memcpy(out_ + length_, text, n < room ? n : room);
        }
        length_ += n;
    }
    // Closes the text at its end or in the last place of the buffer. With size 0 nothing is
    // written, so the buffer may be null.
    int Finish() {
        if (size_) out_[length_ < size_ ? length_ : size_ - 1] = '\0';
        return length_ > INT_MAX ? INT_MAX : static_cast<int>(length_);
    }

private:
    char* out_;
    size_t size_;
    size_t length_ = 0;
};

// One conversion given to the C runtime with its single argument.
template <class T>
void PutConversion(Output& out, const char* directive, T value, bool floating) {
    char local[256];
    int n = snprintf(local, sizeof local, directive, value);
    // A negative result is an encoding error; the conversion then adds nothing.
    if (n < 0) return;
    char* text = local;
    char* large = nullptr;
    // snprintf returned the full length although it cut the text: "%300d" gives 300, so 301 bytes
    // are allocated and the value is formatted again.
    if (static_cast<size_t>(n) >= sizeof local) {
        large = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
        if (!large) AfxThrowMemoryException();
        snprintf(large, static_cast<size_t>(n) + 1, directive, value);
        text = large;
    }
    size_t length = static_cast<size_t>(n);
    if (floating) length = PointForRadix(text, length + 1, text);
    out.Put(text, length);
    // Still null when the local buffer sufficed, and free accepts that.
    free(large);
}

enum class Length { none, hh, h, l, ll, L, j, z, t };

}  // namespace

// Uses up args, so a caller that needs the list twice must pass a copy. A null format gives an
// empty text.
int FormatTextV(char* buffer, size_t size, const char* format, va_list args) {
    Output out(buffer, size);
    if (!format) return out.Finish();
    const char* f = format;
    while (*f) {
        if (*f != '%') {
            const char* next = strchr(f, '%');
            const size_t n = next ? static_cast<size_t>(next - f) : strlen(f);
            out.Put(f, n);
            f += n;
            continue;
        }
        // Kept so that an unfinished or unknown conversion can be put out as it was written.
        const char* start = f++;
        if (*f == '%') {
            out.Put("%", 1);
            ++f;
            continue;
        }
        // Rebuild the conversion with '*' resolved, for the runtime's single argument.
        char directive[48] = "%";
        size_t s = 1;
        auto add = [&](char c) {
            // Stops one place short of the end, so the NUL set after the conversion letter lies
            // inside the array.
            if (s + 1 < sizeof directive) directive[s++] = c;
        };
        auto addNumber = [&](int v) {
            char digits[16];
            snprintf(digits, sizeof digits, "%d", v);
            for (const char* d = digits; *d; ++d) add(*d);
        };
        for (; *f && strchr("-+ #0'", *f); ++f) {
            // The grouping flag is dropped: "%'d" reaches the runtime as "%d".
            if (*f != '\'') add(*f);
        }
        if (*f == '*') {
            const int width = va_arg(args, int);
            // A negative width means left alignment: -8 becomes "-8" in the directive. INT_MIN has
            // no positive counterpart in int, so INT_MAX is used for it.
            if (width < 0) add('-');
            addNumber(width < 0 ? (width == INT_MIN ? INT_MAX : -width) : width);
            ++f;
        } else {
            while (*f >= '0' && *f <= '9') add(*f++);
        }
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                const int precision = va_arg(args, int);
                // A negative precision counts as not given, so the point is left out too; a point
                // without digits would mean precision 0.
                if (precision >= 0) {
                    add('.');
                    addNumber(precision);
                }
                ++f;
            } else {
                add('.');
                while (*f >= '0' && *f <= '9') add(*f++);
            }
        }
        Length length = Length::none;
        // For a doubled letter f moves to the second one, and the letter is added twice below:
        // "%lld" adds "ll" and leaves f on 'd'.
        if (*f == 'h') length = (f[1] == 'h') ? (++f, Length::hh) : Length::h;
        else if (*f == 'l') length = (f[1] == 'l') ? (++f, Length::ll) : Length::l;
        else if (*f == 'L') length = Length::L;
        else if (*f == 'j') length = Length::j;
        else if (*f == 'z') length = Length::z;
        else if (*f == 't') length = Length::t;
        if (length != Length::none) {
            if (length == Length::hh || length == Length::ll) add(*f);
            add(*f++);
        }
        const char conversion = *f;
        // The format ended inside a conversion: the lone '%' of "50%" is put out as it stands, and
        // f stays on the NUL.
        if (!conversion) {
            out.Put(start, static_cast<size_t>(f - start));
            break;
        }
        ++f;
        add(conversion);
        directive[s] = '\0';
        // The type given to va_arg must match what the caller passed, or this and the following
        // arguments are read wrongly.
        switch (conversion) {
        case 'd':
        case 'i':
            switch (length) {
            case Length::l: PutConversion(out, directive, va_arg(args, long), false); break;
            case Length::ll: PutConversion(out, directive, va_arg(args, long long), false); break;
            case Length::j: PutConversion(out, directive, va_arg(args, intmax_t), false); break;
            case Length::z: PutConversion(out, directive, va_arg(args, ptrdiff_t), false); break;
            case Length::t: PutConversion(out, directive, va_arg(args, ptrdiff_t), false); break;
            // char and short arrive as int through the variable arguments; the h or hh kept in the
            // directive narrows the value again.
            default: PutConversion(out, directive, va_arg(args, int), false); break;
            }
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            switch (length) {
            case Length::l: PutConversion(out, directive, va_arg(args, unsigned long), false); break;
            case Length::ll: PutConversion(out, directive, va_arg(args, unsigned long long), false); break;
            case Length::j: PutConversion(out, directive, va_arg(args, uintmax_t), false); break;
            case Length::z: PutConversion(out, directive, va_arg(args, size_t), false); break;
            case Length::t: PutConversion(out, directive, va_arg(args, size_t), false); break;
            default: PutConversion(out, directive, va_arg(args, unsigned int), false); break;
            }
            break;
        case 'c':
            // Read as int because a wint_t narrower than int is promoted when passed.
            if (length == Length::l) PutConversion(out, directive, static_cast<wint_t>(va_arg(args, int)), false);
            else PutConversion(out, directive, va_arg(args, int), false);
            break;
        case 's':
            if (length == Length::l) {
                const wchar_t* text = va_arg(args, const wchar_t*);
                PutConversion(out, directive, text ? text : L"(null)", false);
            } else {
                const char* text = va_arg(args, const char*);
                // Null is replaced before the runtime sees it, and width and precision still
                // apply: "%.3s" gives "(nu".
                PutConversion(out, directive, text ? text : "(null)", false);
            }
            break;
        case 'p': PutConversion(out, directive, va_arg(args, void*), false); break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A float arrives as double, so only L needs another type.
            if (length == Length::L) PutConversion(out, directive, va_arg(args, long double), true);
            else PutConversion(out, directive, va_arg(args, double), true);
            break;
        // Nothing is stored through the pointer; it is taken so that later arguments stay in step.
        case 'n': va_arg(args, void*); break;
        // An unknown letter is shown with its whole directive, and no argument is taken for it.
        default: out.Put(start, static_cast<size_t>(f - start)); break;
        }
    }
    return out.Finish();
}

// With a size above 0, a result of size or more means the text was cut: "abcde" in 5 bytes returns
// 5 and stores "abcd".
int FormatText(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = FormatTextV(out, size, format, args);
    va_end(args);
    return n;
}

}  // namespace kx
