#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datafiles/change_set.h"
#include "datafiles/city_rec.h"
#include "datafiles/data_file_unreadable.h"
#include "datafiles/club_rec.h"
#include "datafiles/file_identity.h"
#include "datafiles/history.h"
#include "datafiles/in_out_error.h"
#include "datafiles/record_changes.h"
#include "datafiles/record_file.h"
#include "datafiles/stadium_rec.h"

namespace stadedit {

// A record that a scan found, and its index in its file. The index is 64-bit so that a scan
// never wraps, however long the file.
template <typename Record>
struct Found {
    Record record;
    std::int64_t index;
};

// The game's data folder: stadium.dat, city.dat and club.dat, and the stadium on display.
//
// Two rules keep the user's data safe, and both live here. Every scan opens its file again
// first, so it starts at record 0 whatever read the file before. And the stadium on display
// remembers the file and record it came from and the bytes it had, so that a save writes
// only there, and only while nobody else has changed that record since.
class DataFolder {
public:
    // `program` names the writes of this program in the history: "Stadedit", "stadium-table".
    explicit DataFolder(std::string program) : Program(std::move(program)) {}

    // Binds the three files to the folder and opens each, so that a broken folder is reported
    // before anything is shown from it. Three names that reach fewer than three files (hard or
    // symbolic links) are refused: a write to one would land in another.
    void Open(const std::string& folder);

    // The history of our writes to this folder, and the change-sets in it that a stopped
    // program left pending put right (see RecordWrites::putRight). Returns what was done, for
    // the user.
    History history() const;
    std::vector<std::string> PutRightStopped();
    // The identity of the file a change-set names ("stadium.dat", "club.dat") as it is now:
    // a change-set of a file since put in its place tells nothing of the records there.
    FileIdentity identityOf(const std::string& fileName);

    // The first record that `matches` accepts. There is no end-of-file test: a scan that finds
    // nothing ends with the file's "Read beyond end of file", which is how "not found" reaches
    // the user.
    template <typename Match>
    Found<TStadiumRec> FindStadium(Match matches) {
        return Scan<TStadiumRec>(StadiumFile, matches);
    }
    template <typename Match>
    Found<TCityRec> FindCity(Match matches) {
        return Scan<TCityRec>(CityFile, matches);
    }
    template <typename Match>
    Found<TClubRec> FindClub(Match matches) {
        return Scan<TClubRec>(ClubFile, matches);
    }

    // Finds the first stadium that `matches` accepts and puts it on display. A stadium that is
    // not found leaves the one on display as it was.
    template <typename Match>
    void SelectStadium(Match matches) {
        show(FindStadium(matches));
    }

    // The stadium on display as last read or written; all zero before any was found.
    const TStadiumRec& shownStadium() const { return Shown; }
    std::optional<std::int64_t> shownStadiumIndex() const;

    // Saving the stadium on display, in the order its steps run: the stadium file opened
    // again, then a save refused when the stadium came from another file, then the write.
    void OpenStadiumFile();
    void RefuseSaveElsewhere() const;
    // Writes `edited` over the stadium's own record, provided that record still holds the
    // bytes last read from or written to it. Whole or nothing: a write cut short is undone,
    // and when even that fails the message says what the record holds now.
    // The record is locked against our other programs from the check to the end of the write.
    void WriteShownStadium(const TStadiumRec& edited);

    // For tools that visit every record: each file whole, read in large blocks. Reading the
    // stadiums remembers which file they came from, for WriteStadiums.
    std::vector<TStadiumRec> ReadAllStadiums();
    std::vector<TCityRec> ReadAllCities();
    // club.dat, the largest file by far, a piece at a time from its first record:
    // `take(first, clubs)` for each piece, its clubs from record `first` on, so that a tool
    // that visits every club holds only what it uses of each.
    void ReadClubsInPieces(
        const std::function<void(std::size_t first, std::span<const TClubRec> clubs)>& take);
    // club.dat for an import, which reads only the clubs its rows name, each as its row is
    // checked: how many records the file holds. Remembers which file it is, for WriteClubs.
    std::size_t OpenClubs();
    // Reads into `clubs` as many as it holds of the records from `index` on, in one call of the
    // system where it can; returns how many it read, one at least.
    std::size_t ReadClubsFrom(std::size_t index, std::span<TClubRec> clubs);

    // Writes the `changed` records of stadium.dat, provided it is still the file
    // ReadAllStadiums read and each of those records still holds the bytes it was read with:
    // otherwise nothing is written. See RecordWrites::write for the lock, the order, an
    // interrupt and a failing write.
    void WriteStadiums(RecordChanges changed, const std::function<bool()>& stopRequested);
    // The same for the clubs, and the club.dat that OpenClubs opened. The window never writes
    // club.dat; the table tool writes clubs' StadiumIds.
    void WriteClubs(RecordChanges changed, const std::function<bool()>& stopRequested);

    // The undo of `done`, a change-set of this folder's history: each record that still holds
    // what `done` wrote, back to what it held before. Records that changed since (another
    // program, another write of ours) are put in `changedSince`, and a record that holds its
    // before already needs nothing.
    ChangeSet UndoOf(const History::Entry& done, std::vector<std::uint32_t>& changedSince);
    // Writes a change-set that UndoOf made, as WriteStadiums writes.
    void WriteUndo(ChangeSet& undo, const std::function<bool()>& stopRequested);

private:
    // Where the stadium on display was read from.
    struct Origin {
        FileIdentity file;
        FileIdentity folder;
        std::int64_t index;
    };

    template <typename Record, typename Match>
    static Found<Record> Scan(TRecordFile& file, Match matches) {
        file.Open(sizeof(Record));
        Found<Record> found{};
        for (found.index = 0;; ++found.index) {
            file.ReadNext(&found.record);
            if (matches(found.record)) {
                return found;
            }
        }
    }

    // A failure to read is named with the file, so that it is not taken for a fault of what
    // the records are read for (a table being imported).
    static EDataFileUnreadable UnreadableIn(const EInOutError& failure, std::string_view fileName);

    template <typename Record>
    static std::vector<Record> ReadAll(TRecordFile& file, std::string_view fileName) {
        try {
            return ReadAllOf<Record>(file);
        } catch (const EInOutError& failure) {
            throw UnreadableIn(failure, fileName);
        }
    }

    template <typename Record>
    static std::vector<Record> ReadAllOf(TRecordFile& file) {
        constexpr std::size_t kRecordsPerRead = 8192;
        file.Open(sizeof(Record));
        std::vector<Record> records;
        // Room for them all at once, and all read in one piece when the file is as long as it
        // was: growing by copies, or clearing room for more records than it holds, would
        // touch every byte again. A file that grew meanwhile is read on a piece at a time.
        const std::size_t expected = file.RecordCount();
        records.reserve(expected + kRecordsPerRead);
        for (std::size_t wanted = expected + 1, got = wanted; got == wanted;
             wanted = kRecordsPerRead) {
            const std::size_t start = records.size();
            records.resize(start + wanted);
            got = file.ReadRecords(records.data() + start, wanted);
            records.resize(start + got);
        }
        return records;
    }

    void show(const Found<TStadiumRec>& found);
    void refuseLinkedFiles() const;
    TRecordFile& fileNamed(const std::string& fileName);
    ChangeSet::About aboutWrite(std::string action, std::string fileName, TRecordFile& file) const;
    void write(TRecordFile& file, ChangeSet& changes, const std::function<bool()>& stopRequested);
    static void RefuseReplaced(TRecordFile& file, std::uint32_t recordSize,
                               const std::optional<FileIdentity>& readWhole,
                               const std::string& fileName);

    const std::string Program;
    std::string FolderText;
    TRecordFile StadiumFile;
    TRecordFile CityFile;
    TRecordFile ClubFile;
    TStadiumRec Shown{};
    std::optional<Origin> ShownOrigin;
    std::optional<FileIdentity> StadiumsReadWhole;
    std::optional<FileIdentity> ClubsOpened;
};

}  // namespace stadedit
