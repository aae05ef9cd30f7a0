#include "table/history_commands.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "datafiles/records_text.h"
#include "datafiles/windows1252.h"
#include "table/change_lines.h"
#include "table/club_columns.h"
#include "table/linked_names.h"
#include "table/stadium_columns.h"

namespace stadedit {

namespace {

// The names that the lines of a change show, as they are in the files now.
class NamesNow {
public:
    explicit NamesNow(DataFolder& folder)
        : stadiums_(folder.ReadAllStadiums()),
          cities_(folder.ReadAllCities()),
          names_(cities_, stadiums_) {}

    const LinkedNames& names() const { return names_; }

private:
    std::vector<TStadiumRec> stadiums_;
    std::vector<TCityRec> cities_;
    LinkedNames names_;
};

// The table whose changes a change-set holds: a save of the window changes a stadium too.
const TableDescription& TableOf(const ChangeSet& changes) {
    return changes.about().fileName == "club.dat" ? kClubColumns : kStadiumColumns;
}

// What a player calls the records of a change-set.
std::string NounOf(const ChangeSet& changes) {
    return std::string(TableOf(changes).noun);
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
        fields += ChangedFields(TableOf(changes), changes.before(change), changes.after(change));
    }
    return fields;
}

// Each change as the list before an import shows it, `indent` before each line.
void ListChanges(const ChangeSet& changes, const NamesNow& names, std::string_view indent,
                 std::ostream& out) {
    const TableDescription& table = TableOf(changes);
    std::vector<char> text(LongestChangeOf(table));
    for (std::size_t change = 0; change < changes.size(); ++change) {
        char* end = WriteChange(table, changes.index(change), changes.before(change),
                                changes.after(change), names.names(), text.data());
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
