#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace stadedit {

// The problems of a table, told so that they can be acted on: grouped by their kind, each kind
// with its cause and the way to avoid it said once, then the first few of its lines in full;
// beyond those, how many more, an example and the lines they are on, so that a column that a
// spreadsheet converted reads as one problem and not as a page of them.
class Problems {
public:
    static constexpr std::size_t kShownInFull = 5;

    // What a group of problems shares. `column` and `what` tell it from the others ("Capacity",
    // "not a whole number"); `remedy`, when there is one, is the cause and the way to avoid it,
    // said once before the group's lines.
    struct Kind {
        std::string column;
        std::string what;
        std::string remedy;
    };

    explicit Problems(std::ostream& out) : out_(out) {}

    // `value` is the example shown for the problems beyond the first few of its kind.
    void add(std::size_t line, const std::string& message, const std::string& value,
             const Kind& kind);
    // One that belongs to no row, or names its line itself: said at once.
    void add(const std::string& message);
    std::size_t count() const { return count_; }
    // The groups, then the closing line that says what to do.
    void finish();

private:
    struct Group {
        Kind kind;
        std::vector<std::string> shown;
        std::string example;
        std::size_t more = 0;
        std::size_t firstMore = 0;
        std::size_t lastMore = 0;
    };

    void tell(const Group& group) const;

    std::ostream& out_;
    std::size_t count_ = 0;
    std::vector<Group> groups_;
    std::map<std::string, std::size_t> groupOf_;
};

}  // namespace stadedit
