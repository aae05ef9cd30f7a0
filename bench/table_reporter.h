#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stadedit {

// The counters the benchmarks set and the table reads.
inline constexpr const char* kReads = "reads";               // read() calls of one run
inline constexpr const char* kHeapBytes = "heap_bytes";      // asked of the heap by one run
inline constexpr const char* kFloorSeconds = "floor_s";      // the floor's time of one run
inline constexpr const char* kTimesFloor = "x_floor";        // the run's time over the floor's
inline constexpr const char* kPerRead = "per_read_s";        // one read() of one record
inline constexpr const char* kPeakKiB = "peak_KiB";          // peak resident memory
inline constexpr const char* kPeakBeforeKiB = "before_KiB";  // the same, before the search

// Prints what the console reporter prints, then the README's tables in Markdown: each
// benchmark's median and spread (the lowest and highest repetition) by folder size, with its
// floor's; the reads each made and its time as a multiple of its floor's; memory, start-up and
// the price of one read; and the machine with its load.
class TableReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // One statistic over the repetitions (median, min or max): of the time, and of each
    // counter.
    struct Statistic {
        double seconds = 0;
        benchmark::UserCounters counters;
    };
    struct Figures {
        std::int64_t family = 0;
        std::map<std::string, Statistic> statistics;
        std::string error;

        bool has(const char* counter) const;
        double counter(const std::string& statistic, const char* name) const;
    };
    using Row = std::map<std::int64_t, Figures>;  // by folder size; 0 when there is none

    void printTimes(std::ostream& out) const;
    void printAgainstFloors(std::ostream& out) const;
    void printOtherFigures(std::ostream& out) const;
    void printMachine(std::ostream& out) const;
    std::vector<std::string> rowsInOrder() const;
    std::vector<std::int64_t> sizes() const;

    std::map<std::string, Row> rows_;
    std::string loadBefore_;
    int cpus_ = 0;
    double cyclesPerSecond_ = 0;
};

}  // namespace stadedit
