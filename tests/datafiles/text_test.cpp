#include "datafiles/text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace stadedit {
namespace {

Text<51> FieldOf(const std::string& bytes) {
    Text<51> field;
    std::fill(std::begin(field.b), std::end(field.b), 0xEE);
    std::copy(bytes.begin(), bytes.end(), field.b);
    return field;
}

TEST(Text, ReadsUpToTheFirstNul) {
    const auto field = FieldOf(std::string("Riverside\0leftover", 18));
    EXPECT_EQ(field.get(), "Riverside");
}

TEST(Text, ReadsAFullFieldWithNoNulWhole) {
    const std::string name(51, 'W');
    EXPECT_EQ(FieldOf(name).get(), name);
}

TEST(Text, ReadsAnEmptyTextFromALeadingNul) {
    EXPECT_EQ(FieldOf(std::string(1, '\0')).get(), "");
}

TEST(Text, WritingPadsWithNulsAndClearsLeftoverBytes) {
    auto field = FieldOf(std::string("Riverside\0leftover", 18));
    ASSERT_TRUE(field.set("Riverside"));
    EXPECT_EQ(std::string(field.b, field.b + 51), "Riverside" + std::string(42, '\0'));
}

TEST(Text, WritingAFullWidthTextLeavesNoNul) {
    Text<51> field{};
    const std::string name(51, 'N');
    ASSERT_TRUE(field.set(name));
    EXPECT_EQ(std::string(field.b, field.b + 51), name);
    EXPECT_EQ(field.get(), name);
}

TEST(Text, KeepsWindows1252BytesExactly) {
    Text<26> field{};
    ASSERT_TRUE(field.set("Sankt \xD6mmerby"));
    EXPECT_EQ(field.b[6], 0xD6);
    EXPECT_EQ(field.get(), "Sankt \xD6mmerby");
}

TEST(Text, RefusesATextWiderThanTheFieldAndKeepsItsBytes) {
    auto field = FieldOf("Old Name");
    const Text<51> before = field;
    EXPECT_FALSE(field.set(std::string(52, 'x')));
    EXPECT_TRUE(std::equal(std::begin(field.b), std::end(field.b), std::begin(before.b)));
}

}  // namespace
}  // namespace stadedit
