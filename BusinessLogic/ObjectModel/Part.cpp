#include "ObjectModel/Part.h"

#include "ObjectModel/Accessory.h"
#include "BusinessLogic2.h"
#include "Support/Logging.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/Project.h"
#include "Version.h"
#include "ObjectModel/XmlFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

const char* const SOURCE_FILE = ".\\ObjectModel\\Part";

// Placement texts shorter than this hold no usable vector.
constexpr size_t MIN_VECTOR_TEXT = 4;

bool AnyNonZero(const double* v, int n)
{
    for (int i = 0; i < n; ++i) {
        if (v[i] != 0)
            return true;
    }
    return false;
}

// Why the id the element gives a part, less the control characters a
// project file cannot carry (loaded), cannot serve.
std::string WhyIdCannotServe(const ticpp::Element& xmlel, const std::string& loaded)
{
    const std::string type = xmlel.Value();
    if (!xmlel.HasAttribute("id"))
        return "The " + type + " has no id";
    if (xmlel.GetAttribute("id").empty())
        return "The id of " + type + " is empty";
    return "The id of " + type + " '" + loaded + "' " +
           (loaded.empty() ? "holds no character a project file can carry" : "is held by another part");
}

// Whether the text stands where the part held another.
bool Replaces(const char* text, const std::string& held) { return !held.empty() && held != text; }

// The part itself when it is a project, else the nearest project above it;
// NULL for a tree without one.
Project* ProjectOf(DbObject* part)
{
    for (; part; part = part->GetParent()) {
        if (Project* project = dynamic_cast<Project*>(part))
            return project;
    }
    return nullptr;
}

double AbsoluteSum(const double* v, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += std::fabs(v[i]);
    return sum;
}

} // namespace

Part::Part(const char* id, C_BLDll2* owner)
    : DbObject(id), MemoryTestTagB(MEMORY_TEST_TAG_B), Owner(owner), RModified(false), RProductKey(),
      RProductCode(), GUID(), position(), direction(), normal(), transformation_matrix(),
      MemoryTestTagE(MEMORY_TEST_TAG_E)
{
}

Part::~Part()
{
    // Taken over rather than copied: the list goes with this part.
    const std::vector<DbObject*> children = std::move(Children);
    for (DbObject* child : children)
        Owner->PartFactory.DisposePart(child);
    CheckGuardWords(MemoryTestTagB, MemoryTestTagE, SOURCE_FILE, "Part::~Part");
}

void Part::TakeLoadedID(ticpp::Element* xmlel, const std::string& loaded)
{
    CPartFactory& factory = Owner->PartFactory;
    const DbObject* holder = factory.FindPartById(loaded.c_str());
    if (!loaded.empty() && (!holder || holder == this)) {
        factory.SetPartID(this, loaded);
        return;
    }
    // The factory made the part with the element's id as it stands, or
    // with a new one where that was in use or empty.
    if (GetID().empty() || ticpp::HoldsUnwritable(GetID()))
        factory.SetPartID(this, factory.GetNewID(nullptr));
    const std::string note = PDebug::FormatOutputString("%s: the part is saved under the id '%s'",
                                                        WhyIdCannotServe(*xmlel, loaded).c_str(), GetID().c_str());
    BL_WARNING(SOURCE_FILE, "Part::Load", note);
    AddLoadNote(note);
}

int Part::LoadFromFile(ticpp::Element* xmlel)
{
    if (xmlel && !xmlel->HasAttribute("id"))
        TakeLoadedID(xmlel, "");
    return Load(xmlel);
}

int Part::Load(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::Load", "xmlel==NULL", "");
        return -1;
    }
    const int result = DbObject::Load(xmlel);
    Project* project = ProjectOf(GetParent());
    if (project)
        project->NoteLoadedPart(xmlel->GetAttribute("id"), *this);
    return RunXmlStep(SOURCE_FILE, __LINE__, "Part::Load", [&] {
        // The part's own attributes stand before its children load.
        const int attributes = LoadCommonAttributes(xmlel);
        return result | attributes | LoadChildren(xmlel);
    });
}

int Part::LoadCommonAttributes(ticpp::Element* xmlel)
{
    ReadXmlFields(xmlel, CommonFields());

    struct Vector {
        const char* name;
        double* values;
        int count;
    } vectors[] = {
        {"position", position, 3},
        {"direction", direction, 3},
        {"normal", normal, 3},
        {"transformation_matrix", transformation_matrix, 16},
    };
    for (const Vector& vector : vectors) {
        std::string text;
        xmlel->GetAttribute(vector.name, &text, false);
        if (text.size() > MIN_VECTOR_TEXT)
            ReadAsSaved(text, vector.values, vector.count);
    }
    // Without an insertion point the translation of the matrix places the
    // part. A translation that places nothing (below 1e-7, or nan) gives the
    // position a reload gives: that of the matrix the save writes, if any.
    if (!IsPositionSet()) {
        const Point translation = MatrixTranslation();
        const Point placed = IsPointSet(translation) ? translation : SavedTranslation();
        std::copy(placed.begin(), placed.end(), position);
    }
    return 0;
}

void Part::ReadAsSaved(const std::string& text, double* values, int count)
{
    Owner->StringToDoubleArray(text.c_str(), values, count);
    // Twenty decimals can hold less of a number than the text did (a
    // direction of 1e-25 is written as zeros): the part holds what its save
    // writes, so that a reload places it alike.
    const std::string saved = Owner->DoubleArrayToString(values, count);
    Owner->StringToDoubleArray(saved.c_str(), values, count);
}

Part::Point Part::MatrixTranslation() const
{
    return {transformation_matrix[3], transformation_matrix[7], transformation_matrix[11]};
}

Part::Point Part::SavedTranslation() const
{
    // A matrix the save leaves out (all zeros, or holding nan) places nothing.
    return IsMatrixSaved() ? MatrixTranslation() : Point{};
}

Part::Point Part::SavedPosition() const
{
    if (IsPlacementSaved() && IsPositionSet())
        return {position[0], position[1], position[2]};
    return SavedTranslation();
}

bool Part::IsPlacementSaved() const { return AnyNonZero(direction, 3); }

bool Part::IsMatrixSaved() const { return AbsoluteSum(transformation_matrix, 16) > 0; }

std::vector<XmlField> Part::CommonFields()
{
    return {
        {"Version", Version},
        {"RProductKey", RProductKey, XmlField::Missing::Clear},
        {"RProductCode", RProductCode, XmlField::Missing::Clear},
        {"GUID", GUID, XmlField::Missing::Clear},
    };
}

int Part::LoadChildren(ticpp::Element* xmlel)
{
    int result = 0;
    CPartFactory& factory = Owner->PartFactory;
    ticpp::Iterator<ticpp::Element> child;
    for (child = child.begin(xmlel); child != child.end(); ++child) {
        std::string childId;
        child->GetAttribute("id", &childId, false);
        const std::string type = child->Value();
        // A part's element without an id is still the designer's part; the
        // other elements (geometry, host records) make none.
        if (childId.empty() && CPartFactory::IsPartType(type))
            childId = factory.GetNewID(nullptr);
        Part* part = factory.CreatePart(childId.c_str(), type.c_str(), Owner);
        if (!part)
            continue;
        AddDbObject(part);
        result |= part->LoadFromFile(child.Get());
        // Nothing reads below a loaded part's element again: its memory goes
        // back before the next part is built from the document.
        child->ClearChildren();
    }
    return result;
}

int Part::Save(ticpp::Element* xmlel)
{
    if (!xmlel) {
        BL_ERROR_IF_TEXT(SOURCE_FILE, "Part::Save", "xmlel==NULL", "");
        return -1;
    }
    const int result = DbObject::Save(xmlel);
    return RunXmlStep(SOURCE_FILE, __LINE__, "Part::Save", [&] {
        SaveCommonAttributes(xmlel);
        SaveAttributesBeforeChildren(xmlel);
        SaveChildren(xmlel);
        return result;
    });
}

void Part::SaveCommonAttributes(ticpp::Element* xmlel)
{
    WriteXmlFields(xmlel, CommonFields());
    if (IsPlacementSaved()) {
        xmlel->SetAttribute("position", Owner->DoubleArrayToString(position, 3));
        xmlel->SetAttribute("direction", Owner->DoubleArrayToString(direction, 3));
        xmlel->SetAttribute("normal", Owner->DoubleArrayToString(normal, 3));
    }
    if (IsMatrixSaved())
        xmlel->SetAttribute("transformation_matrix", Owner->DoubleArrayToString(transformation_matrix, 16));
}

void Part::SaveChildren(ticpp::Element* xmlel)
{
    for (DbObject* child : Children) {
        Part* part = static_cast<Part*>(child);
        const std::string type = Owner->PartFactory.GetPartType(part);
        if (type.empty())
            continue;
        ticpp::Element element(type);
        part->Save(&element);
        xmlel->LinkEndChild(&element);
    }
}

void Part::LogEndlessCheck(const char* file, int line, const char* operation)
{
    BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("(%s) %s", "counter > 100", "Probably eternal loop"));
}

bool Part::CheckAndUpdate(int flags, int options, bool addMessages)
{
    bool changed = DbObject::CheckAndUpdate(flags, options, addMessages);
    DropLapsedReplacements();
    StampVersion();
    const auto held = KeyAndCode();
    RebuildProductKeyAndCode();
    if (flags & CHECK_ACCESSORIES_AND_CHILDREN) {
        changed |= CheckAndUpdateBomAccessories(flags, options, addMessages);
        const std::vector<DbObject*> children = Children;
        for (DbObject* child : children)
            changed |= child->CheckAndUpdate(flags, options, addMessages);
        // A child's check can complete what the key is built from (a
        // floor-heating manifold's key takes its first circuit's diameter):
        // the key, and the accessory rules read by it, follow in this check.
        // The child reports what it completed.
        if (KeyOrCodeChangedByRebuild())
            changed |= CheckAndUpdateBomAccessories(flags, options, addMessages);
    }
    // A key or code given to a part read without one changes nothing it held.
    if (Replaces(RProductKey, held.first) || Replaces(RProductCode, held.second))
        changed = true;
    return changed;
}

std::pair<std::string, std::string> Part::KeyAndCode() const { return {RProductKey, RProductCode}; }

void Part::RebuildProductKeyAndCode()
{
    RProductKey[0] = 0;
    RProductCode[0] = 0;
    UpdateProductKeyAndCode();
}

bool Part::KeyOrCodeChangedByRebuild()
{
    const auto held = KeyAndCode();
    RebuildProductKeyAndCode();
    return KeyAndCode() != held;
}

void Part::StampVersion()
{
    const size_t length = std::strlen(PROGRAM_VERSION);
    if (Version.size() >= length && Version.compare(Version.size() - length, length, PROGRAM_VERSION) == 0)
        return;
    if (!Version.empty())
        Version += ",";
    Version += PROGRAM_VERSION;
}

bool Part::CheckAndUpdateAll() { return Part::CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false); }

bool Part::CheckAndUpdateBomAccessories(int, int, bool) { return UpdateBomAccessories(); }

Part* Part::AddPart(const char* type, const char* id)
{
    if (!type)
        return nullptr;
    const std::string partId = id ? std::string(id) : Owner->PartFactory.GetNewID(nullptr);
    Part* part = Owner->PartFactory.CreatePart(partId.c_str(), type, Owner);
    if (!part) {
        BL_ERROR_ASSERT(SOURCE_FILE, "Part::AddPart", "p", "Can't create part");
        return nullptr;
    }
    AddDbObject(part);
    return part;
}

std::string Part::DeletePart(const std::string& id) { return DeletePart(id.c_str()); }

std::string Part::DeletePart(const char* id)
{
    if (!id)
        return "";
    for (DbObject* child : Children) {
        if (child->GetID() == id) {
            const std::string next = DeleteDbObject(child);
            Owner->PartFactory.DisposePart(child);
            return next;
        }
    }
    return "";
}

int Part::UpdateProductKeyAndCode()
{
    RProductKey[0] = 0;
    RProductCode[0] = 0;
    return 0;
}

std::string Part::GetName() { return "?"; }

int Part::Calculate() { return 0; }

int Part::SetModified(bool modified, bool propagate)
{
    RModified = modified;
    if (propagate && Parent)
        static_cast<Part*>(Parent)->SetModified(modified, true);
    return 0;
}

Project* Part::GetProject()
{
    if (Project* project = ProjectOf(this))
        return project;
    BL_ERROR(SOURCE_FILE, "Part::GetProject",
             PDebug::FormatOutputString("Can't find parent project for part '%s'", GetID().c_str()));
    return nullptr;
}

Manifold* Part::GetManifold()
{
    for (DbObject* part = this; part; part = part->GetParent()) {
        if (Manifold* manifold = dynamic_cast<Manifold*>(part))
            return manifold;
    }
    return nullptr;
}

bool Part::IsPointSet(const Point& point)
{
    return std::any_of(point.begin(), point.end(), [](double coordinate) { return std::fabs(coordinate) >= 1e-7; });
}

bool Part::IsPositionSet() const { return IsPointSet({position[0], position[1], position[2]}); }

bool Part::IsSavedPositionSet() const { return IsPointSet(SavedPosition()); }

void Part::GetChildAccessories(std::vector<Accessory*>& out, bool recursive, bool clear)
{
    CollectChildren<Accessory>(out, recursive, clear);
}
