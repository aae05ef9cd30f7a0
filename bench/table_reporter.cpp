#include "bench/table_reporter.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace stadedit {

namespace {

// The format must take exactly one double. A result over 63 characters is cut to fit the buffer,
// not overrun.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// 12,345: the table's counts are read by people.
std::string Count(double value) {
    const std::string digits = Format("%.0f", value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 12345 that is at i =
        // 2, with three left, giving 12,345. The test on i keeps 123 from becoming ,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// Seconds in the unit that keeps three digits or so, with the same unit for the spread.
std::string Duration(double median, double min, double max) {
    // The median alone picks the unit, so the three numbers can be compared. Medians of 0.0123 s
    // with a spread of 0.0098 to 0.105 give "12.3 ms (9.80–105)": the decimals are chosen for each
    // number on its own.
    const char* unit = "s";
    double scale = 1;
    if (median < 1e-3) {
        unit = "µs";
        scale = 1e6;
    } else if (median < 1) {
        unit = "ms";
        scale = 1e3;
    }
    const auto number = [&](double seconds) {
        const double value = seconds * scale;
        return Format(value < 10 ? "%.2f" : value < 100 ? "%.1f" : "%.0f", value);
    };
    return number(median) + " " + unit + " (" + number(min) + "–" + number(max) + ")";
}

// The value of the first "key: value" or key="value" line of a system file.
std::string SystemValue(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of the line, so a key found further along does not count.
        if (line.rfind(key, 0) == 0) {
            // With no separator, find_first_of gives npos, and adding 1 wraps it to 0, so the
            // whole line is kept. The same wrap two lines below empties a value made only of
            // quotes.
            auto value = line.substr(line.find_first_of(":=") + 1);
            value.erase(0, value.find_first_not_of(" \t\""));
            value.erase(value.find_last_not_of('"') + 1);
            return value;
        }
    }
    // A file that cannot be opened ends here too, as getline fails at once; the report then shows
    // a blank, not an error.
    return "";
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    // These zeros are what gets printed when the file cannot be read.
    double one = 0;
    double five = 0;
    double fifteen = 0;
    in >> one >> five >> fifteen;
    return Format("%.2f", one) + " / " + Format("%.2f", five) + " / " + Format("%.2f", fifteen);
}

// A figure with its spread: "1.07 (1.02–1.11)".
std::string Ratio(double median, double min, double max) {
    return Format("%.2f", median) + " (" + Format("%.2f", min) + "–" + Format("%.2f", max) + ")";
}

}  // namespace

bool TableReporter::ReportContext(const Context& context) {
    // Sampled here because the library calls this before the first benchmark; later the
    // benchmarks' own work would count in the load.
    loadBefore_ = LoadAverage();
    cpus_ = context.cpu_info.num_cpus;
    cyclesPerSecond_ = context.cpu_info.cycles_per_second;
    return ConsoleReporter::ReportContext(context);
}

bool TableReporter::Figures::has(const char* counter) const {
    // Looks at one statistic only, the first by name, and takes it to speak for the others.
    // Figures of a failed run have no statistics, so the answer for them is false.
    return !statistics.empty() && statistics.begin()->second.counters.count(counter) != 0;
}

double TableReporter::Figures::counter(const std::string& statistic, const char* name) const {
    // Both lookups throw std::out_of_range on a missing name, so callers ask has() first or rely
    // on counters that are set together.
    return statistics.at(statistic).counters.at(name).value;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        // The arguments arrive as text and must begin with a number, or stoll throws. No arguments
        // gives 0, the key for a benchmark without a size.
        const auto size = run.run_name.args.empty() ? 0 : std::stoll(run.run_name.args);
        auto& figures = rows_[run.run_name.function_name][size];
        // Set before the error check, so that a failed benchmark still has its place in the order
        // of rows.
        figures.family = run.family_index;
        if (run.error_occurred) {
            figures.error = run.error_message;
            continue;
        }
        // The adjusted time is in the run's own unit, and the multiplier is that unit's count per
        // second: 12.3 in milliseconds, divided by 1000, is 0.0123 s.
        const Statistic statistic{
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
            run.counters};
        // A benchmark run once has no statistics: its one figure is all of them.
        if (run.run_type == Run::RT_Iteration) {
            // emplace keeps a figure already there, so of several iterations the first stays,
            // until an aggregate of the same name overwrites it below.
            for (const char* name : {"median", "min", "max"}) {
                figures.statistics.emplace(name, statistic);
            }
        } else {
            figures.statistics[run.aggregate_name] = statistic;
        }
    }
}

void TableReporter::Finalize() {
    auto& out = GetOutputStream();
    out << "\n";
    printTimes(out);
    printAgainstFloors(out);
    printOtherFigures(out);
    printMachine(out);
}

std::vector<std::string> TableReporter::rowsInOrder() const {
    std::vector<std::pair<std::int64_t, std::string>> order;
    for (const auto& [name, row] : rows_) {
        // The map is sorted by name, so the family index is what restores the library's order,
        // with the name breaking ties. A row is created together with its first size, so begin()
        // is valid.
        order.emplace_back(row.begin()->second.family, name);
    }
    std::sort(order.begin(), order.end());
    std::vector<std::string> names;
    for (const auto& entry : order) {
        names.push_back(entry.second);
    }
    return names;
}

std::vector<std::int64_t> TableReporter::sizes() const {
    // The union over all rows, ascending: one benchmark at 100 and 1,000 and another at 1,000 and
    // 10,000 give three columns. Header and rows both use it, which keeps cells under their sizes.
    std::set<std::int64_t> sizes;
    for (const auto& [name, row] : rows_) {
        for (const auto& [size, figures] : row) {
            if (size != 0) {
                sizes.insert(size);
            }
        }
    }
    return {sizes.begin(), sizes.end()};
}

namespace {

void PrintTableHeader(std::ostream& out, const std::vector<std::int64_t>& sizes) {
    out << "| operation |";
    for (const auto size : sizes) {
        out << " " << Count(static_cast<double>(size)) << " |";
    }
    out << "\n| --- |";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        out << " ---: |";
    }
    out << "\n";
}

}  // namespace

// The rows by folder size: each benchmark's time, then its floor's where it has one.
void TableReporter::printTimes(std::ostream& out) const {
    out << "Time of one run, wall-clock: median (lowest–highest) of the repetitions\n\n";
    PrintTableHeader(out, sizes());
    for (const auto& name : rowsInOrder()) {
        const auto& row = rows_.at(name);
        const auto& first = row.begin()->second;
        // Sizes are sorted, so a row holding the key 0 has it first.
        if (row.begin()->first == 0 || first.has(kPeakKiB)) {
            continue;  // figures of their own, below
        }
        const auto printRow = [&](const std::string& label, auto cell) {
            out << "| " << label << " |";
            for (const auto size : sizes()) {
                // Each column gets a cell even when this benchmark has no such size, or later
                // cells would shift left. The cell function is called only for figures without an
                // error.
                const auto found = row.find(size);
                out << " "
                    << (found == row.end()             ? ""
                        : !found->second.error.empty() ? found->second.error
                                                       : cell(found->second))
                    << " |";
            }
            out << "\n";
        };
        printRow(name, [](const Figures& f) {
            return Duration(f.statistics.at("median").seconds, f.statistics.at("min").seconds,
                            f.statistics.at("max").seconds);
        });
        // The smallest size decides for the whole row, so a benchmark that sets the floor's
        // counter there must set it at its other sizes too.
        if (first.has(kFloorSeconds)) {
            printRow(name + ", its floor", [](const Figures& f) {
                return Duration(f.counter("median", kFloorSeconds), f.counter("min", kFloorSeconds),
                                f.counter("max", kFloorSeconds));
            });
        }
    }
}

void TableReporter::printAgainstFloors(std::ostream& out) const {
    out << "\nReads made by one run; its time as a multiple of its floor's, measured in pairs: "
           "median (lowest–highest); heap bytes it asked\n\n";
    PrintTableHeader(out, sizes());
    for (const auto& name : rowsInOrder()) {
        const auto& row = rows_.at(name);
        if (row.begin()->first == 0 || !row.begin()->second.has(kReads)) {
            continue;
        }
        out << "| " << name << " |";
        for (const auto size : sizes()) {
            const auto found = row.find(size);
            if (found == row.end() || !found->second.error.empty()) {
                out << " |";
                continue;
            }
            const auto& f = found->second;
            const double reads = f.counter("median", kReads);
            out << " " << Count(reads) << (reads == 1 ? " read" : " reads");
            if (f.has(kTimesFloor)) {
                out << ", "
                    << Ratio(f.counter("median", kTimesFloor), f.counter("min", kTimesFloor),
                             f.counter("max", kTimesFloor))
                    << "×";
            }
            // Read without a check: a benchmark that sets the reads counter must set the heap
            // bytes as well. A full cell reads "12 reads, 1.07 (1.02–1.11)×, 45,678 B".
            out << ", " << Count(f.counter("median", kHeapBytes)) << " B |";
        }
        out << "\n";
    }
}

// The figures that are not a table's: the price of one read(), peak memory, and the
// start-up against the one-label window's; one line each.
void TableReporter::printOtherFigures(std::ostream& out) const {
    out << "\n";
    for (const auto& name : rowsInOrder()) {
        std::string perRead;
        std::string memory;
        for (const auto& [size, f] : rows_.at(name)) {
            const std::string at = " at " + Count(static_cast<double>(size));
            if (f.has(kPerRead)) {
                perRead += (perRead.empty() ? "" : "; ") +
                           Format("%.3f", f.counter("median", kPerRead) * 1e6) + " µs" + at;
            }
            if (f.has(kPeakKiB)) {
                memory += (memory.empty() ? "" : "; ") +
                          Format("%.1f", f.counter("median", kPeakKiB) / 1024) + " MiB (" +
                          Format("%.1f", f.counter("median", kPeakBeforeKiB) / 1024) +
                          " MiB before the search)" + at;
            }
            if (size == 0 && f.has(kTimesFloor)) {
                out << "- " << name << ": "
                    << Duration(f.statistics.at("median").seconds, f.statistics.at("min").seconds,
                                f.statistics.at("max").seconds)
                    << " against the one-label window's "
                    << Duration(f.counter("median", kFloorSeconds), f.counter("min", kFloorSeconds),
                                f.counter("max", kFloorSeconds))
                    << ": "
                    << Ratio(f.counter("median", kTimesFloor), f.counter("min", kTimesFloor),
                             f.counter("max", kTimesFloor))
                    << " times\n";
            }
        }
        if (!perRead.empty()) {
            out << "- one read() of one record, from the floor of the " << name << ": " << perRead
                << "\n";
        }
        if (!memory.empty()) {
            out << "- " << name << ", the costliest by team: " << memory << "\n";
        }
    }
}

void TableReporter::printMachine(std::ostream& out) const {
    // Zeroed first, so the kernel's release prints as empty if uname fails.
    utsname system{};
    ::uname(&system);
    // The processor count and clock speed were kept from the context, while the second load
    // average is read only now, after the runs.
    out << "\nMachine: " << cpus_ << " CPUs, " << SystemValue("/proc/cpuinfo", "model name") << ", "
        << Format("%.0f", cyclesPerSecond_ / 1e6) << " MHz; "
        << SystemValue("/etc/os-release", "PRETTY_NAME") << ", kernel " << system.release
        << "; compiler " << __VERSION__ << ", " << STADEDIT_BUILD_TYPE
        << "\nLoad average (1 / 5 / 15 min) before the run: " << loadBefore_
        << "; after: " << LoadAverage() << "\n";
}

}  // namespace stadedit
