/*
 * Does calendar arithmetic on a single count of microseconds since 1970-01-01, with parsing,
 * formatting and a clock that can be frozen. No field is stored: the getters divide the count, and
 * dates go through CivilFromDays, the inverse of DaysFromCivil. Division rounds down rather than
 * toward zero, which keeps moments before 1970 right. Clock reads the system time unless the one
 * shared ClockState is fixed.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from 1 March here, which puts the leap day last; January and February count to the
    // year before.
    y -= m <= 2;
    // An era is 400 years, which always have 146097 days. Taking 399 off a negative year makes the
    // division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. With March as month 0, (153 * month + 2) / 5 is the days before that
    // month: 0 for March, 31 for April. Adding -3 to the unsigned m wraps round to the right
    // value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: y 1969, era 4, yoe
    // 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the era's leap days before dividing by 365. The last term is for the era's final
    // day: (146096 - 100 + 4 - 1) / 365 gives 399, where without it the year would come out as
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they belong to.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Rounds down where / rounds toward zero: -1 / 86400 is 0, but this gives -1, so a moment just
// before 1970 falls on the last day of 1969.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The month must be 1..12, as it indexes the table; Parse checks it first.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

struct ClockState {
    bool fixed = false;
    DateTime local;
};

ClockState& State() {
    static ClockState state;
    return state;
}

std::int64_t SystemUtcMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset in force at that moment, daylight saving included, positive east of UTC.
std::int64_t LocalOffsetSeconds(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

// Reads exactly `width` digits, or 1..maxWidth when width is 0.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t width, std::size_t maxWidth,
                int& out) {
    std::size_t start = pos, limit = width ? width : maxWidth;
    // On failure pos may already have moved; Parse gives up at once, so nobody reads it.
    out = 0;
    while (pos < text.size() && pos - start < limit && text[pos] >= '0' && text[pos] <= '9') {
        out = out * 10 + (text[pos] - '0');
        ++pos;
    }
    std::size_t read = pos - start;
    return width ? read == width : read > 0;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int microsecond) {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Nothing is range-checked here: hour 24 simply becomes midnight of the next day.
    std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DateTime(days * kMicrosPerDay + secs * kMicrosPerSecond + microsecond);
}

DateTime DateTime::MinValue() {
    return FromCivil(1, 1, 1);
}

int DateTime::Year() const {
    return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).year;
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).day;
}

int DateTime::Hour() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) /
                            (3600 * kMicrosPerSecond));
}
int DateTime::Minute() const {
    // A remainder keeps the sign of its dividend, so -1 % 60 is -1; adding 60 and reducing again
    // gives 59, while 5 stays 5.
    return static_cast<int>(FloorDiv(micros_, 60 * kMicrosPerSecond) % 60 + 60) % 60;
}
int DateTime::Second() const {
    return static_cast<int>(FloorDiv(micros_, kMicrosPerSecond) % 60 + 60) % 60;
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest microsecond, so a product that falls a hair short does not lose one.
    return DateTime(micros_ + static_cast<std::int64_t>(std::llround(seconds * kMicrosPerSecond)));
}

double DateTime::SecondsSince(DateTime other) const {
    return static_cast<double>(micros_ - other.micros_) / kMicrosPerSecond;
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    auto two = [&out](int v) {
        out += static_cast<char>('0' + v / 10 % 10);
        out += static_cast<char>('0' + v % 10);
    };
    // Longer tokens are tried before their one-letter forms, or MM would be taken as two M.
    for (std::size_t i = 0; i < pattern.size();) {
        auto rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            std::string y = std::to_string(Year());
            out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            i += 4;
        } else if (rest.starts_with("MM")) {
            two(Month());
            i += 2;
        } else if (rest.starts_with("dd")) {
            two(Day());
            i += 2;
        } else if (rest.starts_with("HH")) {
            two(Hour());
            i += 2;
        } else if (rest.starts_with("mm")) {
            two(Minute());
            i += 2;
        } else if (rest.starts_with("ss")) {
            two(Second());
            i += 2;
        } else if (rest[0] == 'M') {
            out += std::to_string(Month());
            ++i;
        } else if (rest[0] == 'd') {
            out += std::to_string(Day());
            ++i;
        } else if (rest[0] == 'H') {
            out += std::to_string(Hour());
            ++i;
        } else {
            out += rest[0];
            ++i;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    // Fields the pattern does not name keep these values: yyyy/MM gives midnight on the first of
    // the month.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        auto rest = pattern.substr(i);
        bool ok = true;
        if (rest.starts_with("yyyy")) {
            ok = ReadNumber(text, pos, 4, 4, year);
            i += 4;
        } else if (rest.starts_with("MM")) {
            ok = ReadNumber(text, pos, 2, 2, month);
            i += 2;
        } else if (rest.starts_with("dd")) {
            ok = ReadNumber(text, pos, 2, 2, day);
            i += 2;
        } else if (rest.starts_with("HH")) {
            ok = ReadNumber(text, pos, 2, 2, hour);
            i += 2;
        } else if (rest.starts_with("mm")) {
            ok = ReadNumber(text, pos, 2, 2, minute);
            i += 2;
        } else if (rest.starts_with("ss")) {
            ok = ReadNumber(text, pos, 2, 2, second);
            i += 2;
        } else if (rest[0] == 'M') {
            // Takes a second digit when there is one: with the pattern Md, 112 reads as month 11,
            // day 2.
            ok = ReadNumber(text, pos, 0, 2, month);
            ++i;
        } else if (rest[0] == 'd') {
            ok = ReadNumber(text, pos, 0, 2, day);
            ++i;
        } else if (rest[0] == 'H') {
            ok = ReadNumber(text, pos, 0, 2, hour);
            ++i;
        } else {
            ok = pos < text.size() && text[pos] == rest[0];
            ++pos;
            ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern is a failure too.
    if (pos != text.size()) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return FromCivil(year, month, day, hour, minute, second);
}

DateTime Clock::Now() {
    ClockState& s = State();
    if (s.fixed) return s.local;
    std::int64_t utc = SystemUtcMicros();
    std::time_t secs = static_cast<std::time_t>(utc / kMicrosPerSecond);
    // Adds the offset into the count itself, so the getters give local fields without knowing of
    // zones.
    return DateTime::FromMicros(utc + LocalOffsetSeconds(secs) * kMicrosPerSecond);
}

DateTime Clock::UtcNow() {
    ClockState& s = State();
    if (!s.fixed) return DateTime::FromMicros(SystemUtcMicros());
    std::time_t approx = static_cast<std::time_t>(s.local.Micros() / kMicrosPerSecond);
    return s.local.AddSeconds(-static_cast<double>(LocalOffsetSeconds(approx)));
}

void Clock::Set(DateTime local) {
    State().fixed = true;
    State().local = local;
}

// Also freezes a clock that was running, since it goes through Set.
void Clock::Advance(double seconds) {
    Set(Now().AddSeconds(seconds));
}

void Clock::UseSystemTime() {
    State().fixed = false;
}

}  // namespace engine
