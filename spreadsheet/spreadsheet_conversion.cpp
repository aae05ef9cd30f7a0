#include "spreadsheet/spreadsheet_conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/windows1252.h"

namespace stadedit {

namespace {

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
    if (!digits || end != plain.c_str() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accounting formats write a negative number in parentheses: "-12" as "(12)".
std::vector<double> NumberValues(std::string_view text) {
    text = Trimmed(text);
    const bool parenthesized = text.size() > 2 && text.front() == '(' && text.back() == ')';
    if (parenthesized) {
        text = text.substr(1, text.size() - 2);
    }
    std::vector<double> values;
    for (const auto& [group, decimal] :
         {std::pair{std::string_view(", '"), '.'}, std::pair{std::string_view(". '"), ','}}) {
        if (const auto value = NumberValue(text, group, decimal)) {
            values.push_back(parenthesized ? -*value : *value);
        }
    }
    return values;
}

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

// A date as a text may be read: a day of a month (year 0), or a month of a year (day 0), which
// spreadsheets keep as the first day of that month.
struct DateReading {
    int day;
    int month;
    int year;
    bool operator==(const DateReading&) const = default;
};

int MonthNamed(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (lower.size() >= 3 && kMonths[i].starts_with(lower)) {
            return static_cast<int>(i) + 1;
        }
    }
    return lower == "sept" ? 9 : 0;
}

int NumberOf(std::string_view digits) {
    return std::atoi(std::string(digits).c_str());
}

// A year of four digits, or of two as spreadsheets complete them: 00-29 this century, 30-99
// the last. 0 when the digits are no year.
int YearOf(std::string_view digits) {
    if (digits.size() == 4) {
        return NumberOf(digits);
    }
    if (digits.size() == 2) {
        const int year = NumberOf(digits);
        return year < 30 ? 2000 + year : 1900 + year;
    }
    return 0;
}

// Adds the day and month, and when it is the first of a month of a known year, that month.
void AddDate(std::vector<DateReading>& dates, int day, int month, int year) {
    if (day >= 1 && day <= 31 && month >= 1 && month <= 12) {
        dates.push_back({day, month, 0});
        if (day == 1 && year != 0) {
            dates.push_back({0, month, year});
        }
    }
}

// A spreadsheet that writes a date as a number counts days from 30 December 1899.
std::vector<DateReading> SerialDate(std::string_view text) {
    const int serial = NumberOf(text);
    if (serial < 1 || serial > 100000) {
        return {};
    }
    using namespace std::chrono;
    const year_month_day date{sys_days{1899y / December / 30} + days{serial}};
    std::vector<DateReading> dates;
    AddDate(dates, static_cast<int>(unsigned{date.day()}), static_cast<int>(unsigned{date.month()}),
            static_cast<int>(date.year()));
    return dates;
}

// The dates of a text with a month's name: "May 1", "1-May-26", "Mar-2024", "March 24".
std::vector<DateReading> NamedMonthDates(int month, const std::vector<std::string_view>& numbers) {
    std::vector<DateReading> dates;
    if (numbers.size() > 2) {
        return dates;
    }
    for (const auto digits : numbers) {
        if (digits.size() <= 2) {
            AddDate(dates, NumberOf(digits), month, 0);
        }
    }
    if (numbers.size() == 1 && YearOf(numbers[0]) != 0) {
        dates.push_back({0, month, YearOf(numbers[0])});
    }
    if (numbers.size() == 2 && numbers[1].size() == 4) {
        AddDate(dates, NumberOf(numbers[0]), month, YearOf(numbers[1]));
    }
    return dates;
}

// The dates of a text of numbers alone: "3/4" is 3 April or 4 March, "03/2024" a month.
std::vector<DateReading> NumberDates(const std::vector<std::string_view>& numbers) {
    std::vector<DateReading> dates;
    if (numbers.size() == 3 && numbers[0].size() == 4) {
        AddDate(dates, NumberOf(numbers[2]), NumberOf(numbers[1]), YearOf(numbers[0]));
    } else if (numbers.size() == 2 || numbers.size() == 3) {
        const int year = numbers.size() == 3 ? YearOf(numbers[2]) : 0;
        AddDate(dates, NumberOf(numbers[0]), NumberOf(numbers[1]), year);
        AddDate(dates, NumberOf(numbers[1]), NumberOf(numbers[0]), year);
    }
    if (numbers.size() == 2) {
        for (const auto& [month, year] :
             {std::pair{numbers[0], numbers[1]}, std::pair{numbers[1], numbers[0]}}) {
            if (month.size() <= 2 && year.size() == 4) {
                AddDate(dates, 1, NumberOf(month), YearOf(year));
            }
        }
    }
    return dates;
}

// Every date that a text may be read as.
std::vector<DateReading> DatesIn(std::string_view text) {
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
                return {};
            }
        }
        at = end + 1;
    }
    if (words == 1 && numbers.size() == 1 && text.size() == numbers[0].size()) {
        return SerialDate(numbers[0]);
    }
    return month != 0 ? NamedMonthDates(month, numbers) : NumberDates(numbers);
}

bool SameDate(std::string_view before, std::string_view after) {
    const auto was = DatesIn(before);
    const auto now = DatesIn(after);
    return std::any_of(was.begin(), was.end(), [&](const DateReading& date) {
        return std::find(now.begin(), now.end(), date) != now.end();
    });
}

bool LooksLikeANumber(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    return !trimmed.empty() && (IsDigit(trimmed.back()) || trimmed.back() == ')') &&
           !NumberValues(trimmed).empty();
}

bool IsTruthWord(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "false";
}

bool SameTruthValue(std::string_view before, std::string_view after) {
    return IsTruthWord(before) && IsTruthWord(after) && before.size() == after.size() &&
           std::equal(before.begin(), before.end(), after.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The characters of a UTF-8 text, which the import has checked already.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
            point = point << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        points.push_back(point);
        at += length;
    }
    return points;
}

// Bytes as Latin-1 reads them: each byte its own code point.
std::string Latin1Read(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// `after` is the UTF-8 bytes of `before` read one byte a character, as a spreadsheet reads a
// UTF-8 table that it opened in Windows-1252 or Latin-1.
bool ReadInAByteCharacterSet(std::string_view before, std::string_view after) {
    return after == Utf8FromWindows1252(before) || after == Latin1Read(before);
}

// The five bytes that Windows-1252 leaves without a letter (0x81, 0x8D, 0x8F, 0x90, 0x9D) are
// read as the control characters of the same number, which a spreadsheet that saves in
// Windows-1252 cannot write: it writes "?" for each.
bool QuestionMarksForControls(std::string_view before, std::string_view after) {
    const auto was = CodePoints(before);
    const auto now = CodePoints(after);
    if (was.size() != now.size()) {
        return false;
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (was[i] != now[i] && !(now[i] == U'?' && was[i] >= 0x80 && was[i] <= 0x9F)) {
            return false;
        }
    }
    return true;
}

// The texts that pandas' read_csv takes for a missing value unless told otherwise, and then
// writes as an empty field.
bool IsMissingValueWord(std::string_view text) {
    static constexpr std::array<std::string_view, 19> kWords = {
        "#N/A",   "#N/A N/A", "#NA",  "-1.#IND", "-1.#QNAN", "-NaN", "-nan",
        "1.#IND", "1.#QNAN",  "<NA>", "N/A",     "NA",       "NULL", "NaN",
        "None",   "n/a",      "nan",  "null",    "NAN"};
    return std::find(kWords.begin(), kWords.end(), text) != kWords.end();
}

}  // namespace

std::optional<Conversion> SpreadsheetConversion(std::string_view before, std::string_view after) {
    if (before == after) {
        return std::nullopt;
    }
    if (ReadInAByteCharacterSet(before, after) || ReadInAByteCharacterSet(after, before)) {
        return Conversion{
            "as happens when a spreadsheet opens the table in the wrong character set", true};
    }
    if (QuestionMarksForControls(before, after)) {
        return Conversion{"as spreadsheets write '?' for what their character set cannot hold",
                          true};
    }
    if (after.size() < before.size() && Trimmed(before) == Trimmed(after) &&
        before.find(after) != std::string_view::npos) {
        return Conversion{"as spreadsheets trim the spaces around a text", false};
    }
    if (LooksLikeANumber(before) && SameNumber(before, after)) {
        return Conversion{"as spreadsheets turn text into numbers", false};
    }
    if (SameDate(Trimmed(before), Trimmed(after))) {
        return Conversion{"as spreadsheets turn text into dates", false};
    }
    if (SameTruthValue(before, after)) {
        return Conversion{"as spreadsheets turn text into truth values", false};
    }
    if (after.empty() && IsMissingValueWord(before)) {
        return Conversion{"as scripts read it as a missing value", false};
    }
    return std::nullopt;
}

}  // namespace stadedit
