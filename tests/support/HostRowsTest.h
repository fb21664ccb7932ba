#pragma once
// A test of the result rows that name the host records of the example
// projects, through the interface, as the launcher and the dialogs see them.
#include "DialogBlocks.h"
#include "ExampleEngineTest.h"
#include "ObjectModel/CircuitDialogVars.h"
#include "ResultRows/ErrorListItem.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/ManifoldFloorDialogVars.h"
#include "ObjectModel/ManifoldTapDialogVars.h"
#include "ObjectModel/Project.h"
#include "Support/PackedPointer.h"
#include "TextAPI.h"
#include "Support/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class HostRowsTest : public ExampleEngineTest {
public:
    using Texts = std::vector<std::string>;
    using Edits = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* FLOOR_EXAMPLE = "tarvex_in.xml";
    static constexpr const char* TAP_EXAMPLE = "tarvex_in_tap.xml";
    static constexpr const char* GF = "1561371000_0";
    static constexpr const char* UF = "1561371000_9";
    static constexpr const char* LIVING_ROOM_1 = "1561371000_1";
    static constexpr const char* BEDROOM = "1561371000_10";
    static constexpr const char* TW1 = "1561372000_0";

protected:

    // The example with the first text of each pair replaced by the second, loaded.
    void LoadEdited(const char* example, const Edits& edits)
    {
        std::string text = TestEnvironment::FileText(ExamplePath(example));
        for (const auto& edit : edits)
            text = Replaced(text, edit.first, edit.second);
        ASSERT_EQ(LoadProjectText(text, "host.xml"), 0);
    }
    std::string Text(int id) const { return TextAPI_Str(engine->GetTextDbHandle(), id); }
    // The rows of the calculation of all manifolds, as the launcher shows them.
    Texts AllManifoldRows()
    {
        CalculationResultItem* results = nullptr;
        EXPECT_EQ(engine->UpdateAndCalculateAllManifolds(&results), 0);
        const Texts rows = RowTexts(results);
        engine->FreeResults(&results);
        return rows;
    }
    // The rows of the part's dialog, shown and calculated as the launcher shows it.
    template <class Block>
    Texts DialogRows(const char* id)
    {
        Block dlg = {};
        CopyTextField(dlg.PartID, id);
        EXPECT_EQ(engine->DialogVarUpdate(&dlg, false, false, true, true), 0);
        const Texts rows = RowTexts(ReadPackedPointer<CalculationResultItem>(&dlg.Results));
        ReleaseDialogBlock(*engine, dlg);
        return rows;
    }
    // Rows as "type:text", value rows with " = value".
    static Texts RowTexts(const CalculationResultItem* rows)
    {
        Texts texts;
        for (const CalculationResultItem* row = rows; row && row->Text[0]; ++row) {
            const std::string value = row->Type == 5 ? " = " + ReadTextField(row->Value) : "";
            texts.push_back(std::to_string(row->Type) + ":" + ReadTextField(row->Text) + value);
        }
        return texts;
    }
    // The warning row of the part named name.
    static std::string Warning(const std::string& name, const std::string& text) { return "3:" + name + ": " + text; }
    static bool Holds(const Texts& rows, const std::string& row)
    {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    // Whether the row's text, after the part's name, names a host record.
    static bool NamesHostRecord(const std::string& row)
    {
        const size_t name = row.find(": ");
        if (name == std::string::npos)
            return false;
        const std::string text = row.substr(name + 2);
        for (const char* start : {"heating system", "water system", "pipe series ", "size ", "sizes "}) {
            if (text.rfind(start, 0) == 0)
                return true;
        }
        return false;
    }
    // The rows that name a host record, in their order.
    static Texts HostRows(const Texts& rows)
    {
        Texts named;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(named), NamesHostRecord);
        return named;
    }
    // The rows of the part named name that hold the text.
    static Texts RowsOf(const Texts& rows, const std::string& name, const std::string& text)
    {
        Texts found;
        for (const std::string& row : rows) {
            if (row.rfind("3:" + name + ": ", 0) == 0 && row.find(text) != std::string::npos)
                found.push_back(row);
        }
        return found;
    }
    Manifold* FindManifold(const char* id) const
    {
        return dynamic_cast<Manifold*>(engine->GetOpenProject()->FindDbObject(id, false));
    }
    std::string SavedText()
    {
        std::string path = environment.PathOf("saved.xml");
        EXPECT_EQ(engine->SaveProject(&path[0]), 0);
        return TestEnvironment::FileText(path);
    }
    // The start tag of the part's element in the text.
    static std::string Tag(const std::string& text, const std::string& element, const char* id)
    {
        const size_t at = text.find("<" + element + " id=\"" + id + "\"");
        EXPECT_NE(at, std::string::npos) << id;
        return at == std::string::npos ? "" : text.substr(at, text.find('>', at) - at);
    }
};
