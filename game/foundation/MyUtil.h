#pragma once

#include <cstdint>
#include <string>

namespace velkarn {

struct MyUtil {
    // Decimal with digit groups of three separated by ".": 1234567 gives 1.234.567.
    static std::string FormatMoney(std::int32_t amount);
    // Decimal with digit groups of three separated by the player's locale's group separator
    // ("#,##0"): 1500 gives 1,500 in English, 1.500 in German.
    static std::string FormatNumber(std::int32_t amount);
    static std::string GroupDigits(std::int32_t amount, char separator);
    // The locale's digit group separator; "," where the locale groups no digits.
    static char LocaleGroupSeparator();
    // The first character in upper case, the rest unchanged; one character wholly upper case.
    static std::string FirstLetterToUpper(const std::string& str);
};

}  // namespace velkarn
