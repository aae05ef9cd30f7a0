#include "bench/table_reporter.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace stadedit {

namespace {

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
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// Seconds in the unit that keeps three digits or so, with the same unit for the spread.
std::string Duration(double median, double min, double max) {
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
        if (line.rfind(key, 0) == 0) {
            auto value = line.substr(line.find_first_of(":=") + 1);
            value.erase(0, value.find_first_not_of(" \t\""));
            value.erase(value.find_last_not_of('"') + 1);
            return value;
        }
    }
    return "";
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    double five = 0;
    double fifteen = 0;
    in >> one >> five >> fifteen;
    return Format("%.2f", one) + " / " + Format("%.2f", five) + " / " + Format("%.2f", fifteen);
}

bool IsFloor(const std::string& name) {
    const std::string suffix = kFloorSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool TableReporter::ReportContext(const Context& context) {
    loadBefore_ = LoadAverage();
    cpus_ = context.cpu_info.num_cpus;
    cyclesPerSecond_ = context.cpu_info.cycles_per_second;
    return ConsoleReporter::ReportContext(context);
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
        const auto size = run.run_name.args.empty() ? 0 : std::stoll(run.run_name.args);
        auto& figures = rows_[run.run_name.function_name][size];
        figures.family = run.family_index;
        if (run.error_occurred) {
            figures.error = run.error_message;
            continue;
        }
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // A benchmark run once has no statistics: its one figure is all of them.
        if (run.run_type == Run::RT_Iteration) {
            figures.repetitions = std::max<std::int64_t>(figures.repetitions, 1);
            figures.median = figures.min = figures.max = seconds;
            figures.counters = run.counters;
        } else if (run.aggregate_name == "median") {
            figures.repetitions = run.repetitions;
            figures.median = seconds;
            figures.counters = run.counters;
        } else if (run.aggregate_name == "min") {
            figures.min = seconds;
        } else if (run.aggregate_name == "max") {
            figures.max = seconds;
        }
    }
}

void TableReporter::Finalize() {
    auto& out = GetOutputStream();
    out << "\n";
    printTimes(out);
    printAgainstFloors(out);
    printCounters(out);
    printMachine(out);
}

std::vector<std::string> TableReporter::rowsInOrder() const {
    std::vector<std::pair<std::int64_t, std::string>> order;
    for (const auto& [name, row] : rows_) {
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

void TableReporter::printTimes(std::ostream& out) const {
    out << "Time of one run: median (lowest–highest) of the repetitions, wall-clock\n\n"
        << "| operation |";
    for (const auto size : sizes()) {
        out << " " << Count(static_cast<double>(size)) << " |";
    }
    out << "\n| --- |";
    for (std::size_t i = 0; i < sizes().size(); ++i) {
        out << " ---: |";
    }
    out << "\n";
    for (const auto& name : rowsInOrder()) {
        const auto& row = rows_.at(name);
        if (row.begin()->second.counters.count("peak_rss_kib") != 0) {
            continue;  // timed only to run it; its figure is the memory
        }
        out << "| " << name << " |";
        for (const auto size : sizes()) {
            const auto found = row.find(size);
            if (found == row.end()) {
                out << " |";
            } else if (!found->second.error.empty()) {
                out << " " << found->second.error << " |";
            } else {
                const auto& f = found->second;
                out << " " << Duration(f.median, f.min, f.max) << " |";
            }
        }
        out << "\n";
    }
}

void TableReporter::printAgainstFloors(std::ostream& out) const {
    out << "\nReads made by one run, its time as a multiple of its floor's, heap bytes asked\n\n"
        << "| operation |";
    for (const auto size : sizes()) {
        out << " " << Count(static_cast<double>(size)) << " |";
    }
    out << "\n| --- |";
    for (std::size_t i = 0; i < sizes().size(); ++i) {
        out << " ---: |";
    }
    out << "\n";
    for (const auto& name : rowsInOrder()) {
        if (IsFloor(name)) {
            continue;
        }
        const auto& row = rows_.at(name);
        const auto floor = rows_.find(name + kFloorSuffix);
        if (row.begin()->first == 0 || row.begin()->second.counters.count("reads") == 0) {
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
            const double reads = f.counters.at("reads").value;
            out << " " << Count(reads) << (reads == 1 ? " read" : " reads");
            if (floor != rows_.end() && floor->second.count(size) != 0 &&
                floor->second.at(size).median > 0) {
                out << ", " << Format("%.2f", f.median / floor->second.at(size).median)
                    << "× floor";
            }
            if (f.counters.count("heap_bytes") != 0) {
                out << ", " << Count(f.counters.at("heap_bytes").value) << " B heap";
            }
            out << " |";
        }
        out << "\n";
    }
}

// The figures that are not times: the price of one read(), peak memory, and the start-up as
// a ratio of the minimal program's; one line each, with a figure for each folder size.
void TableReporter::printCounters(std::ostream& out) const {
    out << "\n";
    const auto bySize = [&](const std::string& name, const char* counter, auto format) {
        std::string line;
        for (const auto& [size, f] : rows_.at(name)) {
            if (f.counters.count(counter) != 0) {
                line += (line.empty() ? "" : "; ") + format(f) + " at " +
                        Count(static_cast<double>(size));
            }
        }
        if (!line.empty()) {
            out << "- " << name << ": " << line << "\n";
        }
    };
    for (const auto& name : rowsInOrder()) {
        bySize(name, "per_read", [](const Figures& f) {
            return "one read() of one record " +
                   Format("%.3f", f.counters.at("per_read").value * 1e6) + " µs";
        });
        bySize(name, "peak_rss_kib", [](const Figures& f) {
            return Format("%.1f", f.counters.at("peak_rss_kib").value / 1024) + " MiB (" +
                   Format("%.1f", f.counters.at("before_search_kib").value / 1024) +
                   " MiB before it)";
        });
        const auto& row = rows_.at(name);
        const auto floor = rows_.find(name + kFloorSuffix);
        if (row.count(0) != 0 && floor != rows_.end() && floor->second.count(0) != 0) {
            const auto& f = row.at(0);
            const auto& base = floor->second.at(0);
            out << "- " << name << ": " << Duration(f.median, f.min, f.max) << " against "
                << Duration(base.median, base.min, base.max) << ", "
                << Format("%.2f", f.median / base.median) << " times\n";
        }
    }
}

void TableReporter::printMachine(std::ostream& out) const {
    utsname system{};
    ::uname(&system);
    out << "\nMachine: " << cpus_ << " CPUs, " << SystemValue("/proc/cpuinfo", "model name") << ", "
        << Format("%.0f", cyclesPerSecond_ / 1e6) << " MHz; "
        << SystemValue("/etc/os-release", "PRETTY_NAME") << ", kernel " << system.release
        << "; compiler " << __VERSION__ << ", " << STADEDIT_BUILD_TYPE
        << "\nLoad average (1 / 5 / 15 min) before the run: " << loadBefore_
        << "; after: " << LoadAverage() << "\n";
}

}  // namespace stadedit
