// Times the editor's operations on sample data folders of a realistic size (5,000 stadiums,
// 3,000 cities, 10,000 clubs) and twenty times that, beside the floor the design allows: one
// read() per record, and one read() of the whole file. A search includes the stadium view
// that ends it; a search for a name that is not there is a bare scan of stadium.dat, the one
// to hold against the one-read-per-record floor.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <vector>

#include "bench/heap_counter.h"
#include "datafiles/exception.h"
#include "editor/stadium_editor.h"
#include "tests/support/fake_editor_fields.h"
#include "tools/sample_data_folder.h"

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

// The editor on a sample folder, ready to search as the user would.
struct Session {
    explicit Session(const Folder& folder) { fields.type(TextField::Path, folder.path); }
    void search(SearchMode mode, const std::string& text) {
        fields.select(mode);
        fields.type(TextField::SearchStad, text);
        editor.SearchButtonClick();
    }
    FakeEditorFields fields;
    StadiumEditor editor{fields};
};

// Times `operation`; `recordsRead` is how many records one run reads when that is known
// exactly, for the time per record. heap_bytes is what one run asks of the heap, measured
// apart from the timing, after a first run has warmed up.
template <typename Operation>
void Measure(benchmark::State& state, std::int64_t recordsRead, Operation operation) {
    operation();
    const std::size_t heapBefore = HeapBytesAllocated();
    operation();
    state.counters["heap_bytes"] = static_cast<double>(HeapBytesAllocated() - heapBefore);
    for (auto _ : state) {
        operation();
    }
    if (recordsRead > 0) {
        state.counters["per_record"] = benchmark::Counter(
            static_cast<double>(recordsRead),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void SearchByNameForTheLastStadium(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    Measure(state, 0, [&] { session.search(SearchMode::Stadrad, folder.summary.lastStadiumName); });
}

void SearchByTeamForTheLastClub(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    // The last club plays at the last stadium: every club and every stadium is read.
    Measure(state, 0, [&] { session.search(SearchMode::userrad, folder.summary.lastClubName); });
}

void SearchByIdForTheLastStadium(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    const auto lastId = std::to_string(folder.summary.stadiums - 1);
    Measure(state, 0, [&] { session.search(SearchMode::idrad, lastId); });
}

void SearchForANameThatIsNotThere(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    Measure(state, folder.summary.stadiums, [&] {
        try {
            session.search(SearchMode::Stadrad, "No Such Ground");
        } catch (const Exception&) {
        }
    });
}

void ViewOfTheLastStadium(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    session.search(SearchMode::idrad, std::to_string(folder.summary.stadiums - 1));
    Measure(state, 0, [&] { session.editor.ShowStadiumStats(); });
}

void SaveOfTheLastStadium(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    Session session(folder);
    session.search(SearchMode::idrad, std::to_string(folder.summary.stadiums - 1));
    session.fields.type(TextField::Capacity, session.fields.text(TextField::Capacity));
    session.fields.setChecked(CheckMark::Capcheck, true);
    Measure(state, 0, [&] { session.editor.SaveClick(); });
}

// The floor of a scan: one read() per record over the same file, nothing else.
void FloorOneReadPerRecord(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const int fd = ::open((folder.path + "/stadium.dat").c_str(), O_RDONLY);
    char record[78];
    Measure(state, folder.summary.stadiums, [&] {
        ::lseek(fd, 0, SEEK_SET);
        while (::read(fd, record, sizeof record) == sizeof record) {
            benchmark::DoNotOptimize(record);
        }
    });
    ::close(fd);
}

void FloorOneReadOfTheWholeFile(benchmark::State& state) {
    const auto& folder = SampleFolder(static_cast<std::int32_t>(state.range(0)));
    const int fd = ::open((folder.path + "/stadium.dat").c_str(), O_RDONLY);
    std::vector<char> bytes(static_cast<std::size_t>(folder.summary.stadiums) * 78);
    Measure(state, folder.summary.stadiums,
            [&] { benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0)); });
    ::close(fd);
}

constexpr std::int64_t kRealistic = 5'000;
constexpr std::int64_t kTwentyTimes = 100'000;

BENCHMARK(SearchByNameForTheLastStadium)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(SearchByTeamForTheLastClub)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(SearchByIdForTheLastStadium)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(SearchForANameThatIsNotThere)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(ViewOfTheLastStadium)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(SaveOfTheLastStadium)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(FloorOneReadPerRecord)->Arg(kRealistic)->Arg(kTwentyTimes);
BENCHMARK(FloorOneReadOfTheWholeFile)->Arg(kRealistic)->Arg(kTwentyTimes);

}  // namespace
}  // namespace stadedit

BENCHMARK_MAIN();
