// Edit scripts of the floor-covering list drawn at random, as a designer
// edits it, each read as its fewest edits worked out here by counting them.
#include "CLocaleNumber.h"
#include "MaterialListFixture.h"
#include "NullValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using MaterialEditScriptTest = MaterialListFixture;

// A designer's edits of the shown list, drawn at random: the rows sent
// back, each with the shown material it was made from (-1 for a row added)
// and whether one of its numbers is refused.
struct SentRow {
    FloorCoveringMaterialItem item;
    int from;
    bool refused;
};
using EditScript = std::vector<SentRow>;

enum class RowEdit { Kept, LeftOut, Renamed, Retyped, RenamedAndRetyped, Refused };
// How the rows stand after their edits.
enum class RowOrder { AsShown, Dragged, Sorted, SortedInReverse };
constexpr size_t ROW_ORDERS = 4;

// The three number texts of an item.
std::vector<std::string> NumberTexts(const FloorCoveringMaterialItem& item)
{
    return {ReadTextField(item.Thickness_mm), ReadTextField(item.Lambda), ReadTextField(item.RValue)};
}

char* NumberField(FloorCoveringMaterialItem& item, size_t number)
{
    char* const fields[] = {item.Thickness_mm, item.Lambda, item.RValue};
    return fields[number];
}

class EditScriptDraw {
public:
    EditScriptDraw(const Items& shown, unsigned seed) : Shown(shown), Random(seed) {}

    EditScript Draw()
    {
        std::vector<RowEdit> edits;
        for (size_t i = 0; i < Shown.size(); ++i)
            edits.push_back(DrawEdit());
        std::set<std::string> vacated;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (edits[i] == RowEdit::LeftOut || Renamed(edits[i]))
                vacated.insert(ReadTextField(Shown[i].Name));
        }
        EditScript script;
        for (size_t i = 0; i < Shown.size(); ++i) {
            if (edits[i] == RowEdit::LeftOut)
                continue;
            FloorCoveringMaterialItem item = Shown[i];
            if (Renamed(edits[i]) || (edits[i] == RowEdit::Refused && Pick(2)))
                CopyTextField(item.Name, NewName(ReadTextField(Shown[i].Name), "Renamed " + std::to_string(i), vacated));
            if (edits[i] == RowEdit::Retyped || edits[i] == RowEdit::RenamedAndRetyped)
                Retype(item);
            if (edits[i] == RowEdit::Refused)
                Refuse(item);
            script.push_back({item, static_cast<int>(i), edits[i] == RowEdit::Refused});
        }
        for (size_t added = Pick(3); added > 0; --added)
            script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), {Added(added, vacated), -1, false});
        Order = DrawOrder();
        Reorder(script);
        return script;
    }

    RowOrder Order = RowOrder::AsShown;

private:
    // What the designer types, per number; it includes texts that other
    // rows show for numbers stored with more digits, and the texts of a
    // material that shows only an R-value.
    const std::vector<std::vector<const char*>> TYPED = {
        {"8", "10", "14", "22"}, {"0.17", "0.2", "1,3", "0.25"}, {"0.023", "0.05", "0,06", "0.12", "0.015"}};

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(Random); }

    RowEdit DrawEdit()
    {
        const size_t roll = Pick(100);
        if (roll < 50)
            return RowEdit::Kept;
        if (roll < 62)
            return RowEdit::LeftOut;
        if (roll < 74)
            return RowEdit::Renamed;
        if (roll < 86)
            return RowEdit::Retyped;
        return roll < 94 ? RowEdit::RenamedAndRetyped : RowEdit::Refused;
    }

    RowOrder DrawOrder()
    {
        const size_t roll = Pick(100);
        if (roll < 35)
            return RowOrder::AsShown;
        if (roll < 65)
            return RowOrder::Dragged;
        return roll < 85 ? RowOrder::Sorted : RowOrder::SortedInReverse;
    }

    static bool Renamed(RowEdit edit) { return edit == RowEdit::Renamed || edit == RowEdit::RenamedAndRetyped; }

    // A name of its own, one that carries the old name, or the name of a row
    // left out or renamed.
    std::string NewName(const std::string& old, const std::string& own, std::set<std::string>& vacated)
    {
        const size_t roll = Pick(3);
        if (roll == 0 && !vacated.empty()) {
            auto taken = vacated.begin();
            std::advance(taken, static_cast<long>(Pick(vacated.size())));
            if (*taken != old) {
                const std::string name = *taken;
                vacated.erase(taken);
                return name;
            }
        }
        return roll == 1 && !old.empty() ? old + " 8mm" : own;
    }

    FloorCoveringMaterialItem Added(size_t number, std::set<std::string>& vacated)
    {
        FloorCoveringMaterialItem item = {};
        CopyTextField(item.Name, NewName("", "Added " + std::to_string(number), vacated));
        CopyTextField(item.RValue, TYPED[2][Pick(TYPED[2].size())]);
        item.Active = 1;
        return item;
    }

    // At least one number typed anew, each different from what it showed.
    void Retype(FloorCoveringMaterialItem& item)
    {
        const size_t first = Pick(3);
        for (size_t number = 0; number < 3; ++number) {
            if (number != first && Pick(2))
                continue;
            const std::vector<const char*>& typed = TYPED[number];
            size_t choice = Pick(typed.size());
            if (ReadTextField(NumberField(item, number), 8) == typed[choice])
                choice = (choice + 1) % typed.size();
            CopyTextField(NumberField(item, number), 8, typed[choice]);
        }
    }

    // A negative number; the thickness shows no decimals, so -0.02 would be 0.
    void Refuse(FloorCoveringMaterialItem& item)
    {
        const size_t number = Pick(3);
        CopyTextField(NumberField(item, number), 8, number > 0 && Pick(2) ? "-0,02" : "-1");
    }

    // Rows dragged anywhere, renamed and retyped ones too, or the list sorted
    // by name either way.
    void Reorder(EditScript& script)
    {
        const auto byName = [](const SentRow& a, const SentRow& b) {
            return ReadTextField(a.item.Name) < ReadTextField(b.item.Name);
        };
        switch (Order) {
        case RowOrder::AsShown:
            break;
        case RowOrder::Dragged:
            for (size_t drags = 1 + Pick(3); drags > 0 && !script.empty(); --drags) {
                const size_t row = Pick(script.size());
                const SentRow dragged = script[row];
                script.erase(script.begin() + static_cast<long>(row));
                script.insert(script.begin() + static_cast<long>(Pick(script.size() + 1)), dragged);
            }
            break;
        case RowOrder::Sorted:
            std::stable_sort(script.begin(), script.end(), byName);
            break;
        case RowOrder::SortedInReverse:
            std::stable_sort(script.rbegin(), script.rend(), byName);
            break;
        }
    }

    const Items& Shown;
    std::mt19937 Random;
};

// The reading the designer is told of, worked out without the engine's
// shortcuts: a row that shows a material unchanged is that material; of the
// rows that keep a material's name, or the numbers that only one material
// shows and no other row, the reading of the fewest edits over all of them
// (every one weighed); then each run of the other rows that still stands
// between the rows read around its materials, in order, is those materials.
// Empty where the rows cannot tell: two readings of as many edits, or rows
// that keep nothing and no longer stand where their materials stood.
class ExpectedReading {
public:
    ExpectedReading(const Items& shown, const EditScript& script)
        : Shown(shown), Script(script), Identity(script.size(), UNREAD), Claimed(shown.size(), false)
    {
    }

    std::optional<std::vector<int>> Rows()
    {
        TakeUnchanged();
        if (!ReadByWhatRowsKeep() || !ReadByPlace())
            return std::nullopt;
        return Identity;
    }

private:
    // Edits, then renamed rows whose new name does not carry the old.
    using Cost = std::pair<int, int>;
    static constexpr int UNREAD = -2;
    static constexpr int ROW_UNPAIRED = 20;

    static std::string Name(const FloorCoveringMaterialItem& item) { return ReadTextField(item.Name); }

    void Take(size_t row, int material)
    {
        Identity[row] = material;
        if (material >= 0)
            Claimed[static_cast<size_t>(material)] = true;
    }

    void TakeUnchanged()
    {
        for (size_t row = 0; row < Script.size(); ++row) {
            for (size_t m = 0; m < Shown.size() && Identity[row] == UNREAD; ++m) {
                if (!Claimed[m] && Name(Shown[m]) == Name(Script[row].item) &&
                    NumberTexts(Shown[m]) == NumberTexts(Script[row].item))
                    Take(row, static_cast<int>(m));
            }
        }
    }

    static Cost Edits(const FloorCoveringMaterialItem& shown, const FloorCoveringMaterialItem& sent)
    {
        int retyped = 0;
        for (size_t n = 0; n < 3; ++n)
            retyped += NumberTexts(shown)[n] != NumberTexts(sent)[n] ? 1 : 0;
        if (Name(shown) == Name(sent))
            return {retyped ? 20 + retyped : 0, 0};
        const int notCarried = Name(sent).find(Name(shown)) == std::string::npos ? 1 : 0;
        return {retyped ? 30 + retyped : 20, notCarried};
    }

    // The materials a row may be by what it keeps.
    std::vector<int> KeptBy(size_t row) const
    {
        std::vector<int> materials;
        const FloorCoveringMaterialItem& sent = Script[row].item;
        std::vector<int> showingNumbers;
        for (size_t m = 0; m < Shown.size(); ++m) {
            if (Name(Shown[m]) == Name(sent) && !Claimed[m])
                materials.push_back(static_cast<int>(m));
            if (NumberTexts(Shown[m]) == NumberTexts(sent))
                showingNumbers.push_back(static_cast<int>(m));
        }
        const auto rowsShowing = std::count_if(Script.begin(), Script.end(), [&](const SentRow& other) {
            return NumberTexts(other.item) == NumberTexts(sent);
        });
        if (showingNumbers.size() == 1 && rowsShowing == 1 && !Claimed[static_cast<size_t>(showingNumbers[0])] &&
            std::find(materials.begin(), materials.end(), showingNumbers[0]) == materials.end())
            materials.push_back(showingNumbers[0]);
        return materials;
    }

    bool ReadByWhatRowsKeep()
    {
        for (size_t row = 0; row < Script.size(); ++row) {
            if (Identity[row] != UNREAD)
                continue;
            const std::vector<int> materials = KeptBy(row);
            if (materials.empty())
                continue;
            Candidates.push_back({row, materials});
            Involved.insert(materials.begin(), materials.end());
        }
        std::vector<int> reading(Candidates.size(), -1);
        std::set<int> used;
        Search(0, {0, 0}, reading, used);
        if (Ties > 0)
            return false;
        for (size_t c = 0; c < Candidates.size(); ++c) {
            if (Best[c] >= 0)
                Take(Candidates[c].row, Best[c]);
        }
        return true;
    }

    // Every reading of the candidate rows, each material to one row at most.
    void Search(size_t c, Cost cost, std::vector<int>& reading, std::set<int>& used)
    {
        if (c == Candidates.size()) {
            const int unpairedMaterials = static_cast<int>(Involved.size() - used.size());
            const Cost total = {cost.first + ROW_UNPAIRED * unpairedMaterials, cost.second};
            if (!Best.empty() && total == BestCost)
                ++Ties;
            if (Best.empty() || total < BestCost) {
                Best = reading;
                BestCost = total;
                Ties = 0;
            }
            return;
        }
        reading[c] = -1;
        Search(c + 1, {cost.first + ROW_UNPAIRED, cost.second}, reading, used);
        for (int material : Candidates[c].materials) {
            if (used.count(material))
                continue;
            const Cost edits = Edits(Shown[static_cast<size_t>(material)], Script[Candidates[c].row].item);
            reading[c] = material;
            used.insert(material);
            Search(c + 1, {cost.first + edits.first, cost.second + edits.second}, reading, used);
            used.erase(material);
        }
        reading[c] = -1;
    }

    bool ReadByPlace()
    {
        int above = -1;
        size_t runFrom = 0;
        for (size_t row = 0; row <= Script.size(); ++row) {
            if (row < Script.size() && Identity[row] == UNREAD)
                continue;
            const int below = row < Script.size() ? Identity[row] : static_cast<int>(Shown.size());
            if (!ReadRun(above, below, runFrom, row))
                return false;
            above = below;
            runFrom = row + 1;
        }
        return true;
    }

    // The rows [from, to), between rows read as materials above and below.
    bool ReadRun(int above, int below, size_t from, size_t to)
    {
        std::vector<int> left; // the materials not read, between the two
        bool exact = above < below;
        for (int m = above + 1; exact && m < below; ++m) {
            exact = !Claimed[static_cast<size_t>(m)];
            left.push_back(m);
        }
        std::vector<SentRow> rows;
        int last = above;
        for (size_t row = from; row < to; ++row) {
            const int material = Script[row].from;
            if (material >= 0 && (!exact || material <= last || material >= below ||
                                  Claimed[static_cast<size_t>(material)]))
                return false;
            last = std::max(last, material);
            rows.push_back(Script[row]);
        }
        if (exact && !StretchCanBeToldApart(left, rows))
            return false;
        for (size_t row = from; row < to; ++row)
            Identity[row] = Script[row].from;
        return true;
    }

    // Whether rows in order between two rows read can be told apart by
    // place: each of the materials there has its row and none is added; or
    // each row keeps its numbers that no other material there showed, or is
    // the only row there, and no material is left out where a row is added.
    bool StretchCanBeToldApart(const std::vector<int>& materials, const std::vector<SentRow>& rows) const
    {
        const size_t kept = static_cast<size_t>(
            std::count_if(rows.begin(), rows.end(), [](const SentRow& row) { return row.from >= 0; }));
        const bool added = kept < rows.size();
        if (!added && kept == materials.size())
            return true;
        for (const SentRow& row : rows) {
            if (row.from < 0)
                continue;
            const FloorCoveringMaterialItem& was = Shown[static_cast<size_t>(row.from)];
            if (NumberTexts(row.item) != NumberTexts(was) && (materials.size() != 1 || rows.size() != 1))
                return false;
            for (int other : materials) {
                const FloorCoveringMaterialItem& another = Shown[static_cast<size_t>(other)];
                if (other != row.from && NumberTexts(another) == NumberTexts(row.item))
                    return false;
            }
        }
        return !added || kept == materials.size();
    }

    struct Candidate {
        size_t row;
        std::vector<int> materials;
    };

    const Items& Shown;
    const EditScript& Script;
    std::vector<int> Identity;
    std::vector<bool> Claimed;
    std::vector<Candidate> Candidates;
    std::set<int> Involved;
    std::vector<int> Best;
    Cost BestCost;
    int Ties = 0;
};

// The number a row sent back stands for: the stored one where it shows
// its own material's text, else the text as typed.
double SentNumber(const std::string& sent, const std::string& shown, double stored)
{
    if (sent == shown)
        return stored;
    std::string text = sent;
    std::replace(text.begin(), text.end(), ',', '.');
    return text.empty() ? NULLDOUBLE : ParseDoubleC(text.c_str());
}

// What the saved file gives a circuit on the material after the script:
// the row read as it, as typed where a number was typed; the material as it
// was where a number was refused; the first active material where no row
// was read as it.
std::pair<std::string, std::string> AfterScript(const Items& shown, const std::vector<FloorCoveringMaterial>& stored,
                                                const std::vector<FloorCoveringMaterial>& now, const EditScript& script,
                                                const std::vector<int>& reading, int material)
{
    const auto row = std::find(reading.begin(), reading.end(), material);
    FloorCoveringMaterial result = stored[static_cast<size_t>(material)];
    if (row == reading.end()) {
        result = *std::find_if(now.begin(), now.end(), [](const FloorCoveringMaterial& m) { return m.Active; });
    } else if (!script[static_cast<size_t>(row - reading.begin())].refused) {
        const FloorCoveringMaterialItem& sent = script[static_cast<size_t>(row - reading.begin())].item;
        const std::vector<std::string> typed = NumberTexts(sent);
        const std::vector<std::string> was = NumberTexts(shown[static_cast<size_t>(material)]);
        const FloorCoveringMaterial& numbers = stored[static_cast<size_t>(material)];
        EXPECT_EQ(result.Set(ReadTextField(sent.Name).c_str(), SentNumber(typed[0], was[0], numbers.Thickness_mm),
                             SentNumber(typed[1], was[1], numbers.Lambda), SentNumber(typed[2], was[2], numbers.RValue),
                             true),
                  0);
    }
    return {result.Name, ticpp::conversion::ToText(result.GetRValue())};
}

// Edit scripts drawn at random, of rows left out, added anywhere, renamed
// (to names of their own, names that carry the old, or names other rows
// gave up), retyped, both and refused, then left in place, dragged anywhere
// or sorted either way; each sent back over circuits put on random
// materials: every circuit names the material, and takes the R-value, that
// the reading gives it, and the result tells the refusal.
TEST_F(MaterialEditScriptTest, EveryCircuitTakesTheMaterialAndRValueItsEditScriptGivesIt)
{
    const std::vector<std::string> circuits = {"Living room 1", "Living room 2", "Kitchen",      "Bathroom",
                                               "Hall",          "Bedroom",       "Child's room", "Study"};
    std::array<size_t, ROW_ORDERS> drawnInOrder = {};
    size_t drawn = 0;
    unsigned seed = 1;
    for (; drawn < 400 && seed < 5000; ++seed) {
        // Odd seeds with numbers the list shows cut; even ones as the
        // example stands, where Tiles and Vinyl show the same numbers.
        if (seed % 2)
            LoadExampleWithCutNumbers();
        else
            ASSERT_EQ(LoadExample("tarvex_in.xml"), 0);
        const Items shown = Show();
        EditScriptDraw draw(shown, seed);
        const EditScript script = draw.Draw();
        const std::optional<std::vector<int>> reading = ExpectedReading(shown, script).Rows();
        if (!reading)
            continue;
        ++drawn;
        ++drawnInOrder[static_cast<size_t>(draw.Order)];
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<FloorCoveringMaterial> stored = engine->GetOpenProject()->FloorCoveringMaterials;
        std::mt19937 placing(seed);
        std::map<std::string, int> onMaterial;
        for (const std::string& circuit : circuits) {
            onMaterial[circuit] = static_cast<int>(placing() % shown.size());
            PutOn(circuit, stored[static_cast<size_t>(onMaterial[circuit])].Name);
        }
        const CircuitMaterials before = CalculateAndSave();
        Items sent;
        bool refused = script.empty();
        for (const SentRow& row : script) {
            sent.push_back(row.item);
            refused |= row.refused;
        }

        EXPECT_EQ(Send(sent), refused ? -1 : 0);
        CircuitMaterials expected = before;
        if (!script.empty()) {
            for (const std::string& circuit : circuits)
                expected[circuit] = AfterScript(shown, stored, engine->GetOpenProject()->FloorCoveringMaterials,
                                                script, *reading, onMaterial[circuit]);
        }
        EXPECT_EQ(CalculateAndSave(), expected);
    }
    EXPECT_EQ(drawn, 400u) << "scripts that can be told apart, of " << seed - 1 << " drawn";
    for (size_t order = 0; order < ROW_ORDERS; ++order)
        EXPECT_GE(drawnInOrder[order], 40u) << "scripts of order " << order;
}

} // namespace
