// Colour values as the game stores them (red in the lowest byte), their names, and colour text
// both ways; Qt Core only, so the saved-game reader can be built without windows.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>
#include <span>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

struct ColorName {
    const char* name;
    TColor value;
};

// The 110 named colours in their fixed order; where two share a value, the first is written.
std::span<const ColorName> colorNameTable();

// The colour's name, or "$" and eight upper-case hexadecimal digits when no name has its value.
QString colorToText(TColor color);

// A colour name in any letter case, or else an integer text; throws ConversionError.
TColor textToColor(const QString& text);

TColor rgbColor(int red, int green, int blue);
