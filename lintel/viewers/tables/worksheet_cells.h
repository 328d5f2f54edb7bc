// The text of a worksheet cell, from its value and its format byte.
#pragma once

#include <cstdint>
#include <string>

namespace lintel {

// The highest bit says that the cell is protected; then come three bits of kind and four of decimals.
using CellFormat = uint8_t;
constexpr CellFormat PROTECTED_CELL = 0x80;

// Some products store a format word instead.
CellFormat FormatFromWord(uint16_t word);

// Keeps every bit of the number. What is too small to show, and what is no number, is 0.
double ConvertDoubleToReal(uint64_t bits);

// A number is a label with the prefix for left alignment.
std::string FormatNumberCell(double value, CellFormat format);
// What is shown of a label that starts with its alignment prefix.
std::string AlignLabel(std::string label);

}  // namespace lintel
