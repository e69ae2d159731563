// Text to numbers and truth values and back, in the forms saved games use.
// SPDX-License-Identifier: MIT
#include "logic/conversions.h"

#include "logic/errors.h"

#include <limits>

namespace {

// Accepts ASCII digits only. textToInt relies on this check, because its digit conversion ignores
// failure and would take a bad character as 0.
bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Never returns, so callers can go on as if the text were good. The message quotes the whole text,
// sign included.
[[noreturn]] void invalidInteger(const QString& text) {
    throw ConversionError(QStringLiteral("\"%1\" is an invalid integer").arg(text));
}

} // namespace

std::optional<std::int64_t> decimalNumber(QStringView text) {
    // 2^32 itself is let through: "4294967296" is a number here, "4294967297" is not.
    constexpr std::int64_t largest = std::int64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a sign on its own both stop here, as no digit follows.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        // Checked after every digit, so the value is at most 2^32 before it is multiplied by ten
        // and can't overflow 64 bits, however long the text.
        if (value > largest)
            return std::nullopt;
    }
    return negative ? -value : value;
}

std::int32_t textToInt(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i < text.size() && text[i] == u'$') {
        ++i;
        if (i == text.size())
            invalidInteger(text);
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            if (!isHexDigit(text[i]))
                invalidInteger(text);
            value = value * 16 + static_cast<std::uint64_t>(QString(text[i]).toInt(nullptr, 16));
            // Checking inside the loop keeps the 64-bit value from overflowing on long input.
            if (value > 0xFFFFFFFFu)
                invalidInteger(text);
        }
        auto pattern = static_cast<std::uint32_t>(value);
        // Negated while unsigned, where wrapping is well defined: "-$1" becomes 0xFFFFFFFF, which
        // is returned as -1.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    // Parses the whole text again from its sign. The signed range is then checked separately, as
    // decimalNumber reaches further: "4294967295" is refused here, although "$FFFFFFFF" is
    // accepted as -1.
    const std::optional<std::int64_t> value = decimalNumber(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        invalidInteger(text);
    return static_cast<std::int32_t>(*value);
}

QString intToText(std::int64_t value) {
    return QString::number(value);
}

bool textToBool(const QString& text) {
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("\"%1\" is not a valid boolean.").arg(text));
    return number != 0.0;
}

QString boolToText(bool value) {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}
