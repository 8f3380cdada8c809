#include "game/foundation/MyUtil.h"

#include <cctype>
#include <locale>
#include <stdexcept>

namespace velkarn {

namespace {

// Upper-cases the UTF-8 character at the start of `s` in place: ASCII and the Latin-1 letters
// (country names such as "åland" or "équateur").
void UpperFirstCharacter(std::string& s) {
    auto first = static_cast<unsigned char>(s[0]);
    if (first < 0x80) {
        s[0] = static_cast<char>(std::toupper(first));
        return;
    }
    if (first == 0xC3 && s.size() > 1) {
        auto second = static_cast<unsigned char>(s[1]);
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
            s[1] = static_cast<char>(second - 0x20);
    }
}

}  // namespace

std::string MyUtil::FormatMoney(std::int32_t amount) {
    return GroupDigits(amount, '.');
}

std::string MyUtil::FormatNumber(std::int32_t amount) {
    return GroupDigits(amount, LocaleGroupSeparator());
}

char MyUtil::LocaleGroupSeparator() {
    static const char separator = [] {
        try {
            const std::locale player("");
            const auto& punct = std::use_facet<std::numpunct<char>>(player);
            if (!punct.grouping().empty()) return punct.thousands_sep();
        } catch (const std::runtime_error&) {
            // A locale the environment names but the system lacks: the common default.
        }
        return ',';
    }();
    return separator;
}

std::string MyUtil::GroupDigits(std::int32_t amount, char separator) {
    std::string digits = std::to_string(amount < 0 ? -static_cast<std::int64_t>(amount)
                                                   : static_cast<std::int64_t>(amount));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}

std::string MyUtil::FirstLetterToUpper(const std::string& str) {
    // A one-character text "wholly in upper case" is the same as its first letter upper-cased.
    std::string out = str;
    if (!out.empty()) UpperFirstCharacter(out);
    return out;
}

}  // namespace velkarn
