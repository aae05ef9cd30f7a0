#include "table/history_commands.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "datafiles/large_pages.h"
#include "datafiles/records_text.h"
#include "datafiles/windows1252.h"
#include "table/change_lines.h"
#include "table/records_by_id.h"

namespace stadedit {

namespace {

// The names that the lines of a change show, as they are in the files now.
class NamesNow {
public:
    explicit NamesNow(DataFolder& folder)
        : stadiums_(folder.ReadAllStadiums()),
          cities_(folder.ReadAllCities()),
          stadiumsById_(stadiums_),
          citiesById_(cities_) {}

    // As the window shows them: no city below Id 1, "None" for a negative neighbour.
    std::string cityName(std::int32_t id) const {
        return id >= 1 ? NameOf(citiesById_.find(id)) : std::string();
    }
    std::string nearbyName(std::int32_t id) const {
        return id < 0 ? "None" : id > 0 ? NameOf(stadiumsById_.find(id)) : std::string();
    }
    std::string stadiumName(std::int32_t id) const { return NameOf(stadiumsById_.find(id)); }

private:
    template <typename Record>
    static std::string NameOf(const Record* record) {
        return record == nullptr ? std::string() : Utf8FromWindows1252(record->Name.view());
    }

    LargePageVector<TStadiumRec> stadiums_;
    LargePageVector<TCityRec> cities_;
    RecordsById<TStadiumRec> stadiumsById_;
    RecordsById<TCityRec> citiesById_;
};

bool IsClubs(const ChangeSet& changes) {
    return changes.recordSize() == sizeof(TClubRec);
}

// What a player calls the records of a change-set.
std::string NounOf(const ChangeSet& changes) {
    return IsClubs(changes) ? "club" : "stadium";
}

std::string TimeText(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(seconds)};
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                  long(clock.minutes().count()), long(clock.seconds().count()));
    return text;
}

std::size_t FieldsOf(const ChangeSet& changes) {
    std::size_t fields = 0;
    for (std::size_t change = 0; change < changes.size(); ++change) {
        if (IsClubs(changes)) {
            ++fields;
        } else {
            TStadiumRec before;
            TStadiumRec after;
            std::memcpy(&before, changes.before(change), sizeof before);
            std::memcpy(&after, changes.after(change), sizeof after);
            fields += ChangedFields(before, after);
        }
    }
    return fields;
}

// Each change as the list before an import shows it, `indent` before each line.
void ListChanges(const ChangeSet& changes, const NamesNow& names, std::string_view indent,
                 std::ostream& out) {
    std::vector<char> text(kLongestChanges + kLongestClubChange);
    for (std::size_t change = 0; change < changes.size(); ++change) {
        char* end = text.data();
        if (IsClubs(changes)) {
            TClubRec before;
            TClubRec after;
            std::memcpy(&before, changes.before(change), sizeof before);
            std::memcpy(&after, changes.after(change), sizeof after);
            end = WriteChange(changes.index(change), before, after, names, end);
        } else {
            TStadiumRec before;
            TStadiumRec after;
            std::memcpy(&before, changes.before(change), sizeof before);
            std::memcpy(&after, changes.after(change), sizeof after);
            end = WriteChange(before, after, changes.index(change), names, end);
        }
        for (std::string_view lines(text.data(), static_cast<std::size_t>(end - text.data()));
             !lines.empty();) {
            const std::size_t line = lines.find('\n') + 1;
            out << indent << lines.substr(0, line);
            lines.remove_prefix(line);
        }
    }
}

std::string_view ActionOf(const ChangeSet::About& about) {
    return about.action == "import-clubs" ? "import" : std::string_view(about.action);
}

}  // namespace

HistoryCommands::HistoryCommands(const std::string& folder) {
    Folder.Open(folder);
}

void HistoryCommands::PutRightStopped(std::ostream& problems) {
    TableImport::PutRightStopped(Folder, problems);
}

int HistoryCommands::List(std::ostream& out, std::ostream& problems) {
    PutRightStopped(problems);
    std::vector<std::string> notes;
    const auto entries = Folder.history().all(notes);
    TellNotes(notes, problems);
    if (entries.empty()) {
        out << "no change of ours to this data folder is in its history\n";
        return 0;
    }
    const NamesNow names(Folder);
    for (std::size_t number = 1; const History::Entry& entry : entries) {
        const ChangeSet::About& about = entry.changes.about();
        out << number++ << ". " << TimeText(about.time) << ": " << ActionOf(about) << " by "
            << about.program << " of " << Utf8FromWindows1252(about.folderText) << ", "
            << entry.changes.size() << " " << NounOf(entry.changes)
            << (entry.changes.size() == 1 ? "" : "s");
        for (const History::Entry& undone : entries) {
            if (undone.name == about.undoes) {
                out << ", undoing the " << ActionOf(undone.changes.about()) << " of "
                    << TimeText(undone.changes.about().time);
            }
        }
        if (entry.changes.state() == ChangeSet::State::PutRight) {
            out << ", stopped part-way and put right";
        } else if (entry.changes.unfinished()) {
            out << ", being written now";
        }
        out << "\n";
        ListChanges(entry.changes, names, "  ", out);
    }
    return 0;
}

int HistoryCommands::Undo(std::size_t number, const ImportOptions& options, std::ostream& out,
                          std::ostream& problems) {
    PutRightStopped(problems);
    std::vector<std::string> notes;
    const auto entries = Folder.history().all(notes);
    TellNotes(notes, problems);
    if (number == 0 || number > entries.size()) {
        problems << "stadium-table: the history of this data folder holds " << entries.size()
                 << (entries.size() == 1 ? " change" : " changes") << ", so there is no change "
                 << number << " to undo (stadium-table history lists them)\n";
        return 1;
    }
    const History::Entry& done = entries[number - 1];
    const std::string what = std::string(ActionOf(done.changes.about()));
    if (done.changes.unfinished()) {
        problems << "stadium-table: that " << what
                 << " is being written by another program now; try again once it has ended\n";
        return 1;
    }
    std::vector<std::uint32_t> changedSince;
    ChangeSet undo = Folder.UndoOf(done, changedSince);
    if (!changedSince.empty()) {
        problems << "stadium-table: " << RecordsText(changedSince) << " of "
                 << done.changes.about().fileName << (changedSince.size() == 1 ? " has" : " have")
                 << " changed since that " << what << " wrote "
                 << (changedSince.size() == 1 ? "it" : "them") << "; nothing was undone\n";
        return 1;
    }
    if (undo.empty()) {
        out << "nothing to undo: the records of that " << what
            << " hold what they held before it\n";
        return 0;
    }
    const NamesNow names(Folder);
    TableImport import(options, out, problems);
    const int status = import.write(
        NounOf(undo), undo.size(), FieldsOf(undo),
        [&](std::ostream& list) { ListChanges(undo, names, "", list); },
        [&](const std::function<bool()>& stopRequested) { Folder.WriteUndo(undo, stopRequested); });
    wrote_ = import.wroteChanges();
    return status;
}

}  // namespace stadedit
