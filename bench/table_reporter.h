#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stadedit {

// A benchmark named like another with this suffix is that one's floor: the table gives the
// other as a multiple of it.
inline constexpr const char* kFloorSuffix = ", its floor";

// Prints what the console reporter prints, then the README's tables in Markdown: each
// benchmark's median and spread (the lowest and highest repetition) by folder size; the reads
// each search made and its cost as a multiple of its floor; the counters; and the machine.
class TableReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figures {
        std::int64_t family = 0;
        std::int64_t repetitions = 0;
        double median = 0;
        double min = 0;
        double max = 0;
        benchmark::UserCounters counters;
        std::string error;
    };
    using Row = std::map<std::int64_t, Figures>;  // by folder size; 0 when there is none

    void printTimes(std::ostream& out) const;
    void printAgainstFloors(std::ostream& out) const;
    void printCounters(std::ostream& out) const;
    void printMachine(std::ostream& out) const;
    std::vector<std::string> rowsInOrder() const;
    std::vector<std::int64_t> sizes() const;

    std::map<std::string, Row> rows_;
    std::string loadBefore_;
    int cpus_ = 0;
    double cyclesPerSecond_ = 0;
};

}  // namespace stadedit
