#include "editor/stadium_editor.h"

#include "editor/integer_text.h"
#include "editor/title_case.h"

namespace stadedit {

namespace {

constexpr std::uint32_t kStadiumRecSize = sizeof(TStadiumRec);
constexpr std::uint32_t kCityRecSize = sizeof(TCityRec);
constexpr std::uint32_t kClubRecSize = sizeof(TClubRec);

// Reads records from the file's position until `matches` accepts one and returns how many
// records it passed over before it. There is no end-of-file test: a scan that finds nothing
// ends with the file's "Read beyond end of file", which is how "not found" reaches the user.
template <typename Record, typename Match>
std::int32_t ReadUntil(TRecordFile& file, Record& record, Match matches) {
    for (std::int32_t index = 0;; ++index) {
        file.ReadNext(&record);
        if (matches(record)) {
            return index;
        }
    }
}

}  // namespace

StadiumEditor::StadiumEditor(EditorFields& fields) : fields_(fields) {}

std::optional<std::int32_t> StadiumEditor::currentStadiumIndex() const {
    if (!origin_) {
        return std::nullopt;
    }
    return origin_->index;
}

void StadiumEditor::SearchButtonClick() {
    openDataFiles();
    if (fields_.isSelected(SearchMode::Stadrad)) {
        searchByStadiumName();
    }
    if (fields_.isSelected(SearchMode::userrad)) {
        searchByTeam();
    }
    if (fields_.isSelected(SearchMode::idrad)) {
        searchById();
    }
    ShowStadiumStats();
}

void StadiumEditor::ShowStadiumStats() {}

// All three files must open whatever the search mode, so a broken data folder is reported
// before anything is shown from it.
void StadiumEditor::openDataFiles() {
    DataDir = fields_.text(TextField::Path);
    StadiumFile.Bind(DataDir + "\\stadium.dat");
    StadiumFile.Open(kStadiumRecSize);
    CityFile.Bind(DataDir + "\\city.dat");
    CityFile.Open(kCityRecSize);
    ClubFile.Bind(DataDir + "\\club.dat");
    ClubFile.Open(kClubRecSize);
    StadiumFile.Open(kStadiumRecSize);
}

// The user sees the text that was searched for, even when the search then finds nothing.
std::string StadiumEditor::titleCaseSearchText() {
    fields_.setText(TextField::SearchStad, TitleCase(fields_.text(TextField::SearchStad)));
    return fields_.text(TextField::SearchStad);
}

void StadiumEditor::searchByStadiumName() {
    const std::string name = titleCaseSearchText();
    TStadiumRec record;
    const auto index =
        ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) { return r.Name.view() == name; });
    takeStadium(record, index);
}

void StadiumEditor::searchByTeam() {
    const std::string name = titleCaseSearchText();
    ClubFile.Open(kClubRecSize);
    TClubRec club;
    ReadUntil(ClubFile, club, [&](const TClubRec& c) {
        return c.Name.view() == name || c.ShortName.view() == name;
    });
    ClubRecord = club;

    TStadiumRec record;
    const auto index = ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) {
        return r.Id.get() == ClubRecord.StadiumId.get();
    });
    takeStadium(record, index);
}

void StadiumEditor::searchById() {
    StadiumFile.Open(kStadiumRecSize);
    const std::string text = fields_.text(TextField::SearchStad);
    TStadiumRec record;
    // Converted at each comparison, so an empty stadium.dat reports the end of the file
    // rather than the text.
    const auto index = ReadUntil(StadiumFile, record, [&](const TStadiumRec& r) {
        return r.Id.get() == DecimalTextToInteger(text);
    });
    takeStadium(record, index);
}

void StadiumEditor::takeStadium(const TStadiumRec& found, std::int32_t index) {
    CurrentStadium = found;
    origin_ = Origin{StadiumFile.path(), index};
}

}  // namespace stadedit
