/*
 * Decides whether a text that came back different from a spreadsheet differs only in a way that
 * spreadsheets cause: spaces trimmed, a number respelled, or a date. It compares meanings rather
 * than spellings: both texts are read under several conventions, giving a list of number values or
 * of day and month pairs, and one shared entry is enough for a match. A text that cannot be read
 * gives an empty list, which matches nothing. The entry point at the end tries trimming, then
 * numbers, then dates, and returns the first cause that fits.
 */
#include "table/spreadsheet_conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace stadedit {

namespace {

// Only the space character counts, not a tab or a no-break space. The result is a view into the
// characters behind `text` and lasts no longer than they do.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a number as one locale or another writes it: `group` between thousands,
// `decimal` before the fraction, an exponent after.
std::optional<double> NumberValue(std::string_view text, std::string_view group, char decimal) {
    std::string plain;
    bool digits = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            plain += c;
        } else if (c == decimal) {
            // A second decimal sign is let through here: with a decimal point, strtod stops at the
            // second point of "1.2.3", and the test of `end` below refuses it.
            plain += '.';
        } else if (group.find(c) != std::string_view::npos && digits) {
            continue;
        } else if ((c == '+' || c == '-') && (i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E')) {
            plain += c;
        } else if ((c == 'e' || c == 'E') && digits) {
            plain += 'e';
        } else {
            return std::nullopt;
        }
    }
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    // strtod must use up the whole of `plain`: "1e" parses as 1 and leaves the e over, so it is
    // refused. "1e999" overflows to infinity and is refused too.
    if (!digits || end != plain.c_str() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// One text may have two values: "1,234" is 1234 with a decimal point and 1.234 with a decimal
// comma. "711" gives the same value twice, which does not disturb the search for a match.
std::vector<double> NumberValues(std::string_view text) {
    std::vector<double> values;
    for (const auto& [group, decimal] :
         {std::pair{std::string_view(", '"), '.'}, std::pair{std::string_view(". '"), ','}}) {
        if (const auto value = NumberValue(Trimmed(text), group, decimal)) {
            values.push_back(*value);
        }
    }
    return values;
}

// "0711" gives 711 twice and "7.11E+02" gives 711 and 71100, so they meet at 711. As for rounding,
// 1234567 shown as 1.23457E+06 is off by 3, where about 12.3 is allowed.
bool SameNumber(std::string_view before, std::string_view after) {
    for (const double a : NumberValues(before)) {
        for (const double b : NumberValues(after)) {
            // A spreadsheet shows six significant digits of a long number or more: half a unit of
            // the sixth is the most it may be off.
            if (std::abs(a - b) <= 1e-5 * std::max(std::abs(a), std::abs(b))) {
                return true;
            }
        }
    }
    return false;
}

// There is no year, because a name such as "May 1" has none and the spreadsheet supplies its own.
struct DayMonth {
    int day;
    int month;
    bool operator==(const DayMonth&) const = default;
};

int MonthNamed(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        // Three letters at least, as "ma" would fit both March and May. The word must begin the
        // month's name: "marc" gives 3, "marsh" gives 0.
        if (lower.size() >= 3 && kMonths[i].starts_with(lower)) {
            return static_cast<int>(i) + 1;
        }
    }
    return lower == "sept" ? 9 : 0;
}

// A spreadsheet that writes a date as a number counts days from 30 December 1899.
std::vector<DayMonth> SerialDate(std::string_view text) {
    const int serial = std::atoi(std::string(text).c_str());
    // Serial 45000 is 15 March 2023; the upper limit falls in 2173.
    if (serial < 1 || serial > 100000) {
        return {};
    }
    using namespace std::chrono;
    const year_month_day date{sys_days{1899y / December / 30} + days{serial}};
    return {{static_cast<int>(unsigned{date.day()}), static_cast<int>(unsigned{date.month()})}};
}

// Every day and month that a text may be read as: "3/4" is 3 April or 4 March.
std::vector<DayMonth> DatesIn(std::string_view text) {
    std::vector<std::string_view> numbers;
    int month = 0;
    std::size_t words = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" /-.,", at), text.size());
        const std::string_view token = text.substr(at, end - at);
        if (!token.empty()) {
            ++words;
            if (std::all_of(token.begin(), token.end(), IsDigit)) {
                numbers.push_back(token);
            } else if (const int named = MonthNamed(token); named != 0 && month == 0) {
                month = named;
            } else {
                // One word that is neither a number nor a month, or a second month, rules out the
                // whole text: "May Road 1" is no date.
                return {};
            }
        }
        at = end + 1;
    }
    // The size test asks for digits alone: "711" is tried as a serial, while "711." falls through
    // and gives no date.
    if (words == 1 && numbers.size() == 1 && text.size() == numbers[0].size()) {
        return SerialDate(numbers[0]);
    }
    const auto number = [](std::string_view digits) {
        return std::atoi(std::string(digits).c_str());
    };
    std::vector<DayMonth> dates;
    const auto add = [&](int day, int mon) {
        if (day >= 1 && day <= 31 && mon >= 1 && mon <= 12) {
            dates.push_back({day, mon});
        }
    };
    if (month != 0) {
        for (const auto digits : numbers) {
            // More than two digits cannot be a day. In "01-May-26" both numbers fit, so 1 May and
            // 26 May are both kept.
            if (digits.size() <= 2) {
                add(number(digits), month);
            }
        }
        return numbers.size() <= 2 ? dates : std::vector<DayMonth>{};
    }
    if (numbers.size() == 3 && numbers[0].size() == 4) {
        add(number(numbers[2]), number(numbers[1]));  // year, month, day
    } else if (numbers.size() == 2 || numbers.size() == 3) {
        // `add` drops the order that cannot be: "13/5" gives only 13 May. A third number is taken
        // for the year and not read.
        add(number(numbers[0]), number(numbers[1]));
        add(number(numbers[1]), number(numbers[0]));
    }
    return dates;
}

bool SameDate(std::string_view before, std::string_view after) {
    const auto was = DatesIn(before);
    const auto now = DatesIn(after);
    return std::any_of(was.begin(), was.end(), [&](const DayMonth& date) {
        return std::find(now.begin(), now.end(), date) != now.end();
    });
}

bool LooksLikeANumber(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    // The last character must be a digit, so "12." does not count although NumberValue reads it as
    // 12.
    return !trimmed.empty() && IsDigit(trimmed.back()) && !NumberValues(trimmed).empty();
}

}  // namespace

std::optional<std::string_view> SpreadsheetConversion(std::string_view before,
                                                      std::string_view after) {
    if (before == after) {
        return std::nullopt;
    }
    // With equal trimmed texts, the search makes sure that spaces were only taken away: "A" with
    // two spaces after it does not contain "A" with one before it, so that change is not a trim.
    if (after.size() < before.size() && Trimmed(before) == Trimmed(after) &&
        before.find(after) != std::string_view::npos) {
        return "as spreadsheets trim the spaces around a text";
    }
    if (LooksLikeANumber(before) && SameNumber(before, after)) {
        return "as spreadsheets turn text into numbers";
    }
    // A name that looks like a number still gets here when the values differ: "1.5" turned into
    // "2026-05-01" is no number any more, but both can be 1 May.
    if (SameDate(Trimmed(before), Trimmed(after))) {
        return "as spreadsheets turn text into dates";
    }
    return std::nullopt;
}

}  // namespace stadedit
