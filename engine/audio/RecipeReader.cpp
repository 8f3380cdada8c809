/*
 * Reads typed fields out of one JSON object, throwing a RecipeError at the first problem. The
 * typed getters go through Find, which notes the key as asked for; an absent field gives the
 * fallback, and a wrong type or range ends in Fail. Finish compares the object's keys with those
 * noted, so it belongs after the last read.
 */
#include "engine/audio/RecipeReader.h"

#include <cmath>

namespace engine {

namespace {
std::string Where(const std::string& where) {
    return where.empty() ? "" : " (in " + where + ")";
}

std::string FormatNumber(double v) {
    std::string s = std::to_string(v);
    // Six decimals come in: 0.5 is "0.500000" and becomes "0.5", while 20 becomes "20." and then
    // loses its point. The point keeps the zero of 20 from being trimmed.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

RecipeReader::RecipeReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
    // The object is held by reference, so it must outlive the reader.
    if (!object_.is_object()) {
        throw RecipeError((where_.empty() ? std::string("the recipe") : where_) +
                          " must be a JSON object");
    }
}

const nlohmann::json* RecipeReader::Find(std::string_view key) {
    read_.emplace(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

double RecipeReader::Number(std::string_view key, double fallback, double min, double max) {
    const nlohmann::json* v = Find(key);
    // The fallback is returned as it is, without a range check.
    if (!v) return fallback;
    if (!v->is_number()) Fail(key, "must be a number");
    const double d = v->get<double>();
    // NaN would slip through both comparisons, hence the separate test.
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(key, "must be between " + FormatNumber(min) + " and " + FormatNumber(max));
    }
    return d;
}

int RecipeReader::Integer(std::string_view key, int fallback, int min, int max) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    // A number written as 3.0 is stored as floating point and is refused too.
    if (!v->is_number_integer()) Fail(key, "must be a whole number");
    const auto i = v->get<long long>();
    // Checked while still wide, so that a huge value cannot wrap into range when narrowed.
    if (i < min || i > max) {
        Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return static_cast<int>(i);
}

bool RecipeReader::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "must be true or false");
    return v->get<bool>();
}

std::string RecipeReader::String(std::string_view key, std::string fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(key, "must be text");
    return v->get<std::string>();
}

void RecipeReader::Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.contains(it.key())) {
            throw RecipeError("unknown field '" + it.key() + "'" + Where(where_));
        }
    }
}

void RecipeReader::Fail(std::string_view key, std::string_view problem) const {
    throw RecipeError("field '" + std::string(key) + "'" + Where(where_) + " " +
                      std::string(problem));
}

}  // namespace engine
