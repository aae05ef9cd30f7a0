// Times the editor's searches and save on sample data folders of a realistic size (5,000
// stadiums, 3,000 cities, 10,000 clubs), twenty and a hundred times that, each search beside
// its own floor: the very reads it made, made directly. Machines differ several times over in
// the price of one read(), and the editor makes one per record by design, so every search is
// also given as the reads it made and as a multiple of its floor: those carry across machines.
// The window's start-up is timed against a window of one label, as a ratio for the same
// reason. Run with no arguments for the README's table (see bench/README.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/heap_counter.h"
#include "bench/read_trace.h"
#include "bench/table_reporter.h"
#include "datafiles/exception.h"
#include "datafiles/record_file.h"
#include "datafiles/stadium_rec.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"
#include "tools/sample_data_folder.h"

extern char** environ;

namespace stadedit {
namespace {

using testing::FakeEditorFields;

struct Folder {
    std::string path;
    SampleDataSummary summary;
};

const Folder& SampleFolder(std::int32_t stadiums) {
    static std::map<std::int32_t, Folder> folders;
    auto found = folders.find(stadiums);
    if (found == folders.end()) {
        const auto path = (std::filesystem::temp_directory_path() /
                           ("stadedit-bench-" + std::to_string(stadiums)))
                              .string();
        found =
            folders.emplace(stadiums, Folder{path, WriteSampleDataFolder(path, stadiums)}).first;
    }
    return found->second;
}

// What the user types and which stadium the editor must then show.
struct Search {
    SearchMode mode;
    std::string text;
    std::int32_t stadiumId;
};

// The editor on a data folder, ready to search as the user would.
struct Session {
    explicit Session(const std::string& folder) { fields.type(TextField::Path, folder); }
    void search(const Search& search) {
        fields.select(search.mode);
        fields.type(TextField::SearchStad, search.text);
        editor.SearchButtonClick();
    }
    bool shows(const Search& search) const {
        return fields.text(TextField::StadId) == std::to_string(search.stadiumId);
    }
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

template <typename Record>
std::vector<Record> LoadRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Record> records(std::filesystem::file_size(path) / sizeof(Record));
    in.read(reinterpret_cast<char*>(records.data()),
            static_cast<std::streamsize>(records.size() * sizeof(Record)));
    return records;
}

// How many records a scan from the start of its file reads to reach each key's first record.
template <typename Key>
using ReadsTo = std::unordered_map<Key, std::int64_t>;

template <typename Key>
void Note(ReadsTo<Key>& reads, const Key& key, std::size_t index) {
    reads.emplace(key, static_cast<std::int64_t>(index) + 1);  // the first record of a key wins
}

// The searches that make the editor read the most records in a folder, found by counting
// what its scans read: each search scans a file from the start to the first match, and the
// view that ends it scans stadium.dat for the nearby stadium and city.dat for the city.
class CostliestSearches {
public:
    explicit CostliestSearches(const std::string& folder)
        : stadiums_(LoadRecords<TStadiumRec>(folder + "/stadium.dat")),
          clubs_(LoadRecords<TClubRec>(folder + "/club.dat")) {
        for (std::size_t i = 0; i < stadiums_.size(); ++i) {
            Note(stadiumById_, stadiums_[i].Id.get(), i);
            Note(stadiumByName_, stadiums_[i].Name.get(), i);
        }
        const auto cities = LoadRecords<TCityRec>(folder + "/city.dat");
        for (std::size_t i = 0; i < cities.size(); ++i) {
            Note(cityById_, cities[i].Id.get(), i);
        }
        for (std::size_t i = 0; i < clubs_.size(); ++i) {
            Note(clubByName_, clubs_[i].Name.get(), i);
            Note(clubByName_, clubs_[i].ShortName.get(), i);
        }
    }

    struct Found {
        Search byName;
        Search byTeam;
        Search byId;
    };
    Found all() const { return {byName(), byTeam(), byId()}; }

private:
    Search byName() const {
        return costliest(SearchMode::Stadrad, [&](const TStadiumRec& stadium) {
            return std::pair{stadium.Name.get(), stadiumByName_.at(stadium.Name.get())};
        });
    }

    Search byId() const {
        return costliest(SearchMode::idrad, [&](const TStadiumRec& stadium) {
            return std::pair{std::to_string(stadium.Id.get()), stadiumById_.at(stadium.Id.get())};
        });
    }

    Search byTeam() const {
        Search best{SearchMode::userrad, "", 0};
        std::int64_t most = -1;
        for (const auto& club : clubs_) {
            const auto clubReads = clubByName_.at(club.Name.get());
            const auto& found = clubs_[static_cast<std::size_t>(clubReads - 1)];
            const auto stadium = stadiumById_.find(found.StadiumId.get());
            if (stadium == stadiumById_.end()) {
                continue;
            }
            const auto& shown = stadiums_[static_cast<std::size_t>(stadium->second - 1)];
            const auto reads = clubReads + stadium->second + viewReads(shown);
            if (reads > most) {
                most = reads;
                best = {SearchMode::userrad, club.Name.get(), shown.Id.get()};
            }
        }
        return best;
    }

    // `find` gives the search text for a stadium and the reads that find it.
    template <typename Find>
    Search costliest(SearchMode mode, Find find) const {
        Search best{mode, "", 0};
        std::int64_t most = -1;
        for (const auto& stadium : stadiums_) {
            const auto [text, reads] = find(stadium);
            const auto& shown = stadiums_[static_cast<std::size_t>(reads - 1)];
            if (reads + viewReads(shown) > most) {
                most = reads + viewReads(shown);
                best = {mode, text, shown.Id.get()};
            }
        }
        return best;
    }

    // A view whose nearby stadium or city is not there fails; such a search is never taken.
    std::int64_t viewReads(const TStadiumRec& stadium) const {
        constexpr std::int64_t kFails = -1'000'000'000;
        const auto readsTo = [&](const auto& index, std::int32_t key) {
            const auto found = index.find(key);
            return found == index.end() ? kFails : found->second;
        };
        std::int64_t reads = 0;
        if (const auto nearby = stadium.NearbyId.get(); nearby > 0) {
            reads += readsTo(stadiumById_, nearby);
        }
        if (const auto city = stadium.CityId.get(); city >= 1) {
            reads += readsTo(cityById_, city);
        }
        return reads;
    }

    std::vector<TStadiumRec> stadiums_;
    std::vector<TClubRec> clubs_;
    ReadsTo<std::int32_t> stadiumById_;
    ReadsTo<std::string> stadiumByName_;
    ReadsTo<std::int32_t> cityById_;
    ReadsTo<std::string> clubByName_;
};

enum class Target { Last, Costliest };

// Worked out once per folder: loading club.dat of the largest folder takes a while.
const CostliestSearches::Found& Costliest(const Folder& folder) {
    static std::map<std::string, CostliestSearches::Found> found;
    if (found.count(folder.path) == 0) {
        found.emplace(folder.path, CostliestSearches(folder.path).all());
    }
    return found.at(folder.path);
}

Search FindSearch(SearchMode mode, Target target, const Folder& folder) {
    if (target == Target::Costliest) {
        const auto& costliest = Costliest(folder);
        return mode == SearchMode::Stadrad   ? costliest.byName
               : mode == SearchMode::userrad ? costliest.byTeam
                                             : costliest.byId;
    }
    // The sample's last club plays at its last stadium, whose Id is its index.
    const auto& summary = folder.summary;
    const std::int32_t lastId = summary.stadiums - 1;
    switch (mode) {
        case SearchMode::Stadrad:
            return {mode, summary.lastStadiumName, lastId};
        case SearchMode::userrad:
            return {mode, summary.lastClubName, lastId};
        case SearchMode::idrad:
            break;
    }
    return {mode, std::to_string(lastId), lastId};
}

// An operation's reads and heap, found once by running it apart from the timing: once to
// record its reads, once more for the heap it asks, since the first run also fills the
// fields. The heap shows that the editor holds one record at a time.
struct Traced {
    std::vector<ReadRun> reads;
    std::size_t heapBytes = 0;
};

template <typename Operation>
Traced Trace(Operation operation) {
    Traced traced;
    traced.reads = TraceReads(operation);
    const std::size_t before = HeapBytesAllocated();
    operation();
    traced.heapBytes = HeapBytesAllocated() - before;
    return traced;
}

void SetCounters(benchmark::State& state, const Traced& traced) {
    state.counters[kReads] = static_cast<double>(ReadCount(traced.reads));
    state.counters[kHeapBytes] = static_cast<double>(traced.heapBytes);
}

// A search and what it costs, shared by the search's benchmark and its floor's.
struct TracedSearch {
    Search search;
    Traced traced;
};

const TracedSearch& TraceSearch(SearchMode mode, Target target, std::int32_t stadiums) {
    static std::map<std::tuple<SearchMode, Target, std::int32_t>, TracedSearch> searches;
    const auto key = std::tuple{mode, target, stadiums};
    if (searches.count(key) == 0) {
        const auto& folder = SampleFolder(stadiums);
        const auto search = FindSearch(mode, target, folder);
        Session session(folder.path);
        auto traced = Trace([&] { session.search(search); });
        if (!session.shows(search)) {
            throw std::logic_error("searching for '" + search.text + "' did not show stadium " +
                                   std::to_string(search.stadiumId));
        }
        searches.emplace(key, TracedSearch{search, std::move(traced)});
    }
    return searches.at(key);
}

// Times `operation` and then `floor` in every iteration, so that whatever else the machine
// does in the meantime falls on both alike and their ratio holds even where the times do not.
// The benchmark's time is the operation's; counters give the floor's time and the ratio of
// the two for the repetition.
template <typename Operation, typename Floor>
void TimeAgainstFloor(benchmark::State& state, Operation operation, Floor floor) {
    using Clock = std::chrono::steady_clock;
    double operationSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        operation();
        const auto middle = Clock::now();
        floor();
        const auto end = Clock::now();
        const std::chrono::duration<double> operationTime = middle - start;
        operationSeconds += operationTime.count();
        floorSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(operationTime.count());
    }
    state.counters[kFloorSeconds] =
        benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters[kTimesFloor] = operationSeconds / floorSeconds;
}

void TimeSearch(benchmark::State& state, SearchMode mode, Target target) {
    const auto stadiums = static_cast<std::int32_t>(state.range(0));
    const auto& traced = TraceSearch(mode, target, stadiums);
    Session session(SampleFolder(stadiums).path);
    ReadReplay replay(traced.traced.reads);
    TimeAgainstFloor(
        state, [&] { session.search(traced.search); }, [&] { replay.run(); });
    SetCounters(state, traced.traced);
}

// A name that is not there: a bare scan of stadium.dat to its end, which the editor reports
// with the file's "Read beyond end of file".
const Search kNoSuchGround{SearchMode::Stadrad, "No Such Ground", -1};

void SearchQuietly(Session& session) {
    try {
        session.search(kNoSuchGround);
    } catch (const Exception&) {
    }
}

void TimeScan(benchmark::State& state) {
    Session session(SampleFolder(static_cast<std::int32_t>(state.range(0))).path);
    const auto traced = Trace([&] { SearchQuietly(session); });
    ReadReplay replay(traced.reads);
    TimeAgainstFloor(
        state, [&] { SearchQuietly(session); }, [&] { replay.run(); });
    SetCounters(state, traced);
    // The price of one read() of one record on this machine: the unit of the other rows.
    state.counters[kPerRead] = benchmark::Counter(
        state.counters[kFloorSeconds].value / static_cast<double>(ReadCount(traced.reads)),
        benchmark::Counter::kAvgIterations);
}

void TimeSave(benchmark::State& state) {
    const auto stadiums = static_cast<std::int32_t>(state.range(0));
    Session session(SampleFolder(stadiums).path);
    session.search(TraceSearch(SearchMode::idrad, Target::Last, stadiums).search);
    // The capacity as it is, marked: a save that reads the record again and finds nothing to
    // write, so that no run changes the folder or adds to the history of its writes.
    session.fields.type(TextField::Capacity, session.fields.text(TextField::Capacity));
    session.fields.setChecked(CheckMark::Capcheck, true);
    const auto save = [&] { session.editor.SaveClick(); };
    const auto traced = Trace(save);
    // The save's floor is the lock it takes and releases around its read-again and write,
    // taken alone on a handle of its own: the floor's share of the time is what the lock costs.
    TRecordFile stadiumFile;
    stadiumFile.Bind(SampleFolder(stadiums).path + "\\stadium.dat");
    stadiumFile.Open(sizeof(TStadiumRec));
    const std::int64_t index = stadiums - 1;
    TimeAgainstFloor(state, save, [&] {
        stadiumFile.LockRecords(index, 1);
        stadiumFile.UnlockRecords(index, 1);
    });
    SetCounters(state, traced);
}

// Peak resident memory of a fresh process of this program that opens a folder and makes the
// costliest search by team (it reads every file): read from the kernel before and after.
void PrintPeakMemoryOfSearch(const std::string& folder, const std::string& text) {
    const auto peakKiB = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        throw std::runtime_error("no VmHWM in /proc/self/status");
    };
    Session session(folder);
    const long before = peakKiB();
    session.search({SearchMode::userrad, text, 0});
    std::printf("%ld %ld\n", before, peakKiB());
}

constexpr const char* kPeakMemoryFlag = "--peak-memory-of-search";

void TimePeakMemoryOfSearch(benchmark::State& state) {
    const auto stadiums = static_cast<std::int32_t>(state.range(0));
    const auto& traced = TraceSearch(SearchMode::userrad, Target::Costliest, stadiums);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + kPeakMemoryFlag + " '" +
                                SampleFolder(stadiums).path + "' '" + traced.search.text + "'";
    long before = 0;
    long after = 0;
    for (auto _ : state) {
        const std::unique_ptr<FILE, int (*)(FILE*)> probe(::popen(command.c_str(), "r"), ::pclose);
        if (!probe || std::fscanf(probe.get(), "%ld %ld", &before, &after) != 2) {
            state.SkipWithError("the memory probe gave no figures");
            return;
        }
    }
    state.counters[kPeakKiB] = static_cast<double>(after);
    state.counters[kPeakBeforeKiB] = static_cast<double>(before);
}

// Runs a program built beside this one, which exits once its window is painted for the
// first time: on Qt's offscreen platform, so that no display is needed, unless the
// benchmark's own environment names another (QT_QPA_PLATFORM=xcb with a DISPLAY, to time
// the X server's part too). Returns false when the program could not be run or failed.
class StartUp {
public:
    explicit StartUp(const std::string& program)
        : path_(
              (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Qt's warnings about the offscreen platform would bury the benchmark's output; a
        // program that fails still says so by its exit status.
        ::posix_spawn_file_actions_init(&quiet_);
        ::posix_spawn_file_actions_addopen(&quiet_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~StartUp() { ::posix_spawn_file_actions_destroy(&quiet_); }
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    const std::string& path() const { return path_; }

    bool run() {
        char* argv[] = {path_.data(), nullptr};
        pid_t child = 0;
        int status = 0;
        return ::posix_spawn(&child, path_.c_str(), &quiet_, nullptr, argv, environ) == 0 &&
               ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    std::string path_;
    posix_spawn_file_actions_t quiet_{};
};

// The editor's start-up with a one-label window's as its floor.
void TimeStartUp(benchmark::State& state) {
    StartUp editor("startup_editor");
    StartUp oneLabel("startup_one_label");
    bool failed = false;
    TimeAgainstFloor(
        state, [&] { failed = !editor.run() || failed; },
        [&] { failed = !oneLabel.run() || failed; });
    if (failed) {
        state.SkipWithError(("cannot run " + editor.path() + " or " + oneLabel.path()).c_str());
    }
}

constexpr std::int64_t kSizes[] = {5'000, 100'000, 500'000};

double Min(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double Max(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

benchmark::internal::Benchmark* Configure(benchmark::internal::Benchmark* benchmark) {
    return benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}

void ForEachSize(benchmark::internal::Benchmark* benchmark) {
    for (const auto size : kSizes) {
        benchmark->Arg(size);
    }
}

void RegisterSearches() {
    const std::pair<SearchMode, const char*> modes[] = {{SearchMode::Stadrad, "by name"},
                                                        {SearchMode::userrad, "by team"},
                                                        {SearchMode::idrad, "by ID"}};
    const std::pair<Target, const char*> targets[] = {{Target::Last, "last"},
                                                      {Target::Costliest, "costliest"}};
    for (const auto& [mode, modeName] : modes) {
        for (const auto& [target, targetName] : targets) {
            const std::string row = std::string("search ") + modeName + ", " + targetName;
            ForEachSize(Configure(benchmark::RegisterBenchmark(
                row.c_str(), [mode = mode, target = target](benchmark::State& state) {
                    TimeSearch(state, mode, target);
                })));
        }
    }
}

void RegisterAll() {
    RegisterSearches();
    ForEachSize(
        Configure(benchmark::RegisterBenchmark("bare scan (a name that is not there)", TimeScan)));
    ForEachSize(Configure(benchmark::RegisterBenchmark("save", TimeSave)));

    benchmark::RegisterBenchmark("peak memory of a search", TimePeakMemoryOfSearch)
        ->Arg(kSizes[0])
        ->Arg(kSizes[2])
        ->Iterations(1)
        ->Repetitions(1);
    Configure(benchmark::RegisterBenchmark("start-up to the window shown", TimeStartUp));
}

}  // namespace
}  // namespace stadedit

// Without flags of its own, the run is the README's: every benchmark repeated, the
// repetitions of all of them shuffled together so that a drift of the machine's speed falls
// on all alike, and only the statistics reported. Flags given override.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == stadedit::kPeakMemoryFlag) {
        stadedit::PrintPeakMemoryOfSearch(argv[2], argv[3]);
        return 0;
    }
    std::vector<char*> args = {argv[0]};
    std::string defaults[] = {"--benchmark_enable_random_interleaving=true",
                              "--benchmark_repetitions=9", "--benchmark_min_time=0.1",
                              "--benchmark_report_aggregates_only=true"};
    for (auto& flag : defaults) {
        args.push_back(flag.data());
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    stadedit::RegisterAll();
    stadedit::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
