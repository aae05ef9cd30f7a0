#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datafiles/record_changes.h"
#include "spreadsheet/problems.h"
#include "table/edited_records.h"
#include "table/fingerprint.h"
#include "table/header_columns.h"
#include "table/linked_names.h"
#include "table/our_writes.h"
#include "table/row_checks.h"
#include "table/row_texts.h"
#include "table/table_description.h"

namespace stadedit {

// Every row of a table checked as it is read, and its edits found: the columns whose text
// differs from what the export wrote for the row. A row whose Check is of the export's
// current form is judged against the row as exported, which the Check vouches for; one
// without (typed by hand, or exported by an earlier version) against its record as it is,
// where a link named by both its Id and its name must name one record.
class RowEdits : public RowChecks {
public:
    // Where the table's files stand, as read: the records the rows edit, the names of the
    // records they link to, and what our own writes left in either file.
    struct Files {
        EditedRecords records;
        LinkedNames& names;
        OurWrites& ours;
        // The history of stadium.dat, where a link's stadium may have been renamed by us.
        OurWrites& stadiumsOurs;
    };

    // `marked`: a byte-order mark said that the table is Unicode, so its names are UTF-8.
    RowEdits(const TableDescription& table, HeaderColumns columns, bool marked, Files files,
             Problems& problems, std::ostream& notes);

    // Each record that the rows change, whole as it was read and as they leave it.
    const RecordChanges& changed() const { return changed_; }
    // The same, handed over to be written, once they are listed.
    RecordChanges takeChanged() { return std::move(changed_); }

private:
    // What the row was exported from, as far as its Check tells: its record and the names it
    // showed of other records. `againstExport`: a Check of the current form vouches for them.
    // `fromHistory`: the record has changed since, by a write of ours. `match`: a Check of an
    // earlier form against the record.
    struct Exported {
        const unsigned char* record;
        ShownNames names;
        bool againstExport;
        bool fromHistory;
        CheckMatch match;
    };

    void checkRow() override;
    const unsigned char* recordAt(std::size_t index) const { return files_.records.at(index); }
    std::uint32_t Crc32Of(const unsigned char* record) const;
    // The row's texts, name columns in UTF-8; false when a name is refused.
    bool readTexts();
    // Nothing when the row is refused as changed since the export.
    std::optional<Exported> exportedFrom(std::size_t index);
    // The same, refusing nothing: nothing when the Check does not tell it.
    std::optional<Exported> basisOf(std::size_t index);
    NameBytes nameBytesOf(const TableRow& row) const override;
    CodePageSet codePagesOf(const TableRow& row) override;
    // The names a row of `record` showed when exported, if `check` vouches for the record and
    // for them: as they are, or with a stadium's name as it was before a write of ours renamed
    // it, so that a table exported before an import of the stadium table still shows what it
    // showed.
    std::optional<ShownNames> namesAsShown(const RowCheck& check, std::uint32_t recordCrc,
                                           const unsigned char* record);
    void failChanged(std::size_t index, const unsigned char* now);
    // The row's edits, made to `edited`, a copy of the record the row was exported from.
    void takeEdits(const Exported& exported, std::size_t index, unsigned char* edited);
    // Refuses the name in column `k` when the workbook held it as a value: true when it did.
    bool refusedAsValue(std::size_t k);
    void takeName(const ColumnDescription& column, std::string_view name, const std::string& shown,
                  unsigned char* edited);
    void keepShownName(const ColumnDescription& column, std::string_view name,
                       const std::string& shown);
    void takeFlag(const ColumnDescription& column, std::string_view text, unsigned char* edited);
    void takeLink(std::size_t link, const Exported& exported, unsigned char* edited);
    std::optional<std::int32_t> idNamed(const LinkDescription& link, std::string_view text);
    bool namesRecord(const LinkDescription& link, std::int32_t id, std::string_view text) const;
    bool namedBeforeOurWrite(const LinkDescription& link, std::int32_t id, std::string_view text);
    // The names that the record of a link's `id` had before writes of ours whose bytes it still
    // holds, newest first.
    std::vector<std::string_view> namesBeforeOurWrites(const LinkDescription& link,
                                                       std::int32_t id);
    std::optional<std::size_t> at(std::size_t column) const { return columns_.at[column]; }
    // The table's column of the link that the header has.
    std::optional<std::size_t> columnOf(Shows shows, std::size_t link) const;
    static std::optional<std::size_t> FindLinkColumn(const TableDescription& table,
                                                     const HeaderColumns& columns, Shows shows,
                                                     std::size_t link);

    const TableDescription& table_;
    const HeaderColumns columns_;
    Files files_;
    // This row's texts, by the table's column: its fields, or its names converted to UTF-8.
    std::vector<std::string_view> texts_;
    std::vector<std::string> converted_;
    std::array<std::optional<std::size_t>, kMostLinks> linkIdColumns_{};
    std::array<std::optional<std::size_t>, kMostLinks> linkNameColumns_{};
    RecordChanges changed_;
};

}  // namespace stadedit
