#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day without a time zone, to the microsecond. Whether it is local
// or UTC is up to whoever made it (Clock::Now or Clock::UtcNow).
class DateTime {
public:
    constexpr DateTime() = default;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int microsecond = 0);
    static constexpr DateTime FromMicros(std::int64_t micros) { return DateTime(micros); }
    // The earliest moment, 0001-01-01 00:00:00: the "never happened" value.
    static DateTime MinValue();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime Date() const;  // the same day at midnight

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const;
    std::int64_t Micros() const { return micros_; }

    // Patterns use the tokens yyyy, MM, M, dd, d, HH, H, mm, ss; other characters stand as they
    // are ("yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd").
    std::string Format(std::string_view pattern) const;
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t micros) : micros_(micros) {}
    std::int64_t micros_ = 0;  // since 1970-01-01 00:00:00
};

// The wall clock. Tests and tools fix it or move it by hand.
class Clock {
public:
    static DateTime Now();     // local time
    static DateTime UtcNow();  // UTC

    // Freezes the clock at the given local time; UTC follows with the machine's offset.
    static void Set(DateTime local);
    static void Advance(double seconds);
    static void UseSystemTime();
};

}  // namespace engine
