#pragma once
// Text to integer by these rules: blanks and tabs may lead, then
// an optional "+" or "-", then an optional base prefix ("$", "x", "X", "0x"
// or "0X" hexadecimal, "%" binary, "&" octal) and the digits of that base.
// Nothing may follow the digits, not even a blank.

#include <cstdint>
#include <string>

// False, with value untouched, when the text is no signed 32-bit number.
bool TryStrToInt(const std::string& text, int32_t& value);
int32_t StrToIntDef(const std::string& text, int32_t def);
