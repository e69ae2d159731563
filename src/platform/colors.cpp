// Colour values as the game stores them (red in the lowest byte), their names, and how to draw
// them.
#include "platform/colors.h"

#include "platform/conversions.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace {
// The sum is made unsigned and then cast, so the top byte comes out as 0x80 and the value is
// negative as a TColor: index 0x0F gives 0x8000000F. toQColor recognises these values by that top
// byte and takes the index back from the lowest one.
constexpr TColor systemColor(int index) {
    return TColor(0x80000000u + unsigned(index));
}

// Row order matters, because colorToText gives the first name whose value matches. clSilver stands
// before clLtGray and clBtnFace before cl3DFace, so the later names can be read but are never
// written. The theme values -11 and -13 have no row and are written as hex, though themeColor
// still draws them.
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

// The fourteen theme roles, numbered as the theme colours count them.
constexpr std::array<QPalette::ColorRole, 14> kThemeRoles{
    QPalette::WindowText, QPalette::Button,         QPalette::Light,
    QPalette::Midlight,   QPalette::Dark,           QPalette::Mid,
    QPalette::Text,       QPalette::BrightText,     QPalette::ButtonText,
    QPalette::Base,       QPalette::Window,         QPalette::Shadow,
    QPalette::Highlight,  QPalette::HighlightedText};

// Splits a negative code into a block of 32 and a role within it. For -70 the code is 69, so group
// 2 and role 5: the disabled Mid colour. The plain, normal and active blocks all read the
// palette's Active group. The caller must have taken out the 0x80 system values first, since
// 0x80000000 cannot be negated in a 32-bit int.
QColor themeColor(TColor color) {
    const int code = -color - 1; // 0..13 plain, 32..45 normal, 64..77 disabled, 96..109 active
    const int group = code / 32;
    const int role = code % 32;
    // Each block uses only its first 14 numbers, so this must come before the array lookups. The
    // invalid colour returned tells toQColor that the value is no theme colour; -15, for one, has
    // role 14 and ends here.
    if (role >= int(kThemeRoles.size()) || group > 3)
        return {};
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled,
                                           QPalette::Active};
    const QPalette::ColorGroup colorGroup = group == 1 ? QPalette::Active : groups[group];
    return QApplication::palette().color(colorGroup, kThemeRoles[std::size_t(role)]);
}

// Takes the index from the low byte of a system colour and finds the nearest role in the
// application's palette, not in that of the widget being drawn. Several indexes share a role where
// Qt has no separate one.
QColor systemPaletteColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x01: // desktop
    case 0x0C: // application workspace
        return palette.color(QPalette::Dark);
    case 0x02: // active caption
    case 0x0D: // highlight
    case 0x1A: // hot light
    // The gradient captions, 0x1B here and 0x1C below, are drawn in the single colour of their
    // plain captions.
    case 0x1B:
        return palette.color(QPalette::Highlight);
    case 0x03: // inactive caption
    case 0x1C:
        return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 0x05: // window background
        return palette.color(QPalette::Base);
    case 0x06: // window frame
    case 0x15: // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 0x07: // menu text
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x09: // caption text
    case 0x0E: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 0x10: // button shadow
        return palette.color(QPalette::Dark);
    case 0x11: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
    case 0x13:
        return palette.color(QPalette::ButtonText);
    case 0x14: // button highlight
        return palette.color(QPalette::Light);
    case 0x16: // 3D light
        return palette.color(QPalette::Midlight);
    case 0x17: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 0x18: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 0x0F: // button face
    case 0x1D: // form
        return palette.color(QPalette::Button);
    // Scroll bar, menu and window borders (0x00, 0x04, 0x0A, 0x0B) end here, as does any index
    // without a case, such as 0x19 or 0x53.
    default:
        return palette.color(QPalette::Window);
    }
}
} // namespace

// The span views a constant with static storage, so it stays valid for the whole run. It includes
// the names that share a value with an earlier row.
std::span<const ColorName> colorNameTable() {
    return kColorNames;
}

QString colorToText(TColor color) {
    for (const ColorName& row : kColorNames) {
        if (row.value == color)
            return QLatin1String(row.name);
    }
    // The unsigned cast keeps negative values as eight plain hex digits without a minus sign: -11
    // becomes $FFFFFFF5, and 0x123456 is padded to $00123456.
    return QStringLiteral("$%1").arg(std::uint32_t(color), 8, 16, QLatin1Char('0')).toUpper();
}

// Letter case is ignored, and every name in the table is accepted, so clLtGray reads as the value
// that colorToText writes as clSilver. Text that matches no name is left to textToInt.
TColor textToColor(const QString& text) {
    for (const ColorName& row : kColorNames) {
        if (text.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.value;
    }
    return textToInt(text);
}

// Each part is cut to its low 8 bits, not clamped, so 256 becomes 0. The top byte stays zero,
// which keeps the result from being taken for a system or theme colour. Red 255, green 128, blue 0
// gives 0x000080FF.
TColor rgbColor(int red, int green, int blue) {
    return TColor((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

// Alpha is dropped, so the transparent colour that toQColor gives for clNone comes back as 0,
// plain black.
TColor colorFromQColor(const QColor& color) {
    return rgbColor(color.red(), color.green(), color.blue());
}

// The special values are tested before the bytes are read as red, green and blue. ColorBar relies
// on the alpha of the result to tell whether it covers what lies beneath it.
QColor toQColor(TColor color, QColor defaultColor) {
    if (color == clNone)
        return Qt::transparent;
    // The caller chooses what clDefault means: ColorBar passes its palette's window colour,
    // CircleShape passes white.
    if (color == clDefault)
        return defaultColor;
    if (color < 0) {
        // This test comes before themeColor, which would otherwise treat a system value as a very
        // large theme code.
        if (std::uint32_t(color) >> 24 == 0x80)
            return systemPaletteColor(color & 0xFF);
        const QColor theme = themeColor(color);
        if (theme.isValid())
            return theme;
    }
    // Negative values that are neither system nor theme colours also arrive here. The top byte is
    // ignored, so 0x00FF8000 and 0x02FF8000 both give red 0, green 128, blue 255, fully opaque.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
