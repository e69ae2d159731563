// Text to numbers and truth values and back, in the forms saved games use.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// An optional sign and decimal digits, of at most 2^32 either way (as far as 32 bits of either
// signedness reach, and one beyond); none for anything else, far too long a number included.
std::optional<std::int64_t> decimalNumber(QStringView text);

// An optional sign and decimal digits within 32 bits, or "$" and up to eight hexadecimal digits
// (read as the 32-bit pattern they spell); throws ConversionError for anything else.
std::int32_t textToInt(const QString& text);

QString intToText(std::int64_t value);

// "TRUE" or "FALSE" in any letter case, or any number (zero is false); throws ConversionError.
bool textToBool(const QString& text);

QString boolToText(bool value);
