// Host records at the edges of what a part uses of them: an ID at the limit
// of what a choice can hold, and a tap-water manifold of one side, which
// uses nothing of the side it lacks.
#include "HostRowsTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A choice is a float: 16777216 is the largest ID from 1 up that it holds,
// as every ID below it; 16777217 it reads as 16777216.
TEST_F(HostRowsTest, ASystemIdOf16777216IsKeptAndChosenAnd16777217IsLeftOut)
{
    const struct {
        const char* kind;
        const char* example;
        const char* manifold;
        const char* name;
        const char* element;
        std::string record; // its opening, up to the ID
    } kinds[] = {
        {"heating system", FLOOR_EXAMPLE, GF, "GF", "manifold_floor", "<HeatingSystem ID=\""},
        {"water system", TAP_EXAMPLE, TW1, "TW1", "manifold_tap", "<WaterSystem ID=\""},
    };
    // The manifold's choice of system 1, in either example.
    const std::string choice = R"( ISystem_ID="1" IHeighLevel_ID)";
    for (const auto& kind : kinds) {
        for (const int id : {16777216, 16777217}) {
            SCOPED_TRACE(std::string(kind.kind) + " " + std::to_string(id));
            const std::string text = std::to_string(id);
            LoadEdited(kind.example, {{kind.record + "1\"", kind.record + text + "\""},
                                      {choice, " ISystem_ID=\"" + text + "\" IHeighLevel_ID"}});
            const bool kept = id == 16777216;
            EXPECT_EQ(engine->GetOpenProject()->GetErrorList().empty(), kept) << "a note on the record";
            const Texts rows = HostRows(AllManifoldRows());
            EXPECT_EQ(FindManifold(kind.manifold)->GetSystemID() == id, kept) << "the manifold's choice";
            if (kept) {
                EXPECT_EQ(rows, Texts{});
                EXPECT_NE(Tag(SavedText(), kind.element, kind.manifold).find(" ISystem_ID=\"16777216\""),
                          std::string::npos);
            } else {
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_EQ(rows[0].rfind(std::string("3:") + kind.name + ": " + kind.kind + " 16777217 ", 0), 0u)
                    << rows[0];
            }
        }
    }
}

// Either side of TW1 on the multilayer series, whose 16 mm size has an
// attribute that cannot be read: the note is named where TW1 has that side,
// by every type that has it, and by no type that lacks it.
TEST_F(HostRowsTest, ATapWaterManifoldOfOneSideNamesNoRecordOfTheSideItLacks)
{
    const char* const size16 = R"(Name="16x2.0" Bend_R_D="5" Din="12" Dout="16" DNvalve="15" FitOnLength="20")";
    const char* const unreadable = R"(Name="16x2.0" Bend_R_D="5" Din="12" Dout="16" DNvalve="15" FitOnLength="abc")";
    const Texts note = {Warning("TW1", R"(size '16x2.0' of pipe series 'Multilayer PE-RT/Al': attribute 'FitOnLength' )"
                                       R"(cannot be read from "abc", so it is taken as 0)")};
    const struct {
        const char* side;
        const char* serie; // the side's choice of series 3, PE-X Tap water
        int type;          // the type that has this side alone
    } sides[] = {{"cold", R"(IPipeSeries_Cold_ID="3")", 1}, {"hot", R"(IPipeSeries_Hot_ID="3")", 2}};
    for (const auto& side : sides) {
        for (int type : {1, 2, 3}) {
            SCOPED_TRACE(std::string("the ") + side.side + " side on the series, type " + std::to_string(type));
            std::string example = TestEnvironment::FileText(ExamplePath(TAP_EXAMPLE));
            const size_t serie = example.find("Multilayer PE-RT/Al");
            ASSERT_NE(serie, std::string::npos);
            example.replace(example.find(size16, serie), std::string(size16).size(), unreadable);
            example = Replaced(example, side.serie, std::string(side.serie).replace(std::strlen(side.serie) - 2, 1, "4"));
            example = Replaced(example, R"(IManifoldType_ID="3")", "IManifoldType_ID=\"" + std::to_string(type) + "\"");
            ASSERT_EQ(LoadProjectText(example, "host.xml"), 0);
            const bool hasSide = type == 3 || type == side.type;
            EXPECT_EQ(HostRows(AllManifoldRows()), hasSide ? note : Texts{});
            EXPECT_EQ(HostRows(DialogRows<ManifoldTapDialogVars>(TW1)), hasSide ? note : Texts{});
        }
    }
}

} // namespace
