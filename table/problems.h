#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace stadedit {

// The problems of a table, told so that they can be acted on: the first few in full, each
// with its line; beyond that one line per column and kind of problem, with how many, an
// example and the lines they are on, so that a column formatted wrongly reads as one problem
// and not as a page of them.
class Problems {
public:
    static constexpr std::size_t kShownInFull = 5;

    explicit Problems(std::ostream& out) : out_(out) {}

    // `column` and `kind` group it with problems of the same kind ("Capacity", "are not whole
    // numbers"), `value` is its example.
    void add(std::size_t line, const std::string& message, const std::string& column,
             const std::string& value, const std::string& kind);
    // One that belongs to no row, or names its line itself.
    void add(const std::string& message);
    std::size_t count() const { return count_; }
    // The groups, then the closing line that says what to do.
    void finish();

private:
    struct Group {
        std::string column;
        std::string kind;
        std::string example;
        std::size_t count = 0;
        std::size_t firstLine = 0;
        std::size_t lastLine = 0;
    };

    std::ostream& out_;
    std::size_t count_ = 0;
    std::vector<Group> groups_;
    std::map<std::string, std::size_t> groupOf_;
};

}  // namespace stadedit
