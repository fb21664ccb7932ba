/*
 * Exercises the ticpp layer over TinyXML through gtest: typed attribute reads and writes, file
 * loading and saving, tree iteration, linking and the streamed document. The TicppFiles fixture
 * gives each test its own TestEnvironment, through which files are written, named and listed.
 * ThrownText turns a thrown ticpp::Exception into its message, so a test can check both that
 * something threw and what the message names. ExpectRead and ExpectRejected push one text through
 * a single attribute to pin the number format, which follows classic-locale stream extraction and
 * refuses text with no value. The file tests build trees, save them and read them back, or compare
 * the bytes on disk with what the whole-tree and streamed writers produce, and check that failed
 * loads and saves keep the previous tree or file.
 */
#include "ParserText.h"
#include "TestEnvironment.h"
#include "XmlLint.h"
#include "ticpp.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <locale>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ticpp::Document;
using ticpp::Element;
using ticpp::Exception;

// gtest builds a new fixture object for each test, so each test works through its own
// TestEnvironment object and the paths it hands out.
class TicppFiles : public ::testing::Test {
protected:
    // Only names a file inside the environment's directory and creates nothing, so it also serves
    // for paths that must not exist yet, such as a missing file or folder.
    std::string Path(const std::string& name) const { return environment.PathOf(name); }
    // Creates the file with the given content through the environment, then returns the same path
    // Path would give, so the result can go straight into a Document.
    std::string Write(const std::string& name, const std::string& content) const
    {
        environment.WriteFile(name, content);
        return Path(name);
    }
    static std::string Read(const std::string& path) { return TestEnvironment::FileText(path); }
    // Lists bare file names at the top level of the directory only, in directory_iterator order,
    // which is unspecified; callers compare against a single name or sort first, so the order
    // never matters.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(environment.Directory()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TestEnvironment environment;
};

// The exception's text, or "" when none was thrown.
template <class Action>
std::string ThrownText(Action action)
{
    // Only ticpp::Exception is caught; any other exception leaves this helper and fails the test.
    // An empty result stands for "nothing thrown", so callers that expect a throw test for a
    // non-empty message.
    try {
        action();
    } catch (const Exception& e) {
        // The public m_details field and what() must carry the same text, so either one can be
        // shown to a user.
        EXPECT_EQ(e.m_details, e.what());
        return e.what();
    }
    return "";
}

template <class T>
void ExpectRead(const std::string& text, T expected)
{
    // A fresh element per call, so no earlier attribute can leak into the read.
    Element element("e");
    element.SetAttribute("a", text);
    // Value-initialised, so the check below compares only what the read stored; the text is
    // streamed in quotes so whitespace-only cases stay visible in a failure.
    T value{};
    EXPECT_NO_THROW(element.GetAttribute("a", &value)) << '"' << text << '"';
    EXPECT_EQ(value, expected) << '"' << text << '"';
}

// The failure names the attribute and its text and leaves the value alone.
template <class T>
void ExpectRejected(const std::string& text, T untouched)
{
    // The attribute is named "attr" so the check below can find it quoted as 'attr' in the
    // message, apart from the text, which must appear in double quotes.
    Element element("e");
    element.SetAttribute("attr", text);
    // Preset to a known value so that a read that stored part of a result before failing would
    // show up in the last check.
    T value = untouched;
    const std::string message = ThrownText([&] { element.GetAttribute("attr", &value); });
    EXPECT_NE(message.find("'attr'"), std::string::npos) << '"' << text << "\": " << message;
    EXPECT_NE(message.find('"' + text + '"'), std::string::npos) << message;
    EXPECT_EQ(value, untouched) << '"' << text << '"';
}

TEST(TicppElement, ReadsWholeValuesOfEachType)
{
    // Whole texts of each supported type: int, unsigned, double, float, bool and string.
    ExpectRead<int>("42", 42);
    // Leading and trailing white space, a newline included, is skipped around the number.
    ExpectRead<int>("  -7 \n", -7);
    // Written as -2147483647 - 1 because 2147483648 does not fit in a 32-bit int, so the literal
    // -2147483648 would not have type int.
    ExpectRead<int>("-2147483648", -2147483647 - 1);
    ExpectRead<unsigned>("4294967295", 4294967295u);
    ExpectRead<double>("1.5", 1.5);
    ExpectRead<double>("-2.5e3", -2500.0);
    ExpectRead<double>("-1e+09", -1e9);
    // The float overload parses to the nearest float, so it compares equal to the literal 0.1f
    // though not to the double 0.1.
    ExpectRead<float>("0.1", 0.1f);
    // A bool is read as a number: only texts that start with 0 or 1 are accepted, as the rejection
    // test shows.
    ExpectRead<bool>("1", true);
    ExpectRead<bool>("0", false);
    // A string read returns the attribute text unchanged, spaces, ampersand and quotes included.
    ExpectRead<std::string>("  a & \"b\" ", "  a & \"b\" ");
}

TEST(TicppElement, ReadsTheValueAtTheStartOfTheText)
{
    // As a classic-locale stream extracts: the rest of the text is left.
    ExpectRead<int>("1.5", 1);
    ExpectRead<int>("3abc", 3);
    ExpectRead<int>("12 13", 12);
    ExpectRead<int>("+4", 4);
    ExpectRead<unsigned>("7-", 7u);
    ExpectRead<double>("1.5x", 1.5);
    // In the classic locale the comma is no decimal point, so extraction stops after the 1.
    ExpectRead<double>("1,5", 1.0);
    ExpectRead<double>(".5", 0.5);
    ExpectRead<double>("-.5e1", -5.0);
    // The first exponent is complete, so the trailing 'e' is just left over; compare "2e" below,
    // which has no exponent digits and is refused.
    ExpectRead<double>("2e5e", 2e5);
    // Underflow is accepted and reads as zero, while overflow such as "1e999" is refused in the
    // next test.
    ExpectRead<double>("-1e-400", 0.0);
    // Four hundred zeros after the point put the 1 far below the smallest double, so the value
    // underflows to 0.
    ExpectRead<double>("0." + std::string(400, '0') + "1", 0.0);
    ExpectRead<float>("1e-50", 0.0f);
    // No hexadecimal form: the leading 0 is read and the 'x' stops extraction.
    ExpectRead<double>("0x10", 0.0);
    // The bool read takes the leading 1 and leaves ".5", so the result is true.
    ExpectRead<bool>("1.5", true);
}

TEST(TicppElement, RejectsTextsWithoutAValue)
{
    // Covers empty and blank text, letters, a sign alone, two signs, and values on either side of
    // the int range, since 3000000000 exceeds 2147483647.
    for (const char* text : {"", " ", "abc", "-", "+-1", "3000000000", "-3000000000"})
        ExpectRejected<int>(text, 99);
    // A stream would wrap a negative number around.
    ExpectRejected<unsigned>("-1", 5u);
    // Even a negative zero behind white space is refused for unsigned, so a minus sign anywhere
    // before the digits is enough.
    ExpectRejected<unsigned>(" -0", 5u);
    // Includes infinity and NaN spelled out, and exponents cut off after 'e' or its sign, which
    // fail where "1.5x" above passes.
    for (const char* text : {"x1", "1e999", "0.5e400", ".", "inf", "nan", "+", "2e", "1.5e+", "3E-x"})
        ExpectRejected<double>(text, 2.25);
    // One followed by four hundred zeros is 10^400, above the largest double, so it counts as
    // overflow.
    ExpectRejected<double>("1" + std::string(400, '0'), 2.25);
    // 1e39 lies beyond the largest float, near 3.4e38, though a double would hold it.
    ExpectRejected<float>("1e39", 0.5f);
    // Only numbers are read, so the word "true" fails, and 2 and -1 are not 0 or 1.
    for (const char* text : {"true", "2", "-1"})
        ExpectRejected<bool>(text, true);
}

TEST(TicppElement, MissingAttributeThrowsOrLeavesTheValue)
{
    Element element("circuit");
    double value = 3.5;
    // With false as the third argument a missing attribute is no error, and the value keeps its
    // 3.5.
    EXPECT_NO_THROW(element.GetAttribute("RLength", &value, false));
    EXPECT_EQ(value, 3.5);
    // Without that argument the same read throws, names the attribute and still leaves the value
    // alone.
    const std::string message = ThrownText([&] { element.GetAttribute("RLength", &value); });
    EXPECT_NE(message.find("'RLength'"), std::string::npos) << message;
    EXPECT_EQ(value, 3.5);
    EXPECT_FALSE(element.HasAttribute("RLength"));
    // The string-returning form gives empty text for a missing attribute, so only HasAttribute
    // tells missing apart from empty.
    EXPECT_EQ(element.GetAttribute("RLength"), "");

    // An attribute set to empty text still counts as present.
    element.SetAttribute("RLength", "");
    EXPECT_TRUE(element.HasAttribute("RLength"));
}

// A numeric facet that would write 3,14159 if the layer used the global locale.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(TicppElement, WritesSixSignificantDigitsInTheCLocale)
{
    // std::locale::global returns the locale it replaces, which is put back at the end so later
    // tests run as before.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Element element("e");
    const auto written = [&](auto value) {
        element.SetAttribute("a", value);
        return element.GetAttribute("a");
    };
    EXPECT_EQ(written(3.14159265), "3.14159");
    // Six significant digits of 1234567 round to 1.23457, and the exponent form is chosen, giving
    // 1.23457e+06.
    EXPECT_EQ(written(1234567.0), "1.23457e+06");
    EXPECT_EQ(written(0.0001), "0.0001");
    EXPECT_EQ(written(-1e9), "-1e+09");
    EXPECT_EQ(written(0.1f), "0.1");
    // Integers are written whole, not cut to six digits, and without the facet's group separator.
    EXPECT_EQ(written(2147483647), "2147483647");
    EXPECT_EQ(written(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(written(4294967295u), "4294967295");
    EXPECT_EQ(written(true), "1");
    EXPECT_EQ(written(false), "0");
    // Both a C string and a std::string are written as they are.
    EXPECT_EQ(written("text"), "text");
    EXPECT_EQ(written(std::string("more")), "more");
    double back = 0;
    // 1234.5 needs only five significant digits, so it survives the six-digit write and reads back
    // exactly despite the global facet.
    element.SetAttribute("a", 1234.5);
    element.GetAttribute("a", &back);
    EXPECT_EQ(back, 1234.5);
    std::locale::global(previous);
}

TEST(TicppElement, WritesNoNumberThatCannotBeReadBack)
{
    Element element("e");
    // Both signs of the largest finite double must be written in a form the reader accepts.
    for (double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        element.SetAttribute("a", value);
        double back = 0;
        EXPECT_NO_THROW(element.GetAttribute("a", &back)) << "six digits of the largest round down";
    }
    // Infinities and NaN have no readable form, so the write throws, naming the attribute, before
    // anything is stored.
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        const std::string message = ThrownText([&] { element.SetAttribute("RLength", value); });
        EXPECT_NE(message.find("'RLength'"), std::string::npos) << message;
        EXPECT_FALSE(element.HasAttribute("RLength")) << "nothing written";
    }
    // The float overload refuses infinity as well.
    EXPECT_THROW(element.SetAttribute("a", std::numeric_limits<float>::infinity()), Exception);
}

TEST_F(TicppFiles, MalformedFileThrowsWithItsNameAndPosition)
{
    // The circuit element is never closed, so the parser fails at </Project> on the third line.
    const std::string path = Write("broken.xml", "<Project id=\"0\">\n  <circuit id=\"1\">\n</Project>\n");
    Document document(path);
    const std::string message = ThrownText([&] { document.LoadFile(); });
    // The message names the file, the row and column, and the parser's own description of the
    // error.
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("row 3"), std::string::npos) << message;
    EXPECT_NE(message.find("column "), std::string::npos) << message;
    EXPECT_NE(message.find("Error reading end tag"), std::string::npos) << message;
}

TEST_F(TicppFiles, MissingOrEmptyFileThrows)
{
    // A Document with no file name can still load an explicit path.
    Document document;
    const std::string missing = Path("missing.xml");
    EXPECT_NE(ThrownText([&] { document.LoadFile(missing); }).find(missing), std::string::npos);
    // An empty file is refused as well, with its path in the message.
    const std::string empty = Write("empty.xml", "");
    EXPECT_NE(ThrownText([&] { document.LoadFile(empty); }).find(empty), std::string::npos);
}

TEST_F(TicppFiles, FirstElementIsTakenWhateverItsName)
{
    // The declaration and comment come before the element, and FirstChildElement skips them.
    Document document(Write("other.xml", "<?xml version=\"1.0\"?>\n<!-- note -->\n<Anything a=\"1\"/>\n"));
    document.LoadFile();
    Element* first = document.FirstChildElement();
    EXPECT_EQ(first->Value(), "Anything");
    // A second call returns the same pointer, so pointers taken from the tree stay comparable.
    EXPECT_EQ(document.FirstChildElement(), first);

    Document bare(Write("bare.xml", "<?xml version=\"1.0\"?>\n<!-- no element -->\n"));
    bare.LoadFile();
    // With false, a document with no element gives null; without it, the same call throws.
    EXPECT_EQ(bare.FirstChildElement(false), nullptr);
    EXPECT_NE(ThrownText([&] { bare.FirstChildElement(); }), "");
}

TEST_F(TicppFiles, SaveToAnUnwritablePathThrowsAndLeavesNothingBehind)
{
    Document document;
    Element root("Project");
    document.LinkEndChild(&root);
    // The parent folder does not exist, so the save must fail and name the path it was given.
    const std::string inMissingFolder = Path("no-such-folder/out.xml");
    EXPECT_NE(ThrownText([&] { document.SaveFile(inMissingFolder); }).find(inMissingFolder), std::string::npos);

    // The rename over a folder fails after the whole text was written.
    fs::create_directories(Path("taken.xml/inside"));
    // The save throws even though writing the text succeeded.
    EXPECT_NE(ThrownText([&] { document.SaveFile(Path("taken.xml")); }), "");
    // Only the folder remains: no temporary file is left beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken.xml"});
    // A default Document has no file name, so SaveFile without a path throws.
    EXPECT_NE(ThrownText([] { Document().SaveFile(); }), "");
}

TEST_F(TicppFiles, LineEndsOfAFileReadAsLf)
{
    // Holds CR LF, a lone CR, and CR CR LF; each CR LF pair and each lone CR becomes one LF, so
    // "z\r\r\nw" reads as "z\n\nw".
    Document document(Write("ends.xml", "<a v=\"x\r\ny\rz\r\r\nw\"/>\r\n"));
    document.LoadFile();
    EXPECT_EQ(document.FirstChildElement()->GetAttribute("v"), "x\ny\nz\n\nw");
}

TEST_F(TicppFiles, SaveReplacesTheOldFile)
{
    const std::string path = Write("project.xml", "<Old/>\n");
    Document document;
    Element root("Project");
    document.LinkEndChild(&root);
    // Saving over an existing file replaces its content.
    document.SaveFile(path);
    // An empty element is written as "<Project />" followed by one newline, with no declaration
    // before it.
    EXPECT_EQ(Read(path), "<Project />\n");
    // Exactly one entry remains, so no temporary file outlives the save.
    EXPECT_EQ(Entries(), std::vector<std::string>{"project.xml"});
}

TEST_F(TicppFiles, OnlyARegularFileIsParsedAndAFailedLoadKeepsTheContent)
{
    Document document(Write("kept.xml", "<Kept/>"));
    // This load succeeds and gives the tree that every failed load below must keep.
    document.LoadFile();
    fs::create_directory(Path("folder.xml"));
    // mkfifo makes a named pipe, readable and writable by the owner only; opening it for reading
    // would wait for a writer.
    ASSERT_EQ(mkfifo(Path("pipe.xml").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    } cases[] = {
        {Path("folder.xml"), "it is a directory"},
        {Path("pipe.xml"), "it is not a regular file"}, // would block a plain open
        {"/dev/zero", "it is not a regular file"},      // would never end
        {Path("missing.xml"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        const std::string message = ThrownText([&] { document.LoadFile(c.path); });
        // The whole message must be exactly "Can't load '<path>': <reason>", with the reason taken
        // from the case.
        EXPECT_EQ(message, "Can't load '" + c.path + "': " + c.why);
        // After each failure the tree from the last good load is still in place.
        EXPECT_EQ(document.FirstChildElement()->Value(), "Kept");
    }
}

// Writes levels copies of open, then levels copies of close; Nested("<a>", "</a>", 2) gives
// "<a><a></a></a>".
std::string Nested(const std::string& open, const std::string& close, int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

TEST_F(TicppFiles, DeepDocumentsAreRefusedBeforeParsing)
{
    Document document(Write("kept.xml", "<Kept/>"));
    document.LoadFile();
    // Exactly 256 levels are accepted, which sets the limit.
    EXPECT_NO_THROW(document.LoadFile(Write("deepest.xml", Nested("<a>", "</a>", 256))));
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"one too deep", Nested("<a>", "</a>", 257)},
        {"plain", Nested("<e>", "</e>", 50000)},
        {"parts", "<Project>" + Nested("<accessory id=\"x\">", "</accessory>", 30000) + "</Project>"},
        // An end tag the parser never sees does not end an element.
        {"hidden end tags", Nested("<a x=\"</a>\">", "</a>", 300)},
        {"unclosed", Nested("<a>", "", 300)},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file before it is loaded.
        const std::string path = Write("deep.xml", c.text);
        // Every case must fail with the same message, whether the text is one level too deep, far
        // too deep, hides end tags or never closes.
        EXPECT_EQ(ThrownText([&] { document.LoadFile(path); }),
                  "Can't load '" + path + "': elements nested deeper than 256 levels")
            << c.name;
    }
    // The tree kept is the one from deepest.xml, whose root is an 'a' element.
    EXPECT_EQ(document.FirstChildElement()->Value(), "a") << "the last good load stays";
}

// The depth of the tree the parser builds from the text.
int ParsedDepth(const TiXmlNode* node)
{
    // Counts only element levels: text, comments and declarations add nothing, so
    // "<a><b/><c><d/></c></a>" gives 3, through a, c and d.
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToElement())
            deepest = std::max(deepest, 1 + ParsedDepth(child));
    }
    return deepest;
}

TEST(TicppParserText, CountsTheLevelsTheParserBuilds)
{
    // Each text hides or shows markup in a way only the parser's own rules
    // tell apart; the count must agree with the tree the parser builds from
    // the text it is given.
    const char* const texts[] = {
        "<a><b/><c><d/></c></a>",
        "<a x=\"/>\"><b/></a>",                    // a '/>' inside a value
        "<a x='>'><b></b></a>",                    // a '>' inside a value
        "<a><!-- <b><c> --><d/></a>",              // markup inside a comment
        "<a><![CDATA[<b><c>]]></a>",               // and inside CDATA
        "<a>&#<b>#1;</a>",                         // a character reference runs to ';'
        "<a>&#x<b>x1;</a>",
        "<a><?xml version=\"</a>\"?><b/></a>",     // a quoted declaration value
        "<?xml foo=\"> <a> <b/> </a>\" ?>",        // an unquoted one is not skipped
        "<!DOCTYPE x \"a>b\"><a/>",                // text outside the root ends the document
        "\xEF\xBB\xBF<a x=\"\xC3\"></a>\"><b/></a>",  // a UTF-8 lead byte takes no quote with it
        "<?xml version=\"1.0\"?><a x=\"\xC3\"></a>\"><b/></a>",
        "<a x=\"\xC3\"></a>\"><b/></a>",
        "<?xml version=\"1.0\"?>\xEF\xBB\xBF<a><b/></a>", // a byte order mark is white space in UTF-8
        "<?xml version=\"1.0\"?><a \xEF\xBF\xBEx=\"1\"\xEF\xBF\xBF><b/></a>",
        "<a>&#x1F600;<b x=\"&#128512;\"/></a>",     // references past U+00FF
        "<a>&#0;<b x=\"&#x;\"/></a>",               // and to no character
        "<a/><b><c/></b>",
    };
    for (const char* text : texts) {
        std::string given = text;
        // The text is passed by pointer and may be changed; the parse below uses it as it stands
        // afterwards, so the depth returned is checked against what the parser is actually given.
        const int depth = ticpp::PrepareParserText(&given, 256);
        TiXmlDocument parsed;
        // The legacy encoding makes TinyXML read the text byte by byte, and every text must parse
        // without error before its depth is compared.
        parsed.Parse(given.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_FALSE(parsed.Error()) << text << ": " << parsed.ErrorDesc();
        EXPECT_EQ(depth, ParsedDepth(&parsed)) << text;
    }
}

TEST_F(TicppFiles, SaveThroughALinkReplacesTheLinkedFile)
{
    fs::create_directory(Path("real"));
    const std::string target = Write("real/project.xml", "<Old/>");
    // A relative link target is resolved from the link's own folder, here the test directory.
    fs::create_symlink("real/project.xml", Path("relative.xml"));
    // chained.xml points to a link, so the save has to follow two links to reach the file.
    fs::create_symlink(Path("relative.xml"), Path("chained.xml"));
    // The target of this link does not exist yet, so saving through it must create real/new.xml.
    fs::create_symlink(Path("real/new.xml"), Path("dangling.xml"));
    Document document;
    Element root("Project");
    document.LinkEndChild(&root);
    for (const char* link : {"relative.xml", "chained.xml"}) {
        document.SaveFile(Path(link));
        // The link itself stays a link after each save; only the file it points to changes.
        EXPECT_TRUE(fs::is_symlink(Path(link))) << link;
        EXPECT_EQ(Read(target), "<Project />\n") << link;
        // Emptied so the next pass proves its own save wrote the content, not the one before.
        fs::resize_file(target, 0);
    }
    document.SaveFile(Path("dangling.xml"));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.xml")));
    EXPECT_EQ(Read(Path("real/new.xml")), "<Project />\n");
    std::vector<std::string> inReal;
    for (const fs::directory_entry& entry : fs::directory_iterator(Path("real")))
        inReal.push_back(entry.path().filename().string());
    std::sort(inReal.begin(), inReal.end());
    // Sorted because directory order is unspecified; exactly the two real files remain.
    EXPECT_EQ(inReal, (std::vector<std::string>{"new.xml", "project.xml"})) << "no temporary file is left";
}

TEST_F(TicppFiles, ALinkedFileWhoseFolderTakesNoNewFileIsKept)
{
    // Nobody, not even root, makes a file in /proc.
    std::vector<std::string> targets = {"/proc/version"};
    // Root can create files in a folder without write permission, so the locked folder is tried
    // only by other users.
    if (geteuid() != 0) {
        fs::create_directory(Path("locked"));
        targets.push_back(Write("locked/project.xml", "<Old/>"));
        // Read and search permission only: the folder's file stays readable but no new file can be
        // created in it.
        fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    }
    for (const std::string& target : targets) {
        // Taken before the save so the check below can show the target was not touched.
        const std::string before = Read(target);
        // Removed before each pass so the link can be made again to the next target.
        fs::remove(Path("link.xml"));
        fs::create_symlink(target, Path("link.xml"));
        Document document;
        Element root("Project");
        document.LinkEndChild(&root);
        const std::string message = ThrownText([&] { document.SaveFile(Path("link.xml")); });
        // rfind at position 0 checks that the message starts with the resolved target path, not
        // the path of the link.
        EXPECT_EQ(message.rfind("Can't save '" + target + "': ", 0), 0u) << message;
        EXPECT_EQ(Read(target), before);
        EXPECT_TRUE(fs::is_symlink(Path("link.xml")));
    }
    // Write permission is given back so the environment can remove the folder afterwards.
    if (fs::exists(Path("locked")))
        fs::permissions(Path("locked"), fs::perms::owner_all);
}

std::vector<std::string> Walk(ticpp::Iterator<Element> it, const ticpp::Node* parent)
{
    std::vector<std::string> seen;
    // begin(parent) places the iterator at parent's first matching child element; each entry is
    // the element name followed by its id, or by nothing when there is no id.
    for (it = it.begin(parent); it != it.end(); ++it)
        seen.push_back(it->Value() + it->GetAttribute("id"));
    return seen;
}

TEST_F(TicppFiles, IteratesChildElementsInDocumentOrder)
{
    Document document(Write("tree.xml", "<Project>\n"
                                        "  <circuit id=\"1\"/>\n"
                                        "  <!-- between -->\n"
                                        "  <thermostat id=\"2\"><circuit id=\"9\"/></thermostat>\n"
                                        "  <circuit id=\"3\"/>\n"
                                        "  <accessory id=\"4\"/>\n"
                                        "</Project>\n"));
    document.LoadFile();
    Element* project = document.FirstChildElement();
    using Seen = std::vector<std::string>;
    // A named iterator visits only direct children with that name, so circuit 9 inside the
    // thermostat is not seen.
    EXPECT_EQ(Walk(ticpp::Iterator<Element>("circuit"), project), (Seen{"circuit1", "circuit3"}));
    EXPECT_EQ(Walk(ticpp::Iterator<Element>(), project),
              (Seen{"circuit1", "thermostat2", "circuit3", "accessory4"}));
    EXPECT_EQ(Walk(ticpp::Iterator<Element>("none"), project), Seen{});
    // Under the document the single element is Project, which has no id, so only its name is
    // recorded.
    EXPECT_EQ(Walk(ticpp::Iterator<Element>(), &document), Seen{"Project"});

    ticpp::Iterator<Element> it;
    it = it.end();
    // Incrementing an iterator that is already at the end throws.
    EXPECT_NE(ThrownText([&] { ++it; }), "");

    Element* thermostat = project->FirstChildElement("thermostat");
    EXPECT_EQ(thermostat->NextSiblingElement("accessory")->GetAttribute("id"), "4");
    // With false, a missing sibling gives null instead of an exception.
    EXPECT_EQ(thermostat->NextSiblingElement("thermostat", false), nullptr);
    // A missing named child throws with the name quoted in the message.
    const std::string message = ThrownText([&] { project->FirstChildElement("manifold_floor"); });
    EXPECT_NE(message.find("'manifold_floor'"), std::string::npos) << message;
}

TEST_F(TicppFiles, ClearingBelowAnElementKeepsItAndItsSiblings)
{
    // The manifold holds an element with its own child and a piece of text, so clearing has to
    // remove nested elements and text alike.
    Document document(Write("clear.xml", "<Project><manifold_floor id=\"1\"><circuit id=\"2\"><accessory/></circuit>"
                                         "text</manifold_floor><thermostat id=\"3\"/></Project>"));
    document.LoadFile();
    Element* project = document.FirstChildElement();
    Element* manifold = project->FirstChildElement();
    ASSERT_NE(manifold->FirstChildElement("circuit", false), nullptr);
    // Everything beneath the manifold goes, while its attributes and the sibling after it stay.
    manifold->ClearChildren();
    EXPECT_EQ(manifold->FirstChildElement(false), nullptr);
    EXPECT_EQ(manifold->GetAttribute("id"), "1");
    EXPECT_EQ(manifold->NextSiblingElement()->GetAttribute("id"), "3");
    // The tree as left behind still saves whole.
    const std::string path = Path("cleared.xml");
    // Saving and reloading shows that the tree left after clearing still writes and reads back
    // whole.
    document.SaveFile(path);
    Document reread(path);
    reread.LoadFile();
    Element* again = reread.FirstChildElement()->FirstChildElement();
    EXPECT_EQ(again->FirstChildElement(false), nullptr);
    EXPECT_EQ(again->NextSiblingElement()->Value(), "thermostat");
}

TEST_F(TicppFiles, TreeRoundTripsThroughSaveAndLoad)
{
    // Holds quotes of both kinds, an ampersand, angle brackets, a newline, a tab and edge spaces,
    // all of which must come back byte for byte after the save and load.
    const std::string awkward = " \"quoted\" & 'single' <tag>\nsecond line\ttab ";
    const std::string path = Path("round.xml");
    {
        Document document;
        Element root("Project");
        root.SetAttribute("id", "0");
        // The int overload; it is read back as an int below.
        root.SetAttribute("IDrawingConfiguration_ID", 3);
        for (const char* id : {"1", "2"}) {
            Element circuit("circuit");
            // Linked before its attributes are set; the existing note says those later writes
            // still reach the tree.
            root.LinkEndChild(&circuit);
            // Still a view of the linked element: this lands in the tree.
            circuit.SetAttribute("id", id);
            circuit.SetAttribute("RName", awkward);
            Element accessory("accessory");
            accessory.SetAttribute("RQuantity_ID", 2.5);
            circuit.LinkEndChild(&accessory);
        }
        // The root is linked into the document only after all its children are in place.
        document.LinkEndChild(&root);
        document.SaveFile(path);
    }
    // rfind at 0 checks that the file starts with the root's start tag with id first, so no
    // declaration is written before it.
    EXPECT_EQ(Read(path).rfind("<Project id=\"0\"", 0), 0u) << Read(path);

    Document document(path);
    document.LoadFile();
    Element* project = document.FirstChildElement();
    int configuration = 0;
    // Read back through the int overload, giving the 3 written above.
    project->GetAttribute("IDrawingConfiguration_ID", &configuration);
    EXPECT_EQ(configuration, 3);
    std::vector<std::string> ids;
    ticpp::Iterator<Element> it("circuit");
    // The named iterator walks only the two circuits, in the order they were linked.
    for (it = it.begin(project); it != it.end(); ++it) {
        ids.push_back(it->GetAttribute("id"));
        EXPECT_EQ(it->GetAttribute("RName"), awkward);
        double quantity = 0;
        it->FirstChildElement("accessory")->GetAttribute("RQuantity_ID", &quantity);
        EXPECT_EQ(quantity, 2.5);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));

    // Loading again replaces the tree and its elements.
    document.LoadFile(Write("small.xml", "<Small/>"));
    EXPECT_EQ(document.FirstChildElement()->Value(), "Small");
    EXPECT_EQ(document.Value(), Path("small.xml"));
}

// The same tree saved whole and as it is built: children of two levels and
// a text that needs escapes.
TEST_F(TicppFiles, StreamedDocumentWritesTheTextOfTheWholeTree)
{
    // The same builder feeds both writers: for each circuit, two accessories with a number and an
    // empty thermostat are linked before the circuit joins the root.
    const auto build = [](Element& root, int children) {
        root.SetAttribute("id", "0");
        root.SetAttribute("RName", "'single' & \"double\"");
        for (int i = 0; i < children; ++i) {
            Element circuit("circuit");
            circuit.SetAttribute("id", i);
            circuit.SetAttribute("RName", " \"quoted\" & <tag>\nline ");
            for (const char* type : {"accessory", "accessory"}) {
                Element accessory(type);
                accessory.SetAttribute("RQuantity_ID", 2.5);
                circuit.LinkEndChild(&accessory);
            }
            Element empty("thermostat");
            circuit.LinkEndChild(&empty);
            root.LinkEndChild(&circuit);
        }
    };
    // Zero, one and three children cover an empty root, a single child and repeated children.
    for (int children : {0, 1, 3}) {
        Document whole;
        Element root("Project");
        build(root, children);
        whole.LinkEndChild(&root);
        whole.SaveFile(Path("whole.xml"));
        const std::string path = Path("streamed" + std::to_string(children) + ".xml");
        // Built from the root name and the target path; elements linked to Root() are written out
        // instead of kept.
        ticpp::StreamedDocument streamed("Project", path);
        build(streamed.Root(), children);
        // A linked child is emptied: the tree is never kept.
        EXPECT_EQ(streamed.Root().FirstChildElement(false), nullptr);
        // Nothing is written to the target path before Save.
        EXPECT_FALSE(fs::exists(path)) << "nothing in place before the save";
        streamed.Save();
        // Streamed output must match the whole-tree save byte for byte.
        EXPECT_EQ(Read(path), Read(Path("whole.xml"))) << children << " children";
        // A second Save on the same streamed document throws.
        EXPECT_NE(ThrownText([&] { streamed.Save(); }), "");
    }
}

// Equal texts, or where they part: a long text is not printed whole.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    // Equal texts pass without building any message.
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // std::mismatch with four iterators stops at the shorter end, so at is the first differing
    // byte or the shorter length; "abc" against "abd" gives 2, showing "c" against "d".
    const size_t at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
                      actual.begin();
    return ::testing::AssertionFailure() << "the " << actual.size() << " bytes differ from the " << expected.size()
                                         << " expected from byte " << at << " on: \"" << actual.substr(at, 16)
                                         << "\" against \"" << expected.substr(at, 16) << "\"";
}

// One text to store, with what the layer reads back from the saved file and what a strict parser
// reports for it.
struct ByteCase {
    const char* what;
    std::string text;
    std::string read;   // by this layer from the saved file
    std::string strict; // by a strict parser, in UTF-8
};

// Whatever bytes a text holds, the file is XML 1.0 that a strict parser
// reads: the controls XML has no character for are left out, a byte that is
// no UTF-8 is written as the character of its value, which this layer reads
// back as the byte.
TEST_F(TicppFiles, EveryTextIsSavedAsXmlAStrictParserReadsLessTheControlsXmlCannotCarry)
{
    // Ten thousand three-byte sequences, 30000 bytes in all, enough to cross the stream's buffer
    // several times.
    std::string euros;
    for (int i = 0; i < 10000; ++i)
        euros += "\xE2\x82\xAC";
    // The NUL is appended on its own, since inside a string literal it would end the text.
    const std::string controls = std::string("a\x01\x08\x0B\x0C\x0E\x1F\x14") + '\0' + "b";
    const ByteCase cases[] = {
        {"controls, NUL included", controls, "ab", "ab"},
        {"tab, line feed and carriage return", "a\tb\nc\rd", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"markup", "<&>\"'", "<&>\"'", "<&>\"'"},
        {"references typed as text", "&#x14;&#xFC;", "&#x14;&#xFC;", "&#x14;&#xFC;"},
        {"UTF-8 of one to four bytes, DEL and a C1 control", "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x80",
         "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x80", "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x80"},
        {"a code page's letters", "K\xFC" "che \xE9", "K\xFC" "che \xE9", "K\xC3\xBC" "che \xC3\xA9"},
        {"a stray byte before a sequence", "\xE9\xC3\xA9", "\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
        {"a sequence cut off at the end", "ab\xE2\x82", "ab\xE2\x82", "ab\xC3\xA2\xC2\x82"},
        {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "\xC0\xAF\xED\xA0\x80",
         "\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xC2\x80"},
        {"a code page's letters that look like a longer overlong form", "\xE0\x80\xAF\xF0\x8F\xBF\xBF",
         "\xE0\x80\xAF\xF0\x8F\xBF\xBF", "\xC3\xA0\xC2\x80\xC2\xAF\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBE\xEF\xBF\xBF",
         "\xC3\xAF\xC2\xBF\xC2\xBE\xC3\xAF\xC2\xBF\xC2\xBF"},
        // Longer than the buffer of the stream: sequences cross its writes.
        {"three-byte letters past the stream's buffer", euros, euros, euros},
    };
    // One circuit per case, in case order, so the i-th circuit in the file belongs to the i-th
    // case.
    const auto build = [&](Element& root) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            Element circuit("circuit");
            circuit.SetAttribute("INote", cases[i].text);
            root.LinkEndChild(&circuit);
        }
    };
    const std::string path = Path("bytes.xml");
    {
        Document whole;
        Element root("Project");
        build(root);
        whole.LinkEndChild(&root);
        whole.SaveFile(path);
    }
    ticpp::StreamedDocument streamed("Project", Path("streamed.xml"));
    build(streamed.Root());
    streamed.Save();
    // The streamed writer must produce the same bytes as the whole-tree save for every case.
    EXPECT_EQ(Read(Path("streamed.xml")), Read(path));
    // XmlLintStatus must return 0 for the saved file before its values are compared.
    ASSERT_EQ(XmlLintStatus(path), 0) << Read(path);

    Document document(path);
    document.LoadFile();
    Element* circuit = document.FirstChildElement()->FirstChildElement();
    // Circuits and cases are walked together; NextSiblingElement(false) gives null past the last
    // circuit, which the assertion catches before use.
    for (size_t i = 0; i < std::size(cases); ++i, circuit = circuit->NextSiblingElement(false)) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_NE(circuit, nullptr);
        EXPECT_TRUE(SameBytes(circuit->GetAttribute("INote"), cases[i].read));
        // XPath positions count from 1, hence i + 1 to pick the i-th circuit.
        EXPECT_TRUE(SameBytes(XmlLintString(path, "string(//circuit[" + std::to_string(i + 1) + "]/@INote)"),
                              cases[i].strict));
    }
}

// Whatever a file declares, the parser reads it byte by byte: a byte, and a
// reference up to U+00FF, is that byte, a reference past it the character
// in UTF-8, and one that names no character U+FFFD.
TEST_F(TicppFiles, AReferenceReadsAsItsByteOrItsCharacterWhateverTheFileDeclares)
{
    // No head, a byte order mark, a bare declaration, a mark with a UTF-8 declaration, and an
    // ISO-8859-1 declaration; each must read the same bytes.
    const char* const heads[] = {
        "",
        "\xEF\xBB\xBF",
        "<?xml version=\"1.0\"?>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
    };
    const struct {
        const char* written;
        const char* read;
    } values[] = {
        {"&#xFC;", "\xFC"},
        {"&#252;", "\xFC"},
        {"&#x0000000000FC;", "\xFC"},
        {"&#x80;", "\x80"},
        {"&#xFF;", "\xFF"},
        {"&#x141;", "\xC5\x81"},
        {"&#x800;", "\xE0\xA0\x80"},
        {"&#x20AC;", "\xE2\x82\xAC"},
        {"&#x10000;", "\xF0\x90\x80\x80"},
        {"before &#x1F600; after", "before \xF0\x9F\x98\x80 after"},
        {"&#128512;&#x10FFFF;", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        // Numbers that are no character of XML, each U+FFFD.
        {"&#xD800;&#xFFFE;&#x110000;&#x1000000FC;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&#xDFFF;&#xFFFF;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Too large for 64 bits: a number cut to them would be U+00FC.
        {"&#x100000000000000FC;", "\xEF\xBF\xBD"},
        {"&#18446744073709551868;", "\xEF\xBF\xBD"},
        // Zero, and no digits, which the parser would read as a NUL byte.
        {"a&#0;b", "a\xEF\xBF\xBD" "b"},
        {"&#x0000;&#x;&#;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"K\xC3\xBC" "che", "K\xC3\xBC" "che"},
        {"K\xFC" "che \xE4", "K\xFC" "che \xE4"}, // a code page's letter before the quote
    };
    // For each head, one file holds one circuit per value, in the order of the list.
    for (const char* head : heads) {
        std::string text = std::string(head) + "<Project>";
        for (const auto& value : values)
            text += std::string("<circuit INote=\"") + value.written + "\"/>";
        // The same file name is overwritten for each head.
        Document document(Write("references.xml", text + "</Project>"));
        document.LoadFile();
        Element* circuit = document.FirstChildElement()->FirstChildElement();
        for (const auto& value : values) {
            ASSERT_NE(circuit, nullptr) << head;
            EXPECT_TRUE(SameBytes(circuit->GetAttribute("INote"), value.read)) << head << " " << value.written;
            circuit = circuit->NextSiblingElement(false);
        }
    }
}

TEST_F(TicppFiles, StreamedDocumentThatCannotBeWrittenThrowsAtTheSaveAndLeavesNothingBehind)
{
    const std::string inMissingFolder = Path("no-such-folder/out.xml");
    // With no children and with two, the failure comes only at Save, never while linking.
    for (int children : {0, 2}) {
        ticpp::StreamedDocument document("Project", inMissingFolder);
        for (int i = 0; i < children; ++i) {
            Element child("circuit");
            EXPECT_NO_THROW(document.Root().LinkEndChild(&child));
        }
        EXPECT_NE(ThrownText([&] { document.Save(); }).find(inMissingFolder), std::string::npos);
    }
    // An empty path is refused at Save too.
    EXPECT_NE(ThrownText([] { ticpp::StreamedDocument("Project", "").Save(); }), "");

    // The start tag went out with the first child: a later attribute cannot follow it.
    const std::string path = Write("kept.xml", "<Old/>\n");
    {
        ticpp::StreamedDocument late("Project", path);
        Element child("circuit");
        late.Root().LinkEndChild(&child);
        // The start tag already went out with the first child, so this attribute can no longer be
        // written and Save throws.
        late.Root().SetAttribute("late", 1);
        EXPECT_NE(ThrownText([&] { late.Save(); }), "");
        // This second streamed document is never saved, and leaving the scope must not change the
        // file.
        ticpp::StreamedDocument unsaved("Project", path);
        unsaved.Root().LinkEndChild(&child);
    }
    // Neither document changed the file, and no stray entry is left.
    EXPECT_EQ(Read(path), "<Old/>\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.xml"});
}

TEST(TicppNode, RefusesLinksThatWouldBreakTheTree)
{
    Document document;
    Element root("Project");
    document.LinkEndChild(&root);
    Element circuit("circuit");
    root.LinkEndChild(&circuit);
    Element* inside = root.FirstChildElement();
    Element other("other");
    Document second;

    // circuit is already linked under root, so linking it again elsewhere is refused.
    EXPECT_NE(ThrownText([&] { other.LinkEndChild(&circuit); }), "");
    // The same holds for the pointer taken from the tree.
    EXPECT_NE(ThrownText([&] { other.LinkEndChild(inside); }), "");
    // An element cannot become its own child.
    EXPECT_NE(ThrownText([&] { other.LinkEndChild(&other); }), "");
    // A document cannot be linked as a child.
    EXPECT_NE(ThrownText([&] { other.LinkEndChild(&second); }), "");
    // A null child is refused as well.
    EXPECT_NE(ThrownText([&] { other.LinkEndChild(nullptr); }), "");

    Element child("child");
    other.LinkEndChild(&child);
    // other is already child's parent, so making it child's child would close a loop.
    EXPECT_NE(ThrownText([&] { child.LinkEndChild(&other); }), "");
    // The refused links left both trees as they were.
    EXPECT_EQ(root.FirstChildElement(false), inside);
    EXPECT_EQ(other.FirstChildElement()->Value(), "child");
}

} // namespace
