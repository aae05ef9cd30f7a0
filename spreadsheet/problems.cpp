#include "spreadsheet/problems.h"

#include "spreadsheet/printable.h"

namespace stadedit {

void Problems::add(std::size_t line, const std::string& message, const std::string& value,
                   const Kind& kind) {
    ++count_;
    const auto [found, added] =
        groupOf_.emplace(kind.column + '\n' + kind.what + '\n' + kind.remedy, groups_.size());
    if (added) {
        groups_.push_back({kind, {}, {}, 0, 0, 0});
    }
    Group& group = groups_[found->second];
    if (group.shown.size() < kShownInFull) {
        group.shown.push_back("line " + std::to_string(line) + ": " + Printable(message));
        return;
    }
    if (group.more++ == 0) {
        group.example = Printable(value);
        group.firstMore = line;
    }
    group.lastMore = line;
}

void Problems::add(const std::string& message) {
    ++count_;
    out_ << "stadium-table: " << Printable(message) << "\n";
}

void Problems::tell(const Group& group) const {
    if (!group.kind.remedy.empty()) {
        out_ << "stadium-table: " << group.kind.remedy << ":\n";
    }
    for (const auto& line : group.shown) {
        out_ << "stadium-table: " << line << "\n";
    }
    if (group.more == 0) {
        return;
    }
    out_ << "stadium-table: and " << group.more << " more like that in " << group.kind.column
         << " ('" << group.example << "'), on line";
    if (group.more == 1) {
        out_ << " " << group.firstMore << "\n";
    } else {
        out_ << "s " << group.firstMore << "-" << group.lastMore << "\n";
    }
}

void Problems::finish() {
    for (const auto& group : groups_) {
        tell(group);
    }
    out_ << "stadium-table: " << count_ << (count_ == 1 ? " problem" : " problems")
         << "; nothing was written; fix the table and run the import again\n";
}

}  // namespace stadedit
