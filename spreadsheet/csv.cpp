#include "spreadsheet/csv.h"

#include <csv.h>

#include <algorithm>
#include <cstdlib>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

void OnField(void* text, std::size_t size, void* reader) {
    static_cast<CsvReader*>(reader)->endField(static_cast<const char*>(text), size);
}

void OnRowEnd(int, void* reader) {
    static_cast<CsvReader*>(reader)->endRow();
}

int NoSpaces(unsigned char) {
    return 0;
}

// libcsv grows its buffer for as long as a field goes on; refusing to grow it past twice the
// longest field makes the parse fail there, so that a line without end is refused after a
// kilobyte instead of after the memory runs out.
void* BoundedRealloc(void* buffer, std::size_t size) {
    if (size > 2 * CsvReader::kLongestField) {
        return nullptr;
    }
    return std::realloc(buffer, size);
}

}  // namespace

CsvReader::CsvReader(char separator, std::function<void(const TableRow&)> onRow)
    : parser_(new csv_parser{}), onRow_(std::move(onRow)), separator_(separator) {
    // A tab-separated table is written two ways: quoted as CSV is (Excel, Calc, pandas), or
    // with every field as it stands, quotes and all (Miller, many scripts). A quote inside an
    // unquoted field tells the second, so there it is a letter of the field; a comma- or
    // semicolon-separated table has only the first way, and such a quote is a fault.
    const int strictness = separator == '\t' ? CSV_STRICT_FINI : CSV_STRICT | CSV_STRICT_FINI;
    if (csv_init(parser_.get(), strictness) != 0) {
        throw Exception("cannot start the CSV reader");
    }
    csv_set_space_func(parser_.get(), NoSpaces);
    csv_set_delim(parser_.get(), static_cast<unsigned char>(separator));
    csv_set_realloc_func(parser_.get(), BoundedRealloc);
}

CsvReader::~CsvReader() {
    csv_free(parser_.get());
}

// Fed one line end at a time, so that the line count follows the text: libcsv itself does
// not say where it is.
void CsvReader::read(std::string_view text) {
    while (!text.empty()) {
        // Searched byte by byte for the two: a set search per byte cost more than the parse.
        const auto lineEnd =
            std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
        const std::size_t end = lineEnd == text.end() ? text.size() : lineEnd - text.begin() + 1;
        readPiece(text.substr(0, end));
        text.remove_prefix(end);
    }
}

void CsvReader::readPiece(std::string_view piece) {
    const char last = piece.back();
    const bool endsLine = last == '\r' || last == '\n';
    const bool content = piece.size() > (endsLine ? 1u : 0u);
    // A whole line without a quote is its fields as they stand between the separators, as
    // libcsv would read them at several times the cost: most rows of a table are such lines.
    const bool plainLine = endsLine && !inRow_ && piece.find('"') == std::string_view::npos;
    if (content && !inRow_) {
        inRow_ = true;
        row_.line = line_;
    }
    const std::size_t rowsBefore = rowsEnded_;
    if (plainLine) {
        if (content) {
            splitLine(piece.substr(0, piece.size() - 1));
        }
    } else if (csv_parse(parser_.get(), piece.data(), piece.size(), OnField, OnRowEnd, this) !=
               piece.size()) {
        fail(line_);
    }
    if (tooManyFields_) {
        fail(line_);
    }
    if (endsLine) {
        // The LF of a CRLF ends no line of its own.
        if (last == '\r' || content || !afterCarriageReturn_) {
            ++line_;
        }
        afterCarriageReturn_ = last == '\r';
    } else if (content) {
        afterCarriageReturn_ = false;
    }
    if (rowsEnded_ != rowsBefore) {
        deliverRow();
    }
}

void CsvReader::splitLine(std::string_view line) {
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator_, start);
        endField(line.data() + start, std::min(end, line.size()) - start);
        if (end == std::string_view::npos || tooManyFields_ || tooLong_) {
            break;
        }
        start = end + 1;
    }
    endRow();
}

void CsvReader::finish() {
    const std::size_t rowsBefore = rowsEnded_;
    if (csv_fini(parser_.get(), OnField, OnRowEnd, this) != 0) {
        throw Exception("line " + std::to_string(row_.line) + ": a quoted field is never closed");
    }
    if (tooManyFields_) {
        fail(row_.line);
    }
    if (rowsEnded_ != rowsBefore) {
        deliverRow();
    }
}

// A row refused already takes no more fields: it is refused for the limit it broke first,
// however much of it was read after.
void CsvReader::endField(const char* text, std::size_t size) {
    if (tooManyFields_ || tooLong_) {
        return;
    }
    // Its length first: libcsv refuses a field too long before it ends, so before it counts.
    if (size > kLongestField) {
        tooLong_ = true;
        return;
    }
    if (fieldCount_ == kMostFields) {
        tooManyFields_ = true;
        return;
    }
    if (fieldCount_ < row_.fields.size()) {
        row_.fields[fieldCount_].assign(text, size);
    } else {
        row_.fields.emplace_back(text, size);
    }
    ++fieldCount_;
}

void CsvReader::endRow() {
    inRow_ = false;
    ++rowsEnded_;
}

// Outside libcsv's callbacks, so that the row's user may throw.
void CsvReader::deliverRow() {
    row_.fields.resize(fieldCount_);
    fieldCount_ = 0;
    if (tooLong_) {
        fail(row_.line);
    }
    const bool empty = std::all_of(row_.fields.begin(), row_.fields.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!empty) {
        onRow_(row_);
    }
}

// Only one of the two limits is ever marked (see endField); libcsv's refusal to grow its
// buffer is a field too long that it has not handed over yet.
void CsvReader::fail(std::size_t line) const {
    const std::string where = "line " + std::to_string(line) + ": ";
    if (tooManyFields_) {
        throw Exception(where + "a row of more than " + std::to_string(kMostFields) + " fields");
    }
    if (tooLong_ || csv_error(parser_.get()) == CSV_ENOMEM) {
        // Named by the line its row starts on: a quoted field may run on over many.
        throw Exception("line " + std::to_string(row_.line) + ": a field is longer than " +
                        std::to_string(kLongestField) +
                        " bytes, longer than any value a table holds");
    }
    throw Exception(where +
                    "the quotes do not pair up: a field with a quote, separator or line break "
                    "in it is quoted as a whole, and each quote inside it is doubled");
}

// Always quoted: Calc's "Format quoted field as text" then keeps every text as written, and
// no spreadsheet reads a quoted "0711" or "May 1" as a number or a date unless told to.
char* WriteCsvField(std::string_view text, char* out) {
    return out + csv_write(out, kMostCsvFieldBytes(text.size()), text.data(), text.size());
}

}  // namespace stadedit
