// Times the table tool on sample data folders of a realistic size (5,000 stadiums, 3,000
// cities, 10,000 clubs), twenty and a hundred times that: the export, and an import that
// changes every capacity. Each run is paired, in the same iteration, with its floor: the three
// data files read whole with read(), which is what the tool must at least cost. The ratio
// carries across machines where the times do not. Run with no arguments for the README's
// figures (see bench/README.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "table/csv.h"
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

// Two tables that each change every capacity: the first adds one, the second takes it away,
// so every import writes every record.
std::vector<std::string> CapacityTables(const std::string& folder) {
    std::ostringstream exported;
    StadiumTable(folder).Export(exported);
    const auto rows = ParseCsv(exported.str());
    std::string up = "Record,Id,Capacity\n";
    std::string down = up;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        const std::string& record = row->fields[0];
        const std::string& id = row->fields[1];
        const auto capacity = std::stoll(row->fields[3]);
        up += record + "," + id + "," + std::to_string(capacity + 1) + "\n";
        down += record + "," + id + "," + std::to_string(capacity) + "\n";
    }
    return {up, down};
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
    benchmark::RunSpecifiedBenchmarks();
    for (const auto stadiums : stadedit::kSizes) {
        std::filesystem::remove_all(stadedit::FolderPath(static_cast<std::int32_t>(stadiums)));
    }
    return 0;
}
