// Linked into each test program on Linux: the history of writes that the tests make goes to a
// folder of the test's own, never to the user's, and starts empty for every test process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class PrivateStateFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stadedit-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            FAIL() << "no temporary state folder";
        }
        folder_ = pattern;
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    std::string folder_;
};

const auto* const kPrivateStateFolder = ::testing::AddGlobalTestEnvironment(new PrivateStateFolder);

}  // namespace
