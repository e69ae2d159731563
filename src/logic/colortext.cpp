// Colour values as the game stores them (red in the lowest byte), their names, and colour text
// both ways; Qt Core only, so the saved-game reader can be built without windows.
// SPDX-License-Identifier: MIT
#include "logic/colortext.h"

#include "logic/conversions.h"

#include <array>

namespace {
// Sets the top bit over the index, so 0x0F gives 0x8000000F, which as a signed 32-bit TColor is
// -2147483633. Values made this way stay clear of the plain colours, which are positive, and of
// the small negative ones further down the table.
constexpr TColor systemColor(int index) {
    return TColor(0x80000000u + unsigned(index));
}

// The order of rows carries meaning, since colorToText stops at the first row with a matching
// value. "clLtGray" reads as 0xC0C0C0 but is written back as "clSilver", whose row comes earlier;
// in the same way "clColorDesktop" comes back as "clBackground". Keep the array size equal to the
// number of rows: a surplus would leave entries with a null name and the value 0.
constexpr std::array<ColorName, 110> kColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clLtGray", clSilver},
    {"clDkGray", clGray},
    {"clWhite", clWhite},
    {"clCream", clCream},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", systemColor(0x00)},
    {"clBackground", systemColor(0x01)},
    {"clActiveCaption", systemColor(0x02)},
    {"clInactiveCaption", systemColor(0x03)},
    {"clMenu", systemColor(0x04)},
    {"clWindow", systemColor(0x05)},
    {"clWindowFrame", systemColor(0x06)},
    {"clMenuText", systemColor(0x07)},
    {"clWindowText", systemColor(0x08)},
    {"clCaptionText", systemColor(0x09)},
    {"clActiveBorder", systemColor(0x0A)},
    {"clInactiveBorder", systemColor(0x0B)},
    {"clAppWorkspace", systemColor(0x0C)},
    {"clHighlight", systemColor(0x0D)},
    {"clHighlightText", systemColor(0x0E)},
    {"clBtnFace", systemColor(0x0F)},
    {"clBtnShadow", systemColor(0x10)},
    {"clGrayText", systemColor(0x11)},
    {"clBtnText", systemColor(0x12)},
    {"clInactiveCaptionText", systemColor(0x13)},
    {"clBtnHighlight", systemColor(0x14)},
    {"cl3DDkShadow", systemColor(0x15)},
    {"cl3DLight", systemColor(0x16)},
    {"clInfoText", systemColor(0x17)},
    {"clInfoBk", systemColor(0x18)},
    {"clHotLight", systemColor(0x1A)},
    {"clGradientActiveCaption", systemColor(0x1B)},
    {"clGradientInactiveCaption", systemColor(0x1C)},
    {"clForm", systemColor(0x1D)},
    {"clEndColors", systemColor(0x53)},
    {"clColorDesktop", systemColor(0x01)},
    {"cl3DFace", systemColor(0x0F)},
    {"cl3DShadow", systemColor(0x10)},
    {"cl3DHiLight", systemColor(0x14)},
    {"clBtnHiLight", systemColor(0x14)},
    {"clForeground", -1},
    {"clButton", -2},
    {"clLight", -3},
    {"clMidlight", -4},
    {"clDark", -5},
    {"clMid", -6},
    {"clText", -7},
    {"clBrightText", -8},
    {"clButtonText", -9},
    {"clBase", -10},
    {"clShadow", -12},
    {"clHighlightedText", -14},
    {"clNormalForeground", -33},
    {"clNormalButton", -34},
    {"clNormalLight", -35},
    {"clNormalMidlight", -36},
    {"clNormalDark", -37},
    {"clNormalMid", -38},
    {"clNormalText", -39},
    {"clNormalBrightText", -40},
    {"clNormalButtonText", -41},
    {"clNormalBase", -42},
    {"clNormalBackground", -43},
    {"clNormalShadow", -44},
    {"clNormalHighlight", -45},
    {"clNormalHighlightedText", -46},
    {"clDisabledForeground", -65},
    {"clDisabledButton", -66},
    {"clDisabledLight", -67},
    {"clDisabledMidlight", -68},
    {"clDisabledDark", -69},
    {"clDisabledMid", -70},
    {"clDisabledText", -71},
    {"clDisabledBrightText", -72},
    {"clDisabledButtonText", -73},
    {"clDisabledBase", -74},
    {"clDisabledBackground", -75},
    {"clDisabledShadow", -76},
    {"clDisabledHighlight", -77},
    {"clDisabledHighlightedText", -78},
    {"clActiveForeground", -97},
    {"clActiveButton", -98},
    {"clActiveLight", -99},
    {"clActiveMidlight", -100},
    {"clActiveDark", -101},
    {"clActiveMid", -102},
    {"clActiveText", -103},
    {"clActiveBrightText", -104},
    {"clActiveButtonText", -105},
    {"clActiveBase", -106},
    {"clActiveBackground", -107},
    {"clActiveShadow", -108},
    {"clActiveHighlight", -109},
    {"clActiveHighlightedText", -110},
}};
} // namespace

// The span looks straight into the constant table, which lasts as long as the program, so callers
// may keep it and its name pointers without copying.
std::span<const ColorName> colorNameTable() {
    return kColorNames;
}

// Searches the table from the top, so a named colour never reaches the hexadecimal form below.
QString colorToText(TColor color) {
    for (const ColorName& row : kColorNames) {
        if (row.value == color)
            return QLatin1String(row.name);
    }
    // The cast to unsigned writes a negative value as its 32-bit pattern instead of with a minus
    // sign: -11, which has no name, becomes "$FFFFFFF5". Padding to eight digits turns 0x123456
    // into "$00123456". The "$" makes textToInt read the digits as hexadecimal, so the text gives
    // the same value again.
    return QStringLiteral("$%1").arg(std::uint32_t(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Names are tried first and must match in full, with no trimming of spaces. No name starts with a
// digit, a sign or "$", so a number can't be mistaken for one.
TColor textToColor(const QString& text) {
    for (const ColorName& row : kColorNames) {
        if (text.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.value;
    }
    // Both "255" and "$FF" give 0x0000FF, the value of clRed. A misspelt name also ends up here,
    // and its ConversionError passes on to the caller.
    return textToInt(text);
}

TColor rgbColor(int red, int green, int blue) {
    // Each part keeps only its low eight bits, so 256 counts as 0 and -1 as 255 rather than
    // spilling into the next colour. For example, 255, 128, 0 gives 0x0080FF. The result is at
    // most 0xFFFFFF and never negative.
    return TColor((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
