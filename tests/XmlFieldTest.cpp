// An attribute table reads and writes each entry as the entry says.
#include "ObjectModel/XmlFields.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "ticpp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Fields that hold values other than a fresh part's, so that a rule that
// leaves or clears them shows.
struct Record {
    int number = 7;
    int level = 7;
    double length = 1.5;
    bool flag = true;
    std::string room = "R1";
    // Eight chars hold at most seven characters and the terminator, so a longer attribute is cut:
    // "abcdefghij" reads as "abcdefg".
    char name[8] = "old";
    char note[8] = "old";

    // Each call builds a new table referring to this record's members. The first test shows that
    // an entry without a Missing rule keeps its value when its attribute is absent, as number,
    // length, flag and room do.
    std::vector<XmlField> Fields()
    {
        return {
            {"number", number},
            {"level", level, XmlField::Missing::Clear},
            {"length", length},
            {"flag", flag},
            {"room", room},
            {"name", name, XmlField::Missing::Keep},
            {"note", note, XmlField::Missing::Clear},
        };
    }
};

TEST(XmlFieldTest, MissingAttributesKeepOrClearTheirFieldsAsTheEntrySays)
{
    // An element with no attributes, so every entry falls back to its missing rule.
    ticpp::Element element("part");
    Record record;
    ReadXmlFields(&element, record.Fields());
    EXPECT_EQ(record.number, 7);
    // Clear sets an int to 0 and a char array to "".
    EXPECT_EQ(record.level, 0);
    EXPECT_EQ(record.length, 1.5);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(record.room, "R1");
    EXPECT_STREQ(record.name, "old");
    EXPECT_STREQ(record.note, "");
}

TEST(XmlFieldTest, ReadsWhatIsPresentCutToTheFieldAndWritesItBack)
{
    ticpp::Element element("part");
    // The room value has spaces at both ends, and they are expected back unchanged on read and
    // write.
    const std::vector<std::pair<const char*, const char*>> attributes = {
        {"number", "12"}, {"level", "-3"},        {"length", "2.25"},   {"flag", "0"},
        {"room", " a b "}, {"name", "abcdefghij"}, {"note", "n"},
    };
    for (const auto& attribute : attributes)
        element.SetAttribute(attribute.first, attribute.second);
    Record record;
    ReadXmlFields(&element, record.Fields());
    EXPECT_EQ(record.number, 12);
    EXPECT_EQ(record.level, -3);
    EXPECT_EQ(record.length, 2.25);
    EXPECT_FALSE(record.flag);
    EXPECT_EQ(record.room, " a b ");
    EXPECT_STREQ(record.name, "abcdefg");
    EXPECT_STREQ(record.note, "n");

    ticpp::Element written("part");
    WriteXmlFields(&written, record.Fields());
    for (const auto& attribute : attributes) {
        // name is the only entry whose written text differs from what was read, because the field
        // cut it to seven characters.
        const std::string expected = attribute.first == std::string("name") ? "abcdefg" : attribute.second;
        EXPECT_EQ(written.GetAttribute(attribute.first), expected) << attribute.first;
    }
}

TEST(XmlFieldTest, ReadOnlyWrittenOnlyAndComputedEntriesGoOneWay)
{
    int fromHost = 0;
    int toHost = 5;
    int computed = 0;
    // ReadOnly entries are read but not written, and WrittenOnly entries are written but not read.
    // The entry built from a function is only called on write, and each call increments computed.
    const std::vector<XmlField> fields = {
        XmlField("fromHost", fromHost).ReadOnly(),
        XmlField("toHost", toHost).WrittenOnly(),
        {"hostId", [&] { return std::to_string(++computed); }},
    };
    ticpp::Element element("part");
    element.SetAttribute("fromHost", "1");
    element.SetAttribute("toHost", "2");
    element.SetAttribute("hostId", "3");
    ReadXmlFields(&element, fields);
    EXPECT_EQ(fromHost, 1);
    EXPECT_EQ(toHost, 5);
    EXPECT_EQ(computed, 0);

    ticpp::Element written("part");
    WriteXmlFields(&written, fields);
    EXPECT_FALSE(written.HasAttribute("fromHost"));
    EXPECT_EQ(written.GetAttribute("toHost"), "5");
    // The read left computed at 0, so the single write produces "1".
    EXPECT_EQ(written.GetAttribute("hostId"), "1");
}

// Whole units, as a part keeps its lengths.
void ReadRounded(ticpp::Element* xmlel, const char* name, double* field)
{
    // With false, a missing attribute leaves the field as it was and throws nothing. Then 12.5 +
    // 0.5 = 13 is truncated to 13.
    xmlel->GetAttribute(name, field, false);
    *field = static_cast<double>(static_cast<long>(*field + 0.5));
}

TEST(XmlFieldTest, AReaderOfItsOwnReadsWhileTheWriteStaysPlain)
{
    double length = 0;
    // The reader replaces only the read, so 2.75 is written without rounding.
    const std::vector<XmlField> fields = {{"length", length, ReadRounded}};
    ticpp::Element element("part");
    element.SetAttribute("length", "12.5");
    ReadXmlFields(&element, fields);
    EXPECT_EQ(length, 13.0);
    length = 2.75;
    ticpp::Element written("part");
    WriteXmlFields(&written, fields);
    EXPECT_EQ(written.GetAttribute("length"), "2.75");
}

TEST(XmlFieldTest, AValueThatDoesNotConvertStopsTheReadWithTheEntriesBeforeItRead)
{
    Record record;
    ticpp::Element element("part");
    element.SetAttribute("number", "1");
    element.SetAttribute("level", "x");
    element.SetAttribute("length", "3");
    // Entries go in table order. number reads 1, level is cleared and then throws on "x", and
    // length after it keeps 1.5 although the element holds "3".
    EXPECT_THROW(ReadXmlFields(&element, record.Fields()), ticpp::Exception);
    EXPECT_EQ(record.number, 1);
    EXPECT_EQ(record.level, 0) << "cleared before the failed read";
    EXPECT_EQ(record.length, 1.5);
}

TEST(XmlFieldTest, ANumberThatIsNotFiniteIsWrittenAsNotSet)
{
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        ticpp::Element element("part");
        Record record;
        record.length = value;
        LogCapture log;
        WriteXmlFields(&element, record.Fields());
        // Each of the three values gives the same text, with an error logged.
        EXPECT_EQ(element.GetAttribute("length"), "-1e+09");
        EXPECT_EQ(element.GetAttribute("room"), "R1") << "the attributes after it are written";
        EXPECT_EQ(log.Find("Attribute 'length' is not a finite number: written as not set").kind, PDebug::KindError);
    }
}

// What the log says of an attribute of circuit "c1" left without its controls.
std::string LeftOut(const char* name, const char* done)
{
    return std::string("Attribute '") + name + "' of circuit 'c1' holds control characters a project file cannot "
                                               "carry: " + done + " without them";
}

TEST(XmlFieldTest, ControlCharactersAreLeftOutOfTextsEachWayWithAWarningNamingTheAttributeAndThePart)
{
    Record record;
    // The literal is split because a hex escape takes every hex digit after it: "\x011" would be
    // one character, and so would "\x14b" and "\x1F1".
    record.room = "R\x01" "1";
    std::strcpy(record.note, "a\x14" "b");
    ticpp::Element written("circuit");
    LogCapture log;
    // A single text written outside a table drops controls and logs the same warning.
    WriteTextAttribute(&written, "id", "c\x1F" "1");
    WriteXmlFields(&written, record.Fields());
    EXPECT_EQ(written.GetAttribute("id"), "c1");
    EXPECT_EQ(written.GetAttribute("room"), "R1");
    EXPECT_EQ(written.GetAttribute("note"), "ab");
    EXPECT_EQ(written.GetAttribute("name"), "old");
    for (const char* name : {"id", "room", "note"})
        EXPECT_EQ(log.Find(LeftOut(name, "written")).kind, PDebug::KindWarning) << name;
    // Exactly three warnings: id, room and note. name and the number fields log nothing.
    EXPECT_EQ(log.Entries().size(), 3u);

    // A file may hold them as bytes or as references.
    log.Clear();
    TestEnvironment environment;
    // room carries a raw control byte, while id, name and note carry numeric references.
    environment.WriteFile("part.xml", "<circuit id=\"c&#x1F;1\" room=\"R\x01" "2\" name=\"n&#x14;ew\" note=\"tab&#x09;\" />");
    ticpp::Document document(environment.PathOf("part.xml"));
    document.LoadFile();
    ticpp::Element* element = document.FirstChildElement();
    std::string id;
    ReadTextAttribute(element, "id", &id);
    ReadXmlFields(element, record.Fields());
    EXPECT_EQ(id, "c1");
    EXPECT_EQ(record.room, "R2");
    EXPECT_STREQ(record.name, "new");
    // The tab survives the read and is not counted as a control that is left out.
    EXPECT_STREQ(record.note, "tab\t");
    for (const char* name : {"id", "room", "name"})
        EXPECT_EQ(log.Find(LeftOut(name, "read")).kind, PDebug::KindWarning) << name;
    // id, room and name each warn once. The tab in note logs nothing.
    EXPECT_EQ(log.Entries().size(), 3u);
}

} // namespace
