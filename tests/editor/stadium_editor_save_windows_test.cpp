#include "editor/stadium_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/stadium_editor_fixture.h"

// Saving on Windows alone, where the editor's open stadium.dat stays where it is.
namespace stadedit {
namespace {

using testing::BytesOf;
using testing::FixtureStadiums;
using testing::StadiumEditorTest;

// Another program that saves by writing a new file and renaming it over stadium.dat, or that
// deletes it, is refused by the system; the editor's next save still writes its own record.
TEST_F(StadiumEditorTest, AnotherProgramCannotReplaceOrDeleteTheOpenStadiumFile) {
    search(SearchMode::idrad, "17");
    fields.type(TextField::Capacity, "1");

    std::error_code refused;
    EXPECT_FALSE(std::filesystem::remove(folder.file("stadium.dat"), refused));
    EXPECT_THROW(folder.replace("stadium.dat", std::string(FixtureStadiums().size() * 78, 'R')),
                 std::filesystem::filesystem_error);

    editor.SaveClick();
    auto expected = FixtureStadiums();
    expected[7].Capacity.set(1);
    EXPECT_EQ(folder.read("stadium.dat"),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 78));
}

}  // namespace
}  // namespace stadedit
