#include "table/table_workbook.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table/club_table.h"
#include "table/stadium_table.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_entries.h"

namespace stadedit {
namespace {

using testing::BytesOf;
using testing::MakeCity;
using testing::MakeClub;
using testing::MakeStadium;

constexpr auto kSheet = "xl/worksheets/sheet1.xml";

// Names a spreadsheet would convert, were they not text cells: a number with its leading
// zero, a date.
std::vector<TStadiumRec> Stadiums() {
    return {MakeStadium({.id = 1, .name = "Harbour Park", .cityId = 4, .capacity = 30001,
                         .seating = 25001, .nearbyId = 2, .heating = 255}),
            MakeStadium({.id = 2, .name = "0711", .cityId = 7, .capacity = 8002, .seating = 6002}),
            MakeStadium({.id = 3, .name = "May 1", .cityId = 4, .capacity = 5003, .covered = 1})};
}

class TableWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeRecords("stadium.dat", Stadiums());
        folder.writeRecords("city.dat", std::vector{MakeCity(4, "Ashbury"), MakeCity(7, "Felton")});
        folder.writeRecords("club.dat", std::vector{MakeClub("Rovers", "Rovers", 1),
                                                    MakeClub("United", "Utd", 3)});
    }

    template <typename Table>
    std::string exported() {
        std::ostringstream out;
        Table(folder.path()).Export(out, TableFormat::kWorkbook);
        return out.str();
    }

    // The exported stadium workbook with `from` in its sheet's XML made `to`, as a
    // spreadsheet saves what was typed.
    std::string edited(const std::vector<std::pair<std::string, std::string>>& edits) {
        auto entries = testing::EntriesOf(exported<StadiumTable>());
        std::string& sheet = entries.at(kSheet);
        for (const auto& [from, to] : edits) {
            const std::size_t at = sheet.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            sheet.replace(at, from.size(), to);
        }
        return testing::ZipOf(entries);
    }

    template <typename Table = StadiumTable>
    int import(const std::string& workbook) {
        std::istringstream in(workbook);
        out.str("");
        problems.str("");
        return Table(folder.path()).Import(in, {}, out, problems);
    }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream problems;
};

TEST_F(TableWorkbookTest, ExportedWorkbooksImportAsNoChange) {
    const auto before = folder.snapshot();
    EXPECT_EQ(import(exported<StadiumTable>()), 0) << problems.str();
    EXPECT_EQ(out.str(), "0 records changed\n");
    EXPECT_EQ(import<ClubTable>(exported<ClubTable>()), 0) << problems.str();
    EXPECT_EQ(out.str(), "0 records changed\n");
    EXPECT_EQ(folder.snapshot(), before);
}

TEST_F(TableWorkbookTest, WritesWhatWasTypedIntoTheCells) {
    auto expected = folder.snapshot();
    EXPECT_EQ(import(edited({{"<t>Harbour Park</t>", "<t>0712</t>"},
                             {"<v>30001</v>", "<v>31000</v>"},
                             {"<t>No</t>", "<t>Yes</t>"}})),
              0)
        << problems.str();
    auto stadiums = Stadiums();
    stadiums[0].Name.set("0712");
    stadiums[0].Capacity.set(31000);
    stadiums[0].Covered = 1;
    expected["stadium.dat"].replace(0, sizeof(TStadiumRec), BytesOf(stadiums[0]));
    EXPECT_EQ(folder.snapshot(), expected);
}

TEST_F(TableWorkbookTest, RefusesANameThatTheSpreadsheetMadeANumber) {
    const std::string sheet = testing::EntriesOf(exported<StadiumTable>()).at(kSheet);
    // The name cell of record 1, whatever its style, as a number cell of the same place.
    const std::size_t start = sheet.rfind("<c ", sheet.find("<t>0711</t>"));
    const std::size_t end = sheet.find("</c>", start) + 4;
    const auto before = folder.snapshot();
    EXPECT_EQ(import(edited({{sheet.substr(start, end - start), "<c r=\"C3\"><v>711</v></c>"}})), 1);
    EXPECT_NE(problems.str().find("'711' is a number, date or truth value in the workbook"),
              std::string::npos)
        << problems.str();
    EXPECT_EQ(folder.snapshot(), before);
}

}  // namespace
}  // namespace stadedit
