#pragma once

#include <cstdint>
#include <string>

namespace velkarn {

struct MyUtil {
    // Decimal with digit groups of three separated by ".": 1234567 gives 1.234.567.
    static std::string FormatMoney(std::int32_t amount);
    // The first character in upper case, the rest unchanged; one character wholly upper case.
    static std::string FirstLetterToUpper(const std::string& str);
};

}  // namespace velkarn
