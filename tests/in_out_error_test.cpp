#include "datafiles/in_out_error.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace stadedit {
namespace {

using testing::CaseName;

struct Case {
    std::int32_t code;
    std::string message;
};

class InOutErrorMessage : public ::testing::TestWithParam<Case> {};

TEST_P(InOutErrorMessage, IsTheTextOfItsCode) {
    const EInOutError error(GetParam().code);
    EXPECT_EQ(error.code(), GetParam().code);
    EXPECT_EQ(std::string(error.what()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, InOutErrorMessage,
                         ::testing::Values(Case{2, "File not found"}, Case{3, "Invalid filename"},
                                           Case{4, "Too many open files"},
                                           Case{5, "File access denied"},
                                           Case{100, "Read beyond end of file"},
                                           Case{101, "Disk full"},
                                           Case{106, "Invalid numeric input"},
                                           Case{102, "I/O error 102"}, Case{103, "I/O error 103"},
                                           Case{131, "I/O error 131"}, Case{32, "I/O error 32"},
                                           Case{27, "I/O error 27"}, Case{-1, "I/O error -1"}),
    [](const auto& info) { return "Code" + CaseName(std::to_string(info.param.code)); });

}  // namespace
}  // namespace stadedit
