// Times the table tool on sample data folders of a realistic size (5,000 stadiums, 3,000
// cities, 10,000 clubs), twenty and a hundred times that: the export, an import that changes
// every capacity, the workbook's export and import against the CSV's, the clubs table's
// export and an import that moves every club, and a find. Each run is paired, in the same iteration,
// with its floor: the three data files read whole with read(), which is what the tool must at least
// cost. The ratio carries across machines where the times do not. Run with no arguments for the
// README's figures (see bench/README.md). The history of the imports' writes is kept in a
// scratch folder that the benchmark removes as it ends, never in the user's state folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/club_table.h"
#include "table/club_columns.h"
#include "table/fingerprint.h"
#include "table/linked_names.h"
#include "table/row_texts.h"
#include "table/stadium_columns.h"
#include "table/stadium_table.h"
#include "tools/sample_data_folder.h"

namespace stadedit {
namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path FolderPath(std::int32_t stadiums) {
    return std::filesystem::temp_directory_path() /
           ("stadedit-table-bench-" + std::to_string(stadiums));
}

const std::string& SampleFolder(std::int32_t stadiums) {
    static std::map<std::int32_t, std::string> folders;
    auto found = folders.find(stadiums);
    if (found == folders.end()) {
        const std::string path = FolderPath(stadiums).string();
        WriteSampleDataFolder(path, stadiums);
        // The new files on the disk before any run is timed: their write-back would otherwise
        // fall on the runs, and slow an import's writes most.
        ::sync();
        found = folders.emplace(stadiums, path).first;
    }
    return found->second;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor: every byte of the three files, read in blocks of a mebibyte.
double ReadThreeFilesWhole(const std::string& folder) {
    static std::vector<char> buffer(1 << 20);
    const auto start = Clock::now();
    for (const auto* name : {"/stadium.dat", "/city.dat", "/club.dat"}) {
        const int fd = ::open((folder + name).c_str(), O_RDONLY);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
    return SecondsSince(start);
}

// Takes what the tool writes and keeps none of it, as a pipe to another program would.
class Discard : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Times `operation` and its floor in every iteration; the benchmark's time is the operation's.
template <typename Operation>
void PairedWithFloor(benchmark::State& state, const std::string& folder, Operation operation) {
    double seconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation();
        const double run = SecondsSince(start);
        state.SetIterationTime(run);
        seconds += run;
        floorSeconds += ReadThreeFilesWhole(folder);
    }
    state.counters["floor_s"] = floorSeconds / static_cast<double>(state.iterations());
    state.counters["x_floor"] = seconds / floorSeconds;
}

void Export(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Discard discard;
    std::ostream out(&discard);
    PairedWithFloor(state, folder, [&] { StadiumTable(folder).Export(out); });
}

// The Check that the export writes for `record` of `table`, whose links name `names`.
std::string CheckOf(const TableDescription& table, const void* record, const LinkedNames& names) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    return RowCheckText(table, bytes, ShownNamesOf(table, bytes, names));
}

template <typename Record>
std::vector<Record> RecordsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<Record> records;
    for (Record record; file.read(reinterpret_cast<char*>(&record), sizeof record);) {
        records.push_back(record);
    }
    return records;
}

// Two tables that each change the capacity of every record that `listed` takes: the first
// adds one, the second takes it away, so every import writes every record it lists. Each
// carries the Check that the export writes of the records it finds, as a user's table does, so
// that every row is checked as a user's is.
template <typename Listed>
std::vector<std::string> CapacityTables(const std::string& folder, Listed listed) {
    auto stadiums = RecordsOf<TStadiumRec>(folder + "/stadium.dat");
    const auto cities = RecordsOf<TCityRec>(folder + "/city.dat");
    // A capacity shows in no other row: the names that the rows show stay as read.
    const auto asRead = stadiums;
    const LinkedNames names(cities, asRead);
    std::string up = "Record,Id,Capacity,Check\n";
    std::string down = up;
    for (std::size_t index = 0; index < stadiums.size(); ++index) {
        if (!listed(index, stadiums.size())) {
            continue;
        }
        TStadiumRec& record = stadiums[index];
        const std::string start = std::to_string(index) + "," + std::to_string(record.Id.get());
        const std::int32_t capacity = record.Capacity.get();
        up += start + "," + std::to_string(capacity + 1) + "," +
              CheckOf(kStadiumColumns, &record, names) + "\n";
        record.Capacity.set(capacity + 1);
        down += start + "," + std::to_string(capacity) + "," +
                CheckOf(kStadiumColumns, &record, names) + "\n";
    }
    return {up, down};
}

std::vector<std::string> CapacityTables(const std::string& folder) {
    return CapacityTables(folder, [](std::size_t, std::size_t) { return true; });
}

void ImportEveryCapacity(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const auto tables = CapacityTables(folder);
    Discard discard;
    std::ostream out(&discard);
    std::size_t next = 0;
    PairedWithFloor(state, folder, [&] {
        std::istringstream table(tables[next++ % 2]);
        if (StadiumTable(folder).Import(table, {}, out, out) != 0) {
            state.SkipWithError("the import refused its table");
        }
    });
}

// A user's run is a fresh process: every page it touches is faulted in anew, which the
// in-process rows, reusing memory already mapped, do not pay. Each iteration runs the tool and
// then its floor, `cat` of the files the tool must at least read (and, for the export, of a
// file as large as its output), both as new processes with standard output to /dev/null.
struct Process {
    double seconds;
    long peakKiB;
};

// Through GNU time, which reports the peak memory of the command alone: a process's peak as
// the kernel keeps it starts from its parent's, and this benchmark holds whole folders.
Process Run(const std::vector<std::string>& command) {
    static const std::string peakFile =
        (std::filesystem::temp_directory_path() / "stadedit-table-bench-peak").string();
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    timed.insert(timed.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (auto& arg : timed) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + timed[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = SecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " failed");
    }
    long peakKiB = 0;
    std::ifstream(peakFile) >> peakKiB;
    return {seconds, peakKiB};
}

// `held`: the bytes of the data files the tool holds whole by design, which its memory beyond
// them is measured against.
template <typename Operation, typename Floor>
void WholeProcessPairedWithFloor(benchmark::State& state, std::uintmax_t held, Operation operation,
                                 Floor floor) {
    double seconds = 0;
    double floorSeconds = 0;
    long peak = 0;
    long floorPeak = 0;
    for (auto _ : state) {
        // The writes of the runs before on the disk first, untimed: their write-back would
        // otherwise take a core from whichever run comes next, tool or floor.
        ::sync();
        const Process run = operation();
        state.SetIterationTime(run.seconds);
        seconds += run.seconds;
        peak = std::max(peak, run.peakKiB);
        ::sync();
        const Process bare = floor();
        floorSeconds += bare.seconds;
        floorPeak = std::max(floorPeak, bare.peakKiB);
    }
    state.counters["floor_s"] = floorSeconds / static_cast<double>(state.iterations());
    state.counters["x_floor"] = seconds / floorSeconds;
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    // The tool's memory beyond what reading its inputs costs and the files it holds, per
    // stadium.
    state.counters["B_per_row"] =
        (static_cast<double>(peak - floorPeak) * 1024 - static_cast<double>(held)) /
        static_cast<double>(state.range(0));
}

void WholeProcessExport(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const std::string output = folder + "/exported.csv";
    {
        std::ofstream out(output, std::ios::binary);
        StadiumTable(folder).Export(out);
    }
    WholeProcessPairedWithFloor(
        state,
        std::filesystem::file_size(folder + "/stadium.dat") +
            std::filesystem::file_size(folder + "/city.dat"),
        [&] {
            return Run({STADIUM_TABLE, "export", folder});
        },
        [&] {
            return Run({"/bin/cat", folder + "/stadium.dat", folder + "/city.dat", output});
        });
}

// The workbook export, paired with the CSV export of the same folder: its floor is what the
// same rows cost as CSV, so that x_floor is the workbook's price.
void WholeProcessWorkbookExport(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const std::string workbook = folder + "/exported.xlsx";
    WholeProcessPairedWithFloor(
        state, 0, [&] { return Run({STADIUM_TABLE, "export", "-o", workbook, folder}); },
        [&] { return Run({STADIUM_TABLE, "export", "-o", folder + "/exported.csv", folder}); });
}

// The import of an unedited workbook, every row read and checked, paired with the import of
// the same table as CSV.
void WholeProcessWorkbookImport(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const std::string workbook = folder + "/unedited.xlsx";
    const std::string csv = folder + "/unedited.csv";
    {
        std::ofstream book(workbook, std::ios::binary);
        StadiumTable(folder).Export(book, TableFormat::kWorkbook);
        std::ofstream table(csv, std::ios::binary);
        StadiumTable(folder).Export(table);
    }
    WholeProcessPairedWithFloor(
        state, 0, [&] { return Run({STADIUM_TABLE, "import", "--yes", folder, workbook}); },
        [&] { return Run({STADIUM_TABLE, "import", "--yes", folder, csv}); });
}

// The clubs table: twice as many rows as the stadiums', each with its stadium's name looked up.
void WholeProcessExportClubs(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const std::string output = folder + "/exported-clubs.csv";
    {
        std::ofstream out(output, std::ios::binary);
        ClubTable(folder).Export(out);
    }
    WholeProcessPairedWithFloor(
        state,
        std::filesystem::file_size(folder + "/stadium.dat") +
            std::filesystem::file_size(folder + "/club.dat"),
        [&] {
            return Run({STADIUM_TABLE, "export-clubs", folder});
        },
        [&] {
            return Run({"/bin/cat", folder + "/stadium.dat", folder + "/club.dat", output});
        });
}

// A find reads each of the three files once, whole: its floor is reading them.
void WholeProcessFind(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    WholeProcessPairedWithFloor(
        state,
        std::filesystem::file_size(folder + "/stadium.dat") +
            std::filesystem::file_size(folder + "/city.dat") +
            std::filesystem::file_size(folder + "/club.dat"),
        [&] {
            return Run({STADIUM_TABLE, "find", folder, "rovers"});
        },
        [&] {
            return Run(
                {"/bin/cat", folder + "/stadium.dat", folder + "/city.dat", folder + "/club.dat"});
        });
}

// Two clubs tables that each move every club: the first to the stadium after its own among the
// stadiums' Ids, the second back, each row with the Check of the club as it finds it.
std::vector<std::string> ClubMoveTables(const std::string& folder) {
    const auto stadiums = RecordsOf<TStadiumRec>(folder + "/stadium.dat");
    const LinkedNames names({}, stadiums);
    std::vector<std::int32_t> ids;
    for (const TStadiumRec& record : stadiums) {
        ids.push_back(record.Id.get());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string up = "Record,StadiumId,Check\n";
    std::string down = up;
    std::size_t index = 0;
    for (TClubRec club : RecordsOf<TClubRec>(folder + "/club.dat")) {
        const std::int32_t from = club.StadiumId.get();
        const auto at = std::lower_bound(ids.begin(), ids.end(), from);
        const std::int32_t to = at == ids.end() || at + 1 == ids.end() ? ids.front() : *(at + 1);
        const std::string record = std::to_string(index++) + ",";
        up += record + std::to_string(to) + "," + CheckOf(kClubColumns, &club, names) + "\n";
        club.StadiumId.set(to);
        down += record + std::to_string(from) + "," + CheckOf(kClubColumns, &club, names) + "\n";
    }
    return {up, down};
}

// Every club moved, as a user runs it: twice as many rows as the stadium table's import of
// every capacity, each with its StadiumId looked up.
void WholeProcessImportClubsEveryClub(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const auto tables = ClubMoveTables(folder);
    const std::string paths[] = {folder + "/clubs-up.csv", folder + "/clubs-down.csv"};
    for (std::size_t i = 0; i < 2; ++i) {
        std::ofstream(paths[i], std::ios::binary) << tables[i];
    }
    std::size_t next = 0;
    WholeProcessPairedWithFloor(
        state,
        std::filesystem::file_size(folder + "/stadium.dat") +
            std::filesystem::file_size(folder + "/club.dat"),
        [&] {
            return Run({STADIUM_TABLE, "import-clubs", "--yes", folder, paths[next++ % 2]});
        },
        [&] {
            return Run({"/bin/cat", folder + "/stadium.dat", folder + "/club.dat", paths[0]});
        });
}

// Paired as well with the short Python script that does the same import: the tool always
// applies the table that adds one to every capacity, the script the one that takes it away.
void WholeProcessImportEveryCapacity(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const auto tables = CapacityTables(folder);
    const std::string up = folder + "/up.csv";
    const std::string down = folder + "/down.csv";
    std::ofstream(up, std::ios::binary) << tables[0];
    std::ofstream(down, std::ios::binary) << tables[1];
    double python = 0;
    double tool = 0;
    WholeProcessPairedWithFloor(
        state, std::filesystem::file_size(folder + "/stadium.dat"),
        [&] {
            const Process run = Run({STADIUM_TABLE, "import", "--yes", folder, up});
            tool += run.seconds;
            python += Run({"/usr/bin/python3", REFERENCE_IMPORT, folder, down}).seconds;
            return run;
        },
        [&] {
            return Run({"/bin/cat", folder + "/stadium.dat", up});
        });
    state.counters["x_python"] = tool / python;
}

// An import of every other record (no two of its changes neighbours) against
// one of as many records in one run (the first half), both as a user runs them. Its cost per
// change should not grow with the number of changes: the ratio of the two is the figure.
void WholeProcessImportEveryOtherRecord(benchmark::State& state) {
    const std::string& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const auto scattered =
        CapacityTables(folder, [](std::size_t index, std::size_t) { return index % 2 == 0; });
    const auto oneRun = CapacityTables(
        folder, [](std::size_t index, std::size_t size) { return 2 * index < size; });
    const std::string paths[] = {folder + "/scattered-up.csv", folder + "/scattered-down.csv",
                                 folder + "/run-up.csv", folder + "/run-down.csv"};
    for (std::size_t i = 0; i < 4; ++i) {
        std::ofstream(paths[i], std::ios::binary) << (i < 2 ? scattered : oneRun)[i % 2];
    }
    // Each import and then the one that undoes it, so that every run finds the records as its
    // Checks say; a run's time is the mean of the two.
    const auto importBothWays = [&](const std::string& up, const std::string& down) {
        double seconds = 0;
        for (const auto* table : {&up, &down}) {
            ::sync();
            seconds += Run({STADIUM_TABLE, "import", "--yes", folder, *table}).seconds;
        }
        return seconds / 2;
    };
    double scatteredSeconds = 0;
    double oneRunSeconds = 0;
    for (auto _ : state) {
        const double scatteredRun = importBothWays(paths[0], paths[1]);
        state.SetIterationTime(scatteredRun);
        scatteredSeconds += scatteredRun;
        oneRunSeconds += importBothWays(paths[2], paths[3]);
    }
    state.counters["one_run_s"] = oneRunSeconds / static_cast<double>(state.iterations());
    state.counters["x_one_run"] = scatteredSeconds / oneRunSeconds;
}

constexpr std::int64_t kSizes[] = {5'000, 100'000, 500'000};

}  // namespace
}  // namespace stadedit

BENCHMARK(stadedit::Export)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::ImportEveryCapacity)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessExport)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessImportEveryCapacity)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessWorkbookExport)
    ->ArgsProduct({{5'000, 100'000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessWorkbookImport)
    ->ArgsProduct({{5'000, 100'000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessExportClubs)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessImportClubsEveryClub)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stadedit::WholeProcessFind)
    ->ArgsProduct({{std::begin(stadedit::kSizes), std::end(stadedit::kSizes)}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(stadedit::WholeProcessImportEveryOtherRecord)
    ->Arg(5'000)
    ->Arg(20'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

namespace stadedit {
namespace {

// The history of every import the benchmark makes, in the tool's processes (which inherit the
// environment) and in its own: XDG_STATE_HOME set to a folder of the benchmark's, removed at
// the end.
class ScratchStateFolder {
public:
    ScratchStateFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stadedit-table-bench-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary state folder");
        }
        folder_ = pattern;
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    ~ScratchStateFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    ScratchStateFolder(const ScratchStateFolder&) = delete;
    ScratchStateFolder& operator=(const ScratchStateFolder&) = delete;

private:
    std::string folder_;
};

void RemoveSampleFolders() {
    for (const auto stadiums : {5'000, 20'000, 100'000, 500'000}) {
        std::error_code error;
        std::filesystem::remove_all(FolderPath(stadiums), error);
    }
}

}  // namespace
}  // namespace stadedit

// Repetitions of all of them shuffled together, so that a drift of the machine's speed falls
// on all alike. Flags given override.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string defaults[] = {"--benchmark_enable_random_interleaving=true",
                              "--benchmark_repetitions=5", "--benchmark_min_time=0.1",
                              "--benchmark_report_aggregates_only=true"};
    args.insert(args.begin() + 1,
                {defaults[0].data(), defaults[1].data(), defaults[2].data(), defaults[3].data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const stadedit::ScratchStateFolder state;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        stadedit::RemoveSampleFolders();
        std::cerr << "table_benchmark: " << error.what() << "\n";
        return 1;
    }
    stadedit::RemoveSampleFolders();
    return 0;
}
