// Default delegate of strings, with the text-to-number conversions it needs.

#include "../internal_hooks.h"
#include "base_shared.h"

#include <squirrel.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace sqbase;

namespace {

// Length of the decimal float prefix of s ([blanks][sign]digits[.digits][e[sign]digits]),
// 0 when there is none. Hex and "inf"/"nan" forms are not numbers here.
size_t floatPrefix(const char *s, size_t len)
{
    size_t i = 0;
    while (i < len && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < len && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < len && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < len && s[i] == '.') {
        ++i;
        while (i < len && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < len && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < len && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < len && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < len && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            i = j;
        }
    }
    return i;
}

bool parseFloat(const char *s, size_t len, SQFloat *out)
{
    const size_t n = floatPrefix(s, len);
    if (n == 0)
        return false;
    const std::string prefix(s, n);
    *out = static_cast<SQFloat>(std::strtod(prefix.c_str(), nullptr));
    return true;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// strtol-like: blanks, sign, digits of the base; stops at the first other
// character; saturates to the 32-bit range.
bool parseInteger(const char *s, size_t len, int base, SQInteger *out)
{
    size_t i = 0;
    while (i < len && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < len && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Like strtol, base 16 accepts a 0x prefix when a hex digit follows it.
    if (base == 16 && i + 2 < len && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
        digitValue(s[i + 2]) < 16)
        i += 2;
    int64_t value = 0;
    bool any = false;
    for (; i < len; ++i) {
        const int d = digitValue(s[i]);
        if (d >= base)
            break;
        any = true;
        if (value <= int64_t(1) << 32)
            value = value * base + d;
    }
    if (!any)
        return false;
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    *out = static_cast<SQInteger>(value);
    return true;
}

bool hasFloatMark(std::string_view s)
{
    return s.find_first_of(".eE") != std::string_view::npos;
}

// Base 0 picks the base from the text as C's strtol does: 0x for 16, a
// leading 0 for 8, else 10.
int autoBase(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i < s.size() && s[i] == '0')
        return i + 2 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') && digitValue(s[i + 2]) < 16 ? 16 : 8;
    return 10;
}

SQInteger string_tointeger(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQInteger base = 10;
    if (sq_gettop(v) >= 2)
        base = intAt(v, 2);
    const bool validBase = base == 0 || (base >= 2 && base <= 36);
    // A '.' means a float form; so do 'e' and 'E' up to base 13 (above it
    // they are digits, as in 56f0791e).
    const bool isFloat = s.find('.') != std::string_view::npos ||
                         (base <= 13 && s.find_first_of("eE") != std::string_view::npos);
    if (isFloat) {
        SQFloat f = 0;
        if (!parseFloat(s.data(), s.size(), &f))
            return sq_throwerror(v, "cannot convert the string");
        sq_pushinteger(v, floatToInt(f));
        return 1;
    }
    // A base the conversion cannot use converts nothing: 0.
    if (!validBase) {
        sq_pushinteger(v, 0);
        return 1;
    }
    SQInteger i = 0;
    if (!parseInteger(s.data(), s.size(), base == 0 ? autoBase(s) : static_cast<int>(base), &i))
        return sq_throwerror(v, "cannot convert the string");
    sq_pushinteger(v, i);
    return 1;
}

// Text without '.', 'e' or 'E' converts as an integer first, so "-0" is 0.0
// and digits past the integer range saturate.
SQInteger string_tofloat(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQFloat f = 0;
    SQInteger i = 0;
    if (hasFloatMark(s)) {
        if (!parseFloat(s.data(), s.size(), &f))
            return sq_throwerror(v, "cannot convert the string");
    } else if (parseInteger(s.data(), s.size(), 10, &i)) {
        f = static_cast<SQFloat>(i);
    } else {
        return sq_throwerror(v, "cannot convert the string");
    }
    sq_pushfloat(v, f);
    return 1;
}

SQInteger string_slice(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    SQInteger start = 0, end = 0;
    if (!sliceRange(v, static_cast<SQInteger>(s.size()), &start, &end))
        return SQ_ERROR;
    sq_pushstring(v, s.data() + start, end - start);
    return 1;
}

// Searches as C strings do: text and needle end at their first NUL, and the
// start must lie inside the text (so an empty needle is found only there).
SQInteger string_find(HSQUIRRELVM v)
{
    const std::string_view s = stringAt(v, 1);
    std::string_view needle = stringAt(v, 2);
    needle = needle.substr(0, needle.find('\0'));
    SQInteger start = 0;
    if (sq_gettop(v) >= 3)
        start = intAt(v, 3);
    if (start < 0 || start >= static_cast<SQInteger>(s.size()))
        return 0;
    std::string_view text = s.substr(static_cast<size_t>(start));
    text = text.substr(0, text.find('\0'));
    const size_t at = text.find(needle);
    if (at == std::string_view::npos)
        return 0;
    sq_pushinteger(v, start + static_cast<SQInteger>(at));
    return 1;
}

SQInteger changeCase(HSQUIRRELVM v, bool upper)
{
    const std::string_view s = stringAt(v, 1);
    SQInteger start = 0, end = 0;
    if (!sliceRange(v, static_cast<SQInteger>(s.size()), &start, &end))
        return SQ_ERROR;
    std::string out(s);
    for (SQInteger i = start; i < end; ++i) {
        const auto c = static_cast<unsigned char>(out[static_cast<size_t>(i)]);
        out[static_cast<size_t>(i)] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    sq_pushstring(v, out.data(), static_cast<SQInteger>(out.size()));
    return 1;
}

SQInteger string_tolower(HSQUIRRELVM v)
{
    return changeCase(v, false);
}

SQInteger string_toupper(HSQUIRRELVM v)
{
    return changeCase(v, true);
}

const SQRegFunction kStringDelegate[] = {
    {"len", obj_len, 1, "s"},
    {"tointeger", string_tointeger, -1, "sn"},
    {"tofloat", string_tofloat, 1, "s"},
    {"tostring", obj_tostring, 1, "."},
    {"slice", string_slice, -1, "snn"},
    {"find", string_find, -2, "ssn"},
    {"tolower", string_tolower, -1, "snn"},
    {"toupper", string_toupper, -1, "snn"},
    {"weakref", obj_weakref, 1, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void sqbase::installStringDelegate(HSQUIRRELVM v)
{
    installDelegate(v, kStringDelegate, {OT_STRING});
}
