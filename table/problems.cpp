/*
 * Reports problems, the first at once and later row problems in groups held until finish(). Both
 * add overloads raise count_, so a problem without a line also uses up a place shown in full.
 */
#include "table/problems.h"

namespace stadedit {

void Problems::add(std::size_t line, const std::string& message, const std::string& column,
                   const std::string& value, const std::string& kind) {
    if (++count_ <= kShownInFull) {
        out_ << "stadium-table: line " << line << ": " << message << "\n";
        return;
    }
    // emplace leaves a known key's index alone; a new key gets the index that push_back then
    // fills.
    const auto [found, added] = groupOf_.emplace(column + '\n' + kind, groups_.size());
    if (added) {
        groups_.push_back({column, kind, value, 0, line, line});
    }
    Group& group = groups_[found->second];
    ++group.count;
    group.lastLine = line;
}

void Problems::add(const std::string& message) {
    ++count_;
    out_ << "stadium-table: " << message << "\n";
}

void Problems::finish() {
    for (const auto& group : groups_) {
        out_ << "stadium-table: " << group.column << ": " << group.count
             << (group.count == 1 ? " more value like '" : " more values like '") << group.example
             << "' on line" << (group.count == 1 ? " " : "s ") << group.firstLine;
        if (group.lastLine != group.firstLine) {
            out_ << "-" << group.lastLine;
        }
        out_ << " " << group.kind << "\n";
    }
    // Eight row problems of one kind give five full lines, a group of 3 and a total of 8.
    out_ << "stadium-table: " << count_ << (count_ == 1 ? " problem" : " problems")
         << "; nothing was written; fix the table and run the import again\n";
}

}  // namespace stadedit
