/*
 * Reads and writes CSV text through libcsv. ParseCsv feeds the parser line by line, and the
 * callbacks OnField and OnRowEnd collect the rows in a Parsing passed through as user data. The
 * parser keeps its state between calls, so a quoted field may hold line breaks, and csv_fini
 * completes a last row that has no newline. CsvField does the reverse for a single field.
 */
#include "table/csv.h"

#include <csv.h>

#include <algorithm>
#include <memory>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

struct Parsing {
    std::vector<CsvRow> rows;
    CsvRow row{};
    std::size_t line = 1;
};

void OnField(void* text, std::size_t size, void* data) {
    auto& parsing = *static_cast<Parsing*>(data);
    if (parsing.row.fields.empty()) {
        parsing.row.line = parsing.line;
    }
    parsing.row.fields.emplace_back(static_cast<const char*>(text), size);
}

void OnRowEnd(int, void* data) {
    auto& parsing = *static_cast<Parsing*>(data);
    parsing.rows.push_back(std::move(parsing.row));
    // OnField knows a row's first field by the empty list, so the moved-from row is replaced.
    parsing.row = CsvRow{};
}

// libcsv trims spaces and tabs around unquoted fields unless told that no character is a space.
int NoSpaces(unsigned char) {
    return 0;
}

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser{});
    // The first flag makes a stray quote an error, the second a quote still open at the end.
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw Exception("cannot start the CSV reader");
    }
    csv_set_space_func(parser.get(), NoSpaces);
    Parsing parsing;
    parsing.rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // Line by line, so that each row knows the line it starts on.
    for (std::size_t start = 0; start < text.size(); ++parsing.line) {
        // Without a final newline, find gives npos and the last byte ends the line: in "a\nb" the
        // second line runs from 2 to 3.
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string_view line = text.substr(start, end - start);
        if (csv_parse(parser.get(), line.data(), line.size(), OnField, OnRowEnd, &parsing) !=
            line.size()) {
            throw Exception("line " + std::to_string(parsing.line) + ": " +
                            csv_strerror(csv_error(parser.get())));
        }
        start = end;
    }
    if (csv_fini(parser.get(), OnField, OnRowEnd, &parsing) != 0) {
        throw Exception("line " + std::to_string(parsing.line - 1) + ": " +
                        csv_strerror(csv_error(parser.get())));
    }
    return std::move(parsing.rows);
}

std::string CsvField(std::string_view text) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) {
        return std::string(text);
    }
    std::string quoted(text.size() * 2 + 2, '\0');  // every quote doubled, and the outer two
    // csv_write returns the length it needed: a"b gets 8 bytes and is cut to the 6 of "a""b".
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    return quoted;
}

}  // namespace stadedit
