// How the game's colour values are drawn and how a picked colour becomes one.
// SPDX-License-Identifier: MIT
#include "widgets/colors.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace {
// The fourteen theme roles, numbered as the theme colours count them.
constexpr std::array<QPalette::ColorRole, 14> kThemeRoles{
    QPalette::WindowText, QPalette::Button,         QPalette::Light,
    QPalette::Midlight,   QPalette::Dark,           QPalette::Mid,
    QPalette::Text,       QPalette::BrightText,     QPalette::ButtonText,
    QPalette::Base,       QPalette::Window,         QPalette::Shadow,
    QPalette::Highlight,  QPalette::HighlightedText};

QColor themeColor(TColor color) {
    const int code = -color - 1; // 0..13 plain, 32..45 normal, 64..77 disabled, 96..109 active
    const int group = code / 32;
    const int role = code % 32;
    if (role >= int(kThemeRoles.size()) || group > 3)
        return {};
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled,
                                           QPalette::Active};
    const QPalette::ColorGroup colorGroup = group == 1 ? QPalette::Active : groups[group];
    return QApplication::palette().color(colorGroup, kThemeRoles[std::size_t(role)]);
}

QColor systemPaletteColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x01: // desktop
    case 0x0C: // application workspace
        return palette.color(QPalette::Dark);
    case 0x02: // active caption
    case 0x0D: // highlight
    case 0x1A: // hot light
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
    default:
        return palette.color(QPalette::Window);
    }
}
} // namespace

TColor colorFromQColor(const QColor& color) {
    return rgbColor(color.red(), color.green(), color.blue());
}

QColor toQColor(TColor color, QColor defaultColor) {
    if (color == clNone)
        return Qt::transparent;
    if (color == clDefault)
        return defaultColor;
    if (color < 0) {
        if (std::uint32_t(color) >> 24 == 0x80)
            return systemPaletteColor(color & 0xFF);
        const QColor theme = themeColor(color);
        if (theme.isValid())
            return theme;
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
