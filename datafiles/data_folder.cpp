#include "datafiles/data_folder.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "datafiles/exception.h"
#include "datafiles/in_out_error.h"
#include "datafiles/record_writes.h"

namespace stadedit {

namespace {

constexpr auto kRecordChanged =
    "The stadium's record has changed since it was shown; search for it again";

}  // namespace

void DataFolder::Open(const std::string& folder) {
    FolderText = folder;
    // Joined with "\", the game's separator, which the record files take as a folder separator.
    StadiumFile.Bind(folder + "\\stadium.dat");
    StadiumFile.Open(sizeof(TStadiumRec));
    CityFile.Bind(folder + "\\city.dat");
    CityFile.Open(sizeof(TCityRec));
    ClubFile.Bind(folder + "\\club.dat");
    ClubFile.Open(sizeof(TClubRec));
    refuseLinkedFiles();
}

void DataFolder::refuseLinkedFiles() const {
    const std::pair<const TRecordFile*, const char*> files[] = {
        {&StadiumFile, "stadium.dat"}, {&CityFile, "city.dat"}, {&ClubFile, "club.dat"}};
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
            if (files[a].first->identity() == files[b].first->identity()) {
                throw Exception(std::string(files[a].second) + " and " + files[b].second +
                                " are one file under two names (a link); a data folder needs "
                                "three files of its own");
            }
        }
    }
}

History DataFolder::history() const {
    return History(StadiumFile.folderIdentity());
}

std::vector<std::string> DataFolder::PutRightStopped() {
    std::vector<std::string> notes;
    History kept = history();
    for (const History::Entry& entry : kept.unfinished(notes)) {
        const std::string& fileName = entry.changes.about().fileName;
        TRecordFile& file = fileNamed(fileName);
        file.Open(entry.changes.recordSize());
        RecordWrites(file, fileName).putRight(kept, entry, notes);
    }
    return notes;
}

// Only the two files that our programs write; a change-set naming another is none of ours.
TRecordFile& DataFolder::fileNamed(const std::string& fileName) {
    if (fileName == "stadium.dat") {
        return StadiumFile;
    }
    if (fileName == "club.dat") {
        return ClubFile;
    }
    throw EDamagedChangeSet("it names " + fileName + ", which is never written");
}

FileIdentity DataFolder::identityOf(const std::string& fileName) {
    return fileNamed(fileName).identity();
}

ChangeSet::About DataFolder::aboutWrite(std::string action, std::string fileName,
                                        TRecordFile& file) const {
    ChangeSet::About about;
    about.time = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    about.program = Program;
    about.action = std::move(action);
    about.folderText = FolderText;
    about.fileName = std::move(fileName);
    about.folder = StadiumFile.folderIdentity();
    about.file = file.identity();
    about.files = {StadiumFile.identity(), CityFile.identity(), ClubFile.identity()};
    return about;
}

void DataFolder::write(TRecordFile& file, ChangeSet& changes,
                       const std::function<bool()>& stopRequested) {
    History kept = history();
    RecordWrites(file, changes.about().fileName).write(changes, kept, stopRequested);
}

ChangeSet DataFolder::UndoOf(const History::Entry& done, std::vector<std::uint32_t>& changedSince) {
    const ChangeSet::About& about = done.changes.about();
    TRecordFile& file = fileNamed(about.fileName);
    file.Open(done.changes.recordSize());
    if (file.identity() != about.file) {
        throw Exception(about.fileName +
                        " was put in place of the file that change was written "
                        "to; nothing can be undone");
    }
    ChangeSet::About undoing = aboutWrite("undo", about.fileName, file);
    undoing.undoes = done.name;
    ChangeSet undo(std::move(undoing), done.changes.recordSize());
    std::vector<unsigned char> now(done.changes.recordSize());
    for (std::size_t change = 0; change < done.changes.size(); ++change) {
        const std::uint32_t index = done.changes.index(change);
        file.SeekRecord(static_cast<std::int32_t>(index));
        try {
            file.ReadNext(now.data());
        } catch (const EInOutError&) {
            changedSince.push_back(index);
            continue;
        }
        switch (done.changes.holds(change, now.data())) {
            case ChangeSet::Holds::After: {
                std::vector<unsigned char> back = now;
                for (const ChangeSet::Span& span : done.changes.spans(change)) {
                    std::memcpy(back.data() + span.offset,
                                done.changes.before(change) + span.offset, span.length);
                }
                undo.add(index, now.data(), back.data());
                break;
            }
            case ChangeSet::Holds::Before:
                break;
            case ChangeSet::Holds::HalfWritten:
            case ChangeSet::Holds::Other:
                changedSince.push_back(index);
                break;
        }
    }
    return undo;
}

void DataFolder::WriteUndo(ChangeSet& undo, const std::function<bool()>& stopRequested) {
    write(fileNamed(undo.about().fileName), undo, stopRequested);
}

std::optional<std::int64_t> DataFolder::shownStadiumIndex() const {
    if (!ShownOrigin) {
        return std::nullopt;
    }
    return ShownOrigin->index;
}

void DataFolder::OpenStadiumFile() {
    StadiumFile.Open(sizeof(TStadiumRec));
}

// Judged by the files themselves, not by the folder text: "data", "./data" and "DATA\" are one
// folder. A file put in place of the stadium's own (a program that saves by writing a new file
// and renaming it) is the same folder, but its records may stand in another order.
void DataFolder::RefuseSaveElsewhere() const {
    if (!ShownOrigin) {
        throw Exception("No stadium to save");
    }
    if (StadiumFile.identity() == ShownOrigin->file) {
        return;
    }
    if (StadiumFile.folderIdentity() == ShownOrigin->folder) {
        throw Exception(kRecordChanged);
    }
    throw Exception("The stadium on display was read from another data folder");
}

// The record is read again just before it is written: if another program (the game, a second
// editor) has changed, moved or shortened it since, writing would lose that change or land on
// another stadium. A record that is no longer there ends with "Read beyond end of file".
void DataFolder::WriteShownStadium(const TStadiumRec& edited) {
    const std::int64_t index = ShownOrigin->index;
    if (index > std::numeric_limits<std::int32_t>::max()) {
        throw EInOutError(IoCode::SeekOutOfRange);
    }
    // A save stopped before (killed, a power cut) is put right first; the stadium on display
    // may be the record it left, so the user is told and searches again.
    if (const auto notes = PutRightStopped(); !notes.empty()) {
        std::string told;
        for (const std::string& note : notes) {
            told += (told.empty() ? "" : "; ") + note;
        }
        throw Exception(told + "; nothing was saved: search for the stadium again and save it");
    }
    TStadiumRec stored;
    StadiumFile.SeekRecord(static_cast<std::int32_t>(index));
    StadiumFile.ReadNext(&stored);
    if (std::memcmp(&stored, &Shown, sizeof stored) != 0) {
        throw Exception(kRecordChanged);
    }
    ChangeSet save(aboutWrite("save", "stadium.dat", StadiumFile), sizeof(TStadiumRec));
    save.add(static_cast<std::uint32_t>(index), &stored, &edited);
    write(StadiumFile, save, [] { return false; });
    Shown = edited;
}

std::vector<TStadiumRec> DataFolder::ReadAllStadiums() {
    auto stadiums = ReadAll<TStadiumRec>(StadiumFile, "stadium.dat");
    StadiumsReadWhole = StadiumFile.identity();
    return stadiums;
}

std::vector<TCityRec> DataFolder::ReadAllCities() {
    return ReadAll<TCityRec>(CityFile, "city.dat");
}

EDataFileUnreadable DataFolder::UnreadableIn(const EInOutError& failure,
                                             std::string_view fileName) {
    return EDataFileUnreadable(std::string(failure.what()) + " while reading " +
                               std::string(fileName));
}

void DataFolder::ReadClubsInPieces(
    const std::function<void(std::size_t first, std::span<const TClubRec> clubs)>& take) {
    // A few hundred kilobytes: the calls of the system stay few at any size of the file.
    constexpr std::size_t kClubsPerPiece = 1024;
    std::vector<TClubRec> piece(kClubsPerPiece);
    try {
        ClubFile.Open(sizeof(TClubRec));
        for (std::size_t first = 0, got = kClubsPerPiece; got == kClubsPerPiece; first += got) {
            got = ClubFile.ReadRecords(piece.data(), kClubsPerPiece);
            take(first, std::span(piece).first(got));
        }
    } catch (const EInOutError& failure) {
        throw UnreadableIn(failure, "club.dat");
    }
}

std::size_t DataFolder::OpenClubs() {
    try {
        ClubFile.Open(sizeof(TClubRec));
        ClubsOpened = ClubFile.identity();
        return static_cast<std::size_t>(ClubFile.RecordCount());
    } catch (const EInOutError& failure) {
        throw UnreadableIn(failure, "club.dat");
    }
}

std::size_t DataFolder::ReadClubsFrom(std::size_t index, std::span<TClubRec> clubs) {
    try {
        const std::size_t got =
            ClubFile.ReadRecordsAt(static_cast<std::int32_t>(index), clubs.data(), clubs.size());
        if (got == 0) {
            throw EInOutError(IoCode::ReadBeyondEnd);
        }
        return got;
    } catch (const EInOutError& failure) {
        throw UnreadableIn(failure, "club.dat");
    }
}

void DataFolder::WriteStadiums(RecordChanges changed, const std::function<bool()>& stopRequested) {
    RefuseReplaced(StadiumFile, sizeof(TStadiumRec), StadiumsReadWhole, "stadium.dat");
    ChangeSet changes(aboutWrite("import", "stadium.dat", StadiumFile), std::move(changed));
    write(StadiumFile, changes, stopRequested);
}

void DataFolder::WriteClubs(RecordChanges changed, const std::function<bool()>& stopRequested) {
    RefuseReplaced(ClubFile, sizeof(TClubRec), ClubsOpened, "club.dat");
    ChangeSet changes(aboutWrite("import-clubs", "club.dat", ClubFile), std::move(changed));
    write(ClubFile, changes, stopRequested);
}

// Opened again, so that a file put in place of the one read (a program that saves by writing
// a new file and renaming it), whose records may stand in another order, is told apart.
void DataFolder::RefuseReplaced(TRecordFile& file, std::uint32_t recordSize,
                                const std::optional<FileIdentity>& readWhole,
                                const std::string& fileName) {
    file.Open(recordSize);
    if (!readWhole || file.identity() != *readWhole) {
        throw Exception(fileName + " was replaced since it was read; nothing was written");
    }
}

void DataFolder::show(const Found<TStadiumRec>& found) {
    Shown = found.record;
    ShownOrigin = Origin{StadiumFile.identity(), StadiumFile.folderIdentity(), found.index};
}

}  // namespace stadedit
