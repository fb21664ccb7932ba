/*
 * Tests the text database API against a three-entry source built for each test. It covers lookup
 * by id, open counting, distinct handles and repeated closes, and it checks that Open returns 0
 * for a missing file, a folder or a file that holds no database.
 */
#include "TestEnvironment.h"
#include "TextAPI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class TextDatabaseTest : public ::testing::Test {
protected:
    // Each line is an id, a tab and its text; id 5 has an empty text.
    void SetUp() override { ASSERT_TRUE(environment.BuildTextDatabase("1\tTarvex\n8017\tmm\n5\t\n")); }

    int Open() const
    {
        return TextAPI_Open(environment.PathOf(TestEnvironment::TextDatabase).c_str(),
                            environment.PathOf(TestEnvironment::TextDefinition).c_str());
    }

    TestEnvironment environment;
};

TEST_F(TextDatabaseTest, TextsByIdAndEmptyForUnknown)
{
    const int open = TextAPI_OpenCount();
    const int handle = Open();
    ASSERT_GE(handle, 1);
    EXPECT_EQ(TextAPI_OpenCount(), open + 1);
    TextAPI_SetMode(handle, 0, 2);
    EXPECT_STREQ(TextAPI_Str(handle, 1), "Tarvex");
    EXPECT_STREQ(TextAPI_Str(handle, 8017), "mm");
    EXPECT_STREQ(TextAPI_Str(handle, 5), "");
    // Unknown and negative ids, unopened handles and closed handles all give "" rather than null.
    EXPECT_STREQ(TextAPI_Str(handle, 2), "");
    EXPECT_STREQ(TextAPI_Str(handle, -1), "");
    EXPECT_STREQ(TextAPI_Str(handle + 100, 1), "");

    const int second = Open();
    EXPECT_NE(second, handle);
    TextAPI_Close(second);
    TextAPI_Close(handle);
    TextAPI_Close(handle); // harmless
    EXPECT_EQ(TextAPI_OpenCount(), open);
    EXPECT_STREQ(TextAPI_Str(handle, 1), "");
}

TEST_F(TextDatabaseTest, OpenFailsWithoutDefinitionOrDatabase)
{
    const int open = TextAPI_OpenCount();
    const std::string definition = environment.PathOf(TestEnvironment::TextDefinition);
    const std::string database = environment.PathOf(TestEnvironment::TextDatabase);

    // The definition path names a folder here.
    EXPECT_EQ(TextAPI_Open(database.c_str(), environment.Directory().c_str()), 0); // a folder is no file
    std::remove(definition.c_str());
    EXPECT_EQ(Open(), 0);
    // Restores a valid definition so that only the bad database makes this open fail.
    environment.WriteFile(TestEnvironment::TextDefinition, TestEnvironment::ProjectTextDefinition());
    environment.WriteFile(TestEnvironment::TextDatabase, "no database in here");
    EXPECT_EQ(Open(), 0);
    std::remove(database.c_str());
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(TextAPI_Open(nullptr, definition.c_str()), 0);
    EXPECT_EQ(TextAPI_OpenCount(), open);
}

} // namespace
