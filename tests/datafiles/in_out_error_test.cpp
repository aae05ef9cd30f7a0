#include "datafiles/in_out_error.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/messages.h"

namespace stadedit {
namespace {

using testing::CaseName;
using testing::kDiskFull;
using testing::kFileAccessDenied;
using testing::kFileNotFound;
using testing::kInvalidFilename;
using testing::kInvalidNumericInput;
using testing::kReadBeyondEnd;
using testing::kTooManyOpenFiles;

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
                         ::testing::Values(Case{2, kFileNotFound}, Case{3, kInvalidFilename},
                                           Case{4, kTooManyOpenFiles},
                                           Case{5, kFileAccessDenied},
                                           Case{100, kReadBeyondEnd},
                                           Case{101, kDiskFull},
                                           Case{106, kInvalidNumericInput},
                                           Case{102, "I/O error 102"}, Case{103, "I/O error 103"},
                                           Case{131, "I/O error 131"}, Case{32, "I/O error 32"},
                                           Case{27, "I/O error 27"}, Case{-1, "I/O error -1"}),
    [](const auto& info) { return "Code" + CaseName(std::to_string(info.param.code)); });

}  // namespace
}  // namespace stadedit
