/*
 * Tests the builders that turn tab-separated source texts into the technical database, the text
 * database and a text include, and the parser of the technical definition that gives each
 * attribute's record layout. Each test passes in-memory SourceFile pairs of a name and its
 * content, and writes into paths of a TestEnvironment. A refused source must give an error
 * beginning "name:line: ". It must leave no output or work file, and any earlier good output must
 * stay in place. An accepted source is read back through the Tech and Text APIs, and the
 * parameterised table runs one refused record line per case.
 */
#include "DbBuilder.h"
#include "TechAPI.h"
#include "TechDefinition.h"
#include "TestEnvironment.h"
#include "TextAPI.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// True when access with F_OK succeeds, that is when the path exists; read or write permission is
// not checked.
bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// One refused record line. Its name also becomes the generated test's name, so each name must be
// unique and usable as an identifier.
struct RefusedCase {
    const char* name;
    const char* line;     // the second line of the source; the first is a comment
    const char* expected; // part of the message after "tech.tsv:2: "
};

// Lets gtest print a case as its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedCase& c)
{
    return out << c.name;
}

class RefusedTechLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTechLineTest, NamesFileAndLineAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    TestEnvironment environment;
    const std::string database = environment.PathOf(TestEnvironment::TechDatabase);
    std::string error;
    EXPECT_FALSE(BuildTechDatabase(TestEnvironment::ProjectTechDefinition(),
                                   {SourceFile{"tech.tsv", std::string("# comment\n") + c.line + "\n"}}, database,
                                   &error));
    // rfind with position 0 looks only at the start, so it returns 0 exactly when the error begins
    // with the prefix.
    EXPECT_EQ(error.rfind("tech.tsv:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Neither the database nor its ".part" work file may be left after a refusal.
    EXPECT_FALSE(Exists(database));
    EXPECT_FALSE(Exists(database + ".part"));
}

// The columns are class, record name, attribute id, then one value per field of the attribute's
// layout; 1604 takes three, the last a text of width 32. The number cases are refused for trailing
// text, a leading blank, an empty cell, a fraction in a whole-number field, 2147483648 (one above
// the largest 32-bit int), 1e39 (above the largest float) and inf. The text case is 33 characters
// long.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTechLineTest,
    ::testing::Values(
        RefusedCase{"UnknownAttribute", "clC\tKEY\t9999\t1", "unknown attribute 9999"},
        RefusedCase{"AttributeNotANumber", "clC\tKEY\t16o4\t1\t0\tx", "attribute id '16o4' is not a number"},
        RefusedCase{"MissingColumns", "clC\tKEY", "expected class"},
        RefusedCase{"EmptyRecordName", "clC\t\t1604\t1\t0\tx", "expected class"},
        RefusedCase{"TooFewValues", "clC\tKEY\t1604\t1\t0", "takes 3 values, the line has 2"},
        RefusedCase{"TooManyValues", "clC\tKEY\t1604\t1\t0\tx\ty", "takes 3 values, the line has 4"},
        RefusedCase{"NumberWithTrailingText", "clC\tKEY\t1604\t1.5x\t0\tx", "'1.5x' is not a number"},
        RefusedCase{"NumberWithBlank", "clB\tKEY\t1603\t1\t 2\t3", "' 2' is not a number"},
        RefusedCase{"EmptyNumber", "clC\tKEY\t1604\t\t0\tx", "'' is not a number"},
        RefusedCase{"WholeNumberWithFraction", "clC\tKEY\t1604\t1\t2.5\tx", "'2.5' is not a number"},
        RefusedCase{"IntegerOutOfRange", "clC\tKEY\t1604\t1\t2147483648\tx", "'2147483648' is out of range"},
        RefusedCase{"FloatOutOfRange", "clC\tKEY\t1604\t1e39\t0\tx", "'1e39' is out of range"},
        RefusedCase{"NotFinite", "clB\tKEY\t1603\t0\tinf\t0", "'inf' is not a number"},
        RefusedCase{"TextLongerThanWidth", "clC\tKEY\t1604\t1\t0\t123456789012345678901234567890123",
                    "longer than its width 32"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DbBuilderTest, ItemsOfOneAttributeMustBeOnConsecutiveLines)
{
    TestEnvironment environment;
    const char* source = "clC\tKEY\t1604\t1\t0\ta\n"
                         "clC\tKEY\t1605\t1\t0\tb\n"
                         "clC\tKEY\t1604\t2\t0\tc\n";
    std::string error;
    EXPECT_FALSE(BuildTechDatabase(TestEnvironment::ProjectTechDefinition(), {SourceFile{"a.tsv", source}},
                                   environment.PathOf("x.db"), &error));
    EXPECT_EQ(error.rfind("a.tsv:3: ", 0), 0u) << error;
    EXPECT_NE(error.find("began at a.tsv:1"), std::string::npos) << error;
}

TEST(DbBuilderTest, LaterSourceFileIsNamedInItsError)
{
    TestEnvironment environment;
    std::string error;
    EXPECT_FALSE(BuildTechDatabase(TestEnvironment::ProjectTechDefinition(),
                                   {SourceFile{"a.tsv", "clC\tKEY\t1604\t1\t0\ta\n"},
                                    SourceFile{"b.tsv", "\n\r\n# note\nclC\tKEY\t1604\tx\t0\ta\r\n"}},
                                   environment.PathOf("x.db"), &error));
    EXPECT_EQ(error.rfind("b.tsv:4: ", 0), 0u) << error;
}

// A good build writes value 7 first. The refused build aims at the same path, and opening the
// database afterwards must still find the 7.
TEST(DbBuilderTest, FailedBuildLeavesThePreviousDatabase)
{
    TestEnvironment environment;
    ASSERT_TRUE(environment.BuildTechDatabase("clC\tKEY\t1604\t7\t0\tkept\n"));
    std::string error;
    EXPECT_FALSE(BuildTechDatabase(TestEnvironment::ProjectTechDefinition(),
                                   {SourceFile{"bad.tsv", "clC\tKEY\t1604\t7\n"}},
                                   environment.PathOf(TestEnvironment::TechDatabase), &error));
    int handle = 0;
    ASSERT_EQ(Tech_Open(&handle, environment.PathOf(TestEnvironment::TechDefinition).c_str(),
                        environment.PathOf(TestEnvironment::TechDatabase).c_str(), 0, 0, 0, 0),
              TechOpenOk);
    float value = 0;
    int count = 0;
    // Non-null means the record was found. The buffer holds one float, and reading 7 shows that
    // the first build's record survived.
    EXPECT_NE(Tech_GetAtt(handle, "clC", "KEY", 1604, &count, &value, sizeof(value)), nullptr);
    EXPECT_EQ(value, 7);
    Tech_Close(handle);
}

TEST(DbBuilderTest, DefinitionFaultsAreRefusedWithTheirLine)
{
    const struct {
        const char* definition;
        const char* expected;
    } cases[] = {
        {"# sizes\n1604 CLCOMBO 41 value:float textId:int32 text:char32\n", "line 2: fields of CLCOMBO add up to 40"},
        {"1604 CLCOMBO 36 value:float textId:int32 text:char32\n", "line 1: fields of CLCOMBO are longer"},
        {"1604 CLCOMBO 8 value:float textId:int64\n", "line 1: field 'textId:int64' is not name:type"},
        {"1604 CLCOMBO 4 text:char0 value:float\n", "line 1: field 'text:char0'"},
        {"1604 A 4 v:float\n\n1604 B 4 v:float\n", "line 3: attribute 1604 is defined twice"},
        {"1604 CLCOMBO\n", "line 1: expected: id layout-name size"},
    };
    for (const auto& c : cases) {
        TechDefinition definition;
        std::string error;
        EXPECT_FALSE(definition.Parse(c.definition, &error)) << c.definition;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A refused parse keeps no layout, not even one from lines read before the fault.
        EXPECT_EQ(definition.Find(1604), nullptr);
    }
}

// Checks the ids, names and sizes of the project's layouts. Every id listed from 1604 to 1615
// except 1610 uses CLCOMBO of 40 bytes.
TEST(DbBuilderTest, ProjectDefinitionGivesTheRecordLayouts)
{
    TechDefinition definition;
    std::string error;
    ASSERT_TRUE(definition.Parse(TestEnvironment::ProjectTechDefinition(), &error)) << error;
    const struct {
        int attributeId;
        const char* name;
        int size;
    } layouts[] = {{1603, "TEDITFIELD", 24}, {1604, "CLCOMBO", 40},      {1605, "CLCOMBO", 40},
                   {1606, "CLCOMBO", 40},    {1607, "CLCOMBO", 40},      {1609, "CLCOMBO", 40},
                   {1610, "TPIPEDIM", 20},   {1612, "CLCOMBO", 40},      {1613, "CLCOMBO", 40},
                   {1614, "CLCOMBO", 40},    {1615, "CLCOMBO", 40},      {1616, "TPIPESERIES", 103},
                   {1617, "GMANIFOLD", 24},  {1618, "GMAINVALVE", 725},  {1619, "GMINORVALVE", 412},
                   {1620, "GCABINET", 115},  {1621, "TBOM", 461}};
    for (const auto& expected : layouts) {
        const TechLayout* layout = definition.Find(expected.attributeId);
        ASSERT_NE(layout, nullptr) << expected.attributeId;
        EXPECT_EQ(layout->name, expected.name);
        EXPECT_EQ(layout->size, expected.size) << expected.attributeId;
    }
    // Fields at the offsets the records are read with.
    const struct {
        int attributeId;
        size_t field;
        int offset;
        TechField::Type type;
    } fields[] = {{1603, 2, 16, TechField::Double},  {1604, 2, 8, TechField::Text},
                  {1610, 2, 12, TechField::Double},  {1616, 1, 4, TechField::Text},
                  {1617, 5, 20, TechField::Float},   {1618, 6, 594, TechField::Text},
                  {1618, 7, 693, TechField::Float},  {1618, 14, 721, TechField::Float},
                  {1619, 5, 400, TechField::Float},  {1619, 7, 408, TechField::Float},
                  {1620, 1, 99, TechField::Float},   {1620, 4, 111, TechField::Float},
                  {1621, 8, 342, TechField::Float},  {1621, 10, 362, TechField::Text}};
    for (const auto& expected : fields) {
        const TechLayout* layout = definition.Find(expected.attributeId);
        ASSERT_NE(layout, nullptr);
        // Checks the index before fields[] is read, so a short layout fails here instead of
        // indexing past the vector.
        ASSERT_LT(expected.field, layout->fields.size()) << expected.attributeId;
        EXPECT_EQ(layout->fields[expected.field].offset, expected.offset) << expected.attributeId;
        EXPECT_EQ(layout->fields[expected.field].type, expected.type) << expected.attributeId;
    }
}

TEST(DbBuilderTest, TextSourceFaultsAreRefused)
{
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"1\tone\n\n1\tagain\n", "texts.tsv:3: id 1 is already given at texts.tsv:1"},
        {"x1\tone\n", "texts.tsv:1: id 'x1' is not a number"},
        {"1 one\n", "texts.tsv:1: expected id<TAB>text"},
        {"1\tone\ttwo\n", "texts.tsv:1: expected id<TAB>text"},
    };
    TestEnvironment environment;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BuildTextDatabase({SourceFile{"texts.tsv", c.source}}, environment.PathOf("t.db"), &error));
        EXPECT_EQ(error, c.expected);
    }
    // None of the four refused builds may leave t.db behind.
    EXPECT_FALSE(Exists(environment.PathOf("t.db")));
}

// The engine compiles the include as its built-in texts: each literal must
// hold the text's bytes, whatever the compiler reads the source as.
TEST(DbBuilderTest, TheIncludeOfTextsGivesEachTextAsALiteralOfItsBytesInIdOrder)
{
    TestEnvironment environment;
    const std::string include = environment.PathOf("texts.inc");
    std::string error;
    // The source lines are out of id order, one ends in CRLF and one is a comment. The expected
    // include lists ids 1, 2 and 3 in order, drops the CR, escapes quote and backslash, writes the
    // two bytes above 127 as octal escapes and gives id 2 an empty literal. The literal is split
    // after \xB0 because a hex escape would otherwise take the following C as a digit.
    ASSERT_TRUE(BuildTextInclude({SourceFile{"texts.tsv", "3\tsay \"hi\" \\ now\r\n# a note\n1\t\xC2\xB0" "C\n2\t\n"}},
                                 include, &error))
        << error;
    EXPECT_EQ(TestEnvironment::FileText(include),
              "{1, \"\\302\\260C\"},\n{2, \"\"},\n{3, \"say \\\"hi\\\" \\\\ now\"},\n");

    // A duplicate id fails. The include written by the first call must still begin with its id-1
    // entry, and no ".partial" work file may remain.
    EXPECT_FALSE(BuildTextInclude({SourceFile{"texts.tsv", "1\tone\n1\tagain\n"}}, include, &error));
    EXPECT_EQ(error, "texts.tsv:2: id 1 is already given at texts.tsv:1");
    EXPECT_EQ(TestEnvironment::FileText(include).substr(0, 4), "{1, ") << "a refused source leaves the include as it was";
    EXPECT_FALSE(Exists(include + ".partial"));
}

// Builds the text database from the project's own text source in the source tree and opens it; a
// handle of 1 or more means it opened. Ids 1 and 2 and every unit id from 8000 to 8034 inclusive
// must have text, and ids 3, 8017 and 8032 are checked exactly.
TEST(DbBuilderTest, ProjectTextsNameTheProgramAndEveryUnit)
{
    TestEnvironment environment;
    std::string source;
    ASSERT_TRUE(ReadTextFile(std::string(TARVEX_SOURCE_DIR) + "/data/Tarvex_Text.tsv", &source));
    ASSERT_TRUE(environment.BuildTextDatabase(source));
    const int handle = TextAPI_Open(environment.PathOf(TestEnvironment::TextDatabase).c_str(),
                                    environment.PathOf(TestEnvironment::TextDefinition).c_str());
    ASSERT_GE(handle, 1);
    EXPECT_STREQ(TextAPI_Str(handle, 3), "Tarvex.exe");
    for (int id : {1, 2})
        EXPECT_STRNE(TextAPI_Str(handle, id), "") << id;
    for (int unit = 8000; unit <= 8034; ++unit)
        EXPECT_STRNE(TextAPI_Str(handle, unit), "") << unit;
    EXPECT_STREQ(TextAPI_Str(handle, 8017), "mm");
    EXPECT_STREQ(TextAPI_Str(handle, 8032), "m2K/W");
    TextAPI_Close(handle);
}

} // namespace
