#pragma once
// Base of every designed part: owner, version list, product key and code,
// placement, error list, and the operations shared by the whole hierarchy.
#include "ObjectModel/AccItem.h"
#include "ObjectModel/BomItem.h"
#include "Bl/BomRecord.h"
#include "ObjectModel/CheckFlags.h"
#include "ObjectModel/DbObject.h"
#include "ResultRows/ErrorListItem.h"
#include "ResultRows/ResultRowCollection.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Accessory;
class C_BLDll2;
class Manifold;
class Project;
class XmlField;
struct ComboListItem;

class Part : public DbObject {
public:
    Part(const char* id, C_BLDll2* owner);
    ~Part() override;

    int Load(ticpp::Element* xmlel) override;
    // Load of the part's own element in a project file, where an element
    // without an id names none: the part keeps the id it was made with, and
    // the warning says so.
    int LoadFromFile(ticpp::Element* xmlel);
    int Save(ticpp::Element* xmlel) override;
    // The check frame: version stamp, product key and code, and with flags
    // bit 4 the accessory rules and every child's own check.
    bool CheckAndUpdate(int flags, int options, bool addMessages) override;
    virtual Part* AddPart(const char* type, const char* id);
    virtual std::string DeletePart(const std::string& id);
    virtual std::string DeletePart(const char* id);
    virtual bool CheckAndUpdateBomAccessories(int flags, int options, bool addMessages);
    virtual bool CheckAndUpdateAll();
    virtual int DialogVarUpdateAccessories(AccItem** items, bool, bool fromDialog, bool toDialog, bool);
    // The rows of CollectResultRows in a collection of their own.
    virtual int GetCalculationResults(CalculationResultItem** _Results, int flags, int options, int level);
    virtual int UpdateProductKeyAndCode();
    virtual std::string GetName();
    virtual int Calculate();
    virtual int GetDialogCalculationResults(CalculationResultItem** _CalculationResults, bool always);
    virtual int GetBomAccessories(std::vector<BomItem>& out, bool flag, bool clear, int depth);
    virtual void GetAccessories(std::vector<Accessory*>& out, bool recursive, bool clear);
    virtual bool UpdateBomAccessories();
    virtual void SetBomAccessoryQuantities(std::vector<Accessory*>& accessories, AccItem** items);
    virtual void GetBomItems(std::vector<BomItem>& out);
    virtual int AddOrDeleteBomAccessories(std::vector<Accessory*>& accessories, AccItem** items);
    virtual void CompareAccessoriesWithRules(bool clear, std::vector<TBOM>* mustBeMissing,
                                             std::vector<TBOM>* canBeMissing, std::vector<TBOM>* allMissing,
                                             std::vector<Accessory*>* excessList, std::vector<TBOM>* mustBeExisting,
                                             std::vector<TBOM>* canBeExisting, std::vector<TBOM>* allExisting,
                                             std::vector<TBOM>* allMustBe, std::vector<TBOM>* allCanBe,
                                             std::vector<TBOM>* allRules, std::vector<BomItem>* mustBeMissingItems,
                                             std::vector<BomItem>* canBeMissingItems,
                                             std::vector<BomItem>* allMissingItems,
                                             std::vector<BomItem>* mustBeExistingItems,
                                             std::vector<BomItem>* canBeExistingItems,
                                             std::vector<BomItem>* allExistingItems,
                                             std::vector<BomItem>* allMustBeItems,
                                             std::vector<BomItem>* allCanBeItems, std::vector<BomItem>* allItems);

    int ClearErrorList(bool recursive);
    int AddErrorListItem(int level, const char* _Text, const char* value, const char* unit);
    // A message of the text database, with the value given and no unit.
    int AddErrorListText(int level, int textId, const char* value = "");
    // Whether a part of the list other than this one, and of the kind that
    // sameKind accepts, carries this one's name.
    template <class T, class SameKind>
    bool NamedAsAnother(const std::vector<T*>& parts, SameKind sameKind)
    {
        const std::string name = GetName();
        return std::any_of(parts.begin(), parts.end(),
                           [&](T* other) { return other != this && sameKind(other) && other->GetName() == name; });
    }
    bool HasErrors(int level, bool recursive);
    static int AddCalculationResultItem(CalculationResultItem** _Results, const char* _Text, const char* value,
                                        const char* unit, const char* extra, int type, int flag);
    static int AddCalculationResultItem(CalculationResultItem** _Results, const char* _Text, const char* value,
                                        const char* unit, int type, int flag);
    // A value row: the label text, the number converted and printed for its unit.
    int AddCalculationResultItem(CalculationResultItem** _Results, int _TextID, double number, int unitId, int type,
                                 int flag, int NumberOfDecimals);
    // The error items up to the level, and from WARNING on the part's notes
    // (AddLoadNote, NotesOnUsedHostRecords) as warnings, each led by the part's name.
    int AddErrorsToCalculationResults(CalculationResultItem** _Results, int level);
    // The part's rows (ROWS_OF_PART) up to the level, from VALUE_ROW on after
    // its value rows, and those of every part below it (ROWS_OF_CHILDREN);
    // the whole array sorted when the collection ends. 0, or -1 (logged)
    // when the part's value rows cannot be had, and then no row is added.
    int CollectResultRows(ResultRowCollection& rows, int flags, int options, int level);
    // What the engine changed or left out of the part on its own while
    // loading it: a warning of the part's result rows for as long as the part
    // lives, since a check clears the error list.
    void AddLoadNote(const std::string& text);
    // What the engine changed of the part on its own on account of one
    // subject (a value a check replaced, a floor covering a list sent back
    // changed): a warning of the part's rows, after its load notes, until
    // the subject gets another note or is cleared when the designer sets it.
    void SetChangeNote(const std::string& subject, const std::string& text);
    void ClearChangeNote(const std::string& subject);
    // A check replaced the value of the field that subject names: the change
    // note "<replaced>: <takes>" ("Room temperature 99 °C is out of range
    // [5..35]: the circuit takes 20 °C") stands while holds() tells that the
    // field keeps the value it took. Replaced again meanwhile, the note still
    // names the value first replaced; an empty replaced is a value never set,
    // of which no note speaks, nor of its replacements while it holds.
    void NoteReplacement(const std::string& subject, const std::string& replaced, const std::string& takes,
                         std::function<bool()> holds);
    // The order of CompareResultRows; 0 when either row is NULL.
    static int CompareCalculationResultItems(const void* a, const void* b);

    // The user's default stored under the name: dflt when there is none,
    // -1 when the registry cannot be read.
    double GetRegistryDefault(const char* name, double dflt);
    // The stored choice when the list offers it, else the list's first value;
    // -1 when the registry key cannot be opened.
    float GetRegistryComboDefault(const char* name, ComboListItem** list);
    // Checks a number against the edit field's database limits: reports it
    // (addError) or replaces it by the default. Whether the value changed.
    bool CheckInputField(double* value, const char* TechEditFieldID, bool addError, int textId, int unitId,
                         bool allowEmpty);

    int SetModified(bool modified, bool propagate);
    Project* GetProject();
    Manifold* GetManifold();
    void GetChildAccessories(std::vector<Accessory*>& out, bool recursive, bool clear);

    C_BLDll2* GetOwner() const { return Owner; }
    bool IsModified() const { return RModified; }
    const std::string& GetVersion() const { return Version; }
    const char* GetProductKey() const { return RProductKey; }
    const char* GetProductCode() const { return RProductCode; }
    const char* GetGUID() const { return GUID; }
    const double* GetPosition() const { return position; }
    using Point = std::array<double, 3>;
    // The position that a save and a load give back: the file carries the
    // position beside a direction only, and a load places a part without
    // one by the translation of its matrix (zero when the save writes no
    // matrix).
    [[nodiscard]] Point SavedPosition() const;
    const std::vector<ErrorListItem>& GetErrorList() const { return ErrorList; }

protected:
    // True when some coordinate of the position is 1e-7 or more in magnitude.
    bool IsPositionSet() const;
    // The same of the position a save keeps (SavedPosition): what places the
    // part in a length or a geometry, so that a reload places it alike.
    bool IsSavedPositionSet() const;
    // The part's own attributes that must stand before its children are
    // saved: a streamed save writes a start tag when the first child comes.
    virtual void SaveAttributesBeforeChildren(ticpp::Element*) {}
    // What could not be read of the host's records that the part uses, for
    // its result rows, where a text given twice shows once; none by default.
    virtual std::vector<std::string> NotesOnUsedHostRecords() { return {}; }
    // Whether the part's notes on host records name those its children
    // use, so that the rows of the part with its children name each once;
    // its rows without the children then name their change notes too.
    virtual bool NamesHostRecordsOfChildren() const { return false; }
    // The value rows of a calculating part, before its messages: 0, or -1
    // (logged) when they cannot be had; none by default.
    virtual int CollectValueRows(ResultRowCollection&) { return 0; }
    // Builds the product key and code again from the part's fields; whether
    // either differs from the one held before.
    [[nodiscard]] bool KeyOrCodeChangedByRebuild();

    // What one pass of a check loop found.
    enum class CheckPass { Done, Repeat, Failed };
    // Runs pass until it is Done (true) or Failed (false). A pass that still
    // repeats after 101 passes is logged as an endless loop under the
    // caller's file, line and operation, and gives false.
    template <class Pass>
    static bool RunCheckPasses(const char* file, int line, const char* operation, Pass pass)
    {
        for (int counter = 0; counter <= MAX_CHECK_PASS; ++counter) {
            const CheckPass result = pass();
            if (result != CheckPass::Repeat)
                return result == CheckPass::Done;
        }
        LogEndlessCheck(file, line, operation);
        return false;
    }

private:
    static constexpr int MAX_CHECK_PASS = 100;
    static void LogEndlessCheck(const char* file, int line, const char* operation);

    int MemoryTestTagB;

protected:
    C_BLDll2* Owner;
    bool RModified;
    std::string Version;
    char RProductKey[40];
    char RProductCode[128];
    char GUID[128];
    double position[3];
    double direction[3];
    double normal[3];
    double transformation_matrix[16];
    std::vector<ErrorListItem> ErrorList;

private:
    // The row of the text led by the part's name (none for the name "?").
    static int AddNamedRow(ResultRowCollection& rows, const std::string& name, const char* text, const char* value,
                           const char* unit, int type);
    // AddErrorsToCalculationResults into the collection, whose parts above
    // may name the part's host records.
    int AddErrorRows(ResultRowCollection& rows, int level);
    // The change notes (SetChangeNote) as warnings led by the part's name.
    void AddChangeNoteRows(ResultRowCollection& rows);

    std::vector<std::string> LoadNotes;
    std::vector<std::pair<std::string, std::string>> ChangeNotes; // (subject, text), in the order first set
    // The values checks replaced whose notes stand (NoteReplacement).
    struct Replacement {
        std::string Subject;
        std::string Replaced;
        std::function<bool()> Holds;
    };
    std::vector<Replacement> Replacements;
    int MemoryTestTagE;

    // An id that is empty or held by another live part cannot serve: the
    // part keeps its own where a save can write it, else takes a new one,
    // and the warning, also a load note, names it.
    void TakeLoadedID(ticpp::Element* xmlel, const std::string& loaded) override;
    // The attributes every part's element carries before its class's own.
    std::vector<XmlField> CommonFields();
    int LoadCommonAttributes(ticpp::Element* xmlel);
    int LoadChildren(ticpp::Element* xmlel);
    void SaveCommonAttributes(ticpp::Element* xmlel);
    void SaveChildren(ticpp::Element* xmlel);
    void StampVersion();
    // Reads a placement vector as its save writes it back.
    void ReadAsSaved(const std::string& text, double* values, int count);
    // Whether the save writes position, direction and normal (a direction
    // other than zero), and whether it writes the matrix.
    [[nodiscard]] bool IsPlacementSaved() const;
    [[nodiscard]] bool IsMatrixSaved() const;
    [[nodiscard]] Point MatrixTranslation() const;
    // The translation of the matrix the save writes; zero without one.
    [[nodiscard]] Point SavedTranslation() const;
    // True when some coordinate is 1e-7 or more in magnitude.
    [[nodiscard]] static bool IsPointSet(const Point& point);
    [[nodiscard]] std::pair<std::string, std::string> KeyAndCode() const;
    // Empties the product key and code and builds them from the part's fields.
    void RebuildProductKeyAndCode();
    // The notes of replacements whose fields hold another value now go.
    void DropLapsedReplacements();
};
