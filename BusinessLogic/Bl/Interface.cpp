// Project commands of the interface object.
#include "Bl/Interface.h"

#include "BusinessLogic2.h"
#include "ResultRows/ErrorListItem.h"
#include "Support/Logging.h"
#include "Bl/OperationGuard.h"
#include "MemoryTracker.h"
#include "ObjectModel/Circuit.h"
#include "ObjectModel/Manifold.h"
#include "ObjectModel/Project.h"
#include "ResultRows/ResultRowCollection.h"
#include "ObjectModel/TreeItem.h"
#include "ticpp.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Source name given to every log call in this file.
const char* const SOURCE_FILE = ".\\Bl\\Interface";
// Condition text logged by LoadProject and SaveProject when the file name is missing; it covers
// both the null and the empty case that IsEmptyName rejects.
const char* const FILE_NAME_CONDITION = "_FileName == NULL || ( _FileName != NULL && *_FileName == 0 )";

bool IsEmptyName(const char* name) { return !name || !*name; }

const char* const UPDATE_MANIFOLD = "C_BLDll2::UpdateAndCalculateManifold";

// The manifold of the id updated and calculated, and its rows collected by
// collect, as the command for one manifold does it: 0; -1 without a
// project, -2 without such a manifold (both logged).
template <class Collect>
int UpdateCalculateAndCollect(Project* project, const char* id, Collect collect)
{
    // An exception from the lookup, the calculation or collect also gives -1, so the caller cannot
    // tell it from a missing project except by the log.
    return GuardedOperation(SOURCE_FILE, __LINE__, UPDATE_MANIFOLD, -1, [&] {
        if (!project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, UPDATE_MANIFOLD, "Proj == NULL", "");
            return -1;
        }
        Manifold* manifold = project->FindManifold(id);
        if (!manifold) {
            BL_ERROR_ASSERT(SOURCE_FILE, UPDATE_MANIFOLD, "manifold", "");
            return -2;
        }
        // The calculation runs before collect, so the rows that are gathered are those of the
        // fresh calculation.
        manifold->UpdateAndCalculate();
        collect(*manifold);
        return 0;
    });
}

} // namespace

// Any current project is disposed first, so on either failure Project is left null. A part that is
// not a Project is disposed here, because nothing else holds it.
int C_BLDll2::CreateProject()
{
    DisposeProject();
    Part* part = PartFactory.CreatePart("0", "project", this);
    if (!part)
        return -1;
    ::Project* project = dynamic_cast<::Project*>(part);
    if (!project) {
        PartFactory.DisposePart(part);
        BL_ERROR(SOURCE_FILE, "C_BLDll2::CreateProject", "ObjectFactory create wrong object");
        return -1;
    }
    Project = project;
    // This runs only once Project points at the new part, so the check works on the new project.
    Project->CheckAndUpdate(CHECK_ALL, CHECK_OPTIONS, false);
    return 0;
}

// Always 0. A second call finds Project null and does nothing.
int C_BLDll2::DisposeProject()
{
    if (Project) {
        PartFactory.DisposePart(Project);
        Project = nullptr;
    }
    return 0;
}

// Returns -1 for an empty name, -2 when no project can be created, and -3 when the file cannot be
// loaded or an exception escapes; otherwise it returns LoadFromFile's result. The previous project
// is disposed before the file is read, so a failed load does not restore it.
int C_BLDll2::LoadProject(char* _FileName)
{
    const char* const operation = "C_BLDll2::LoadProject";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -3, [&] {
        if (IsEmptyName(_FileName)) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, FILE_NAME_CONDITION, "Wrong parameter");
            return -1;
        }
        if (CreateProject() < 0)
            return -2;
        int result = 0;
        try {
            ticpp::Document document(_FileName);
            document.LoadFile();
            result = Project->LoadFromFile(document.FirstChildElement());
        } catch (ticpp::Exception& e) {
            BL_ERROR(SOURCE_FILE, operation, PDebug::FormatOutputString("Can't load file '%s' %s", _FileName, e.what()));
            return -3;
        }
        // This runs after any load that throws nothing, even when LoadFromFile returned a nonzero
        // result.
        Project->CheckAndUpdateAll();
        return result;
    });
}

// Returns -1 without a project, -2 for an empty name, and -3 when writing throws; otherwise it
// returns the project's Save result.
int C_BLDll2::SaveProject(char* _FileName)
{
    const char* const operation = "C_BLDll2::SaveProject";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -3, [&] {
        if (!Project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, "Proj == NULL", "");
            return -1;
        }
        if (IsEmptyName(_FileName)) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, FILE_NAME_CONDITION, "");
            return -2;
        }
        int result = 0;
        try {
            // Each part is written as soon as it is saved, so the whole tree never
            // stands in memory; the layer writes beside the target and replaces it
            // only when complete.
            ticpp::StreamedDocument document("Project", _FileName);
            result = Project->Save(&document.Root());
            // The document is written whatever Save returned, so a nonzero result still produces
            // the file.
            document.Save();
        } catch (ticpp::Exception& e) {
            BL_ERROR(SOURCE_FILE, operation, PDebug::FormatOutputString("Can't save file '%s' %s", _FileName, e.what()));
            return -3;
        }
        return result;
    });
}

int C_BLDll2::SaveProjectSettings()
{
    const char* const operation = "C_BLDll2::SaveProjectSettings";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!Project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, "Proj == NULL", "");
            return -1;
        }
        return Project->SaveProjectSettings();
    });
}

// A null p is accepted. Otherwise the caller's pointer is set to null once the block is freed
// through the memory tracker.
int C_BLDll2::FreeResults(CalculationResultItem** p)
{
    if (p) {
        MT_Free(*p, SOURCE_FILE, __LINE__);
        *p = nullptr;
    }
    return 0;
}

int C_BLDll2::FreeArray(void** p)
{
    if (p) {
        // The block is released as a char array, so the array handed to the caller must come from
        // new char[].
        delete[] static_cast<char*>(*p);
        *p = nullptr;
    }
    return 0;
}

int C_BLDll2::FreeTreeItems(TreeItem** p)
{
    if (p) {
        MT_Free(*p, SOURCE_FILE, __LINE__);
        *p = nullptr;
    }
    return 0;
}

std::string C_BLDll2::GetCurrentID()
{
    const char* const operation = "C_BLDll2::GetCurrentID";
    // An exception gives the same empty string as a missing project.
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, std::string(), [&] {
        if (!Project) {
            BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "C_BLDll2::GetCurrentID() : Project not found!");
            return std::string();
        }
        return Project->GetCurrentID();
    });
}

std::string C_BLDll2::GetClassType(const char* id)
{
    const char* const operation = "C_BLDll2::GetClassType";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, std::string(), [&] {
        if (!Project) {
            BL_ERROR_ASSERT(SOURCE_FILE, operation, "Proj", "C_BLDll2::GetClassType() : Project not found!");
            return std::string();
        }
        DbObject* object = Project->FindDbObject(id, true);
        // The result is empty when no object has the id.
        return object ? object->GetTypeName() : std::string();
    });
}

int C_BLDll2::CreateBillOfMaterials()
{
    const char* const operation = "C_BLDll2::CreateBillOfMaterials";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!Project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, "Proj == NULL", "");
            return -1;
        }
        std::string bom;
        // The bill of materials is built into the string, and then the whole text goes to the
        // clipboard in one call.
        Project->CreateBillOfMaterials(bom);
        // The clipboard's result is not checked, so the command returns 0 even when the copy
        // fails.
        CopyTextToClipboard(bom.c_str(), nullptr);
        return 0;
    });
}

int C_BLDll2::UpdateAndCalculateManifold(const char* id, CalculationResultItem** results)
{
    // The rows of this one manifold go into *results through GetCalculationResults.
    return UpdateCalculateAndCollect(Project, id, [results](Manifold& manifold) {
        manifold.GetCalculationResults(results, ROWS_OF_ALL, CHECK_OPTIONS, WARNING);
    });
}

int C_BLDll2::UpdateAndCalculateAllManifolds(CalculationResultItem** results)
{
    const char* const operation = "C_BLDll2::UpdateAndCalculateAllManifolds";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!Project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, "Proj == NULL", "");
            return -1;
        }
        // Only the ids are kept. Each pass looks its manifold up again, so a manifold that is no
        // longer found gives -2 with a log entry, and the loop goes on.
        std::vector<Manifold*> manifolds;
        Project->GetManifolds(manifolds, true);
        std::vector<std::string> ids;
        for (const Manifold* manifold : manifolds)
            ids.push_back(manifold->GetID());
        // One index of the manifolds for their checks and names.
        const ::Project::ManifoldIndexScope index(*Project);
        if (!results) {
            // The rows of each report that there is no array.
            for (const std::string& id : ids)
                UpdateAndCalculateManifold(id.c_str(), results);
            return 0;
        }
        // One collection of all their rows, sorted once at its end.
        ResultRowCollection rows(results);
        for (const std::string& id : ids) {
            // Each manifold's own result is ignored, so the command returns 0 whenever a project
            // exists.
            UpdateCalculateAndCollect(Project, id.c_str(), [&rows](Manifold& manifold) {
                manifold.CollectResultRows(rows, ROWS_OF_ALL, CHECK_OPTIONS, WARNING);
            });
        }
        return 0;
    });
}

// A manifold is looked for first (FindDbObject with false), then a circuit (with true). Either one
// returns its own result; when neither is found, a warning is logged and the result is -1.
int C_BLDll2::SaveAsDefaultToRegistry(const char* id)
{
    const char* const operation = "C_BLDll2::SaveAsDefaultToRegistry";
    return GuardedOperation(SOURCE_FILE, __LINE__, operation, -1, [&] {
        if (!Project) {
            BL_ERROR_IF_TEXT(SOURCE_FILE, operation, "Proj == NULL", "");
            return -1;
        }
        if (Manifold* manifold = dynamic_cast<Manifold*>(Project->FindDbObject(id, false)))
            return manifold->SaveAsDefaultToRegistry();
        if (Circuit* circuit = dynamic_cast<Circuit*>(Project->FindDbObject(id, true)))
            return circuit->SaveAsDefaultToRegistry();
        BL_WARNING(SOURCE_FILE, operation,
                   PDebug::FormatOutputString("Cannot find circuit or manifold with id %s", id ? id : ""));
        return -1;
    });
}

int CopyTextToClipboard(const char* text, HWND owner)
{
    // When the clipboard cannot be opened, nothing else is touched.
    if (!text || !OpenClipboard(owner))
        return -1;
    // The clipboard is emptied before the allocation, so any later failure leaves it empty.
    EmptyClipboard();
    // The size counts the terminating null, so the CF_TEXT block ends in one.
    const size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE, size);
    void* target = memory ? GlobalLock(memory) : nullptr;
    bool handedOver = false;
    if (target) {
        std::memcpy(target, text, size);
        GlobalUnlock(memory);
        handedOver = SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    // Until the clipboard takes the block it is ours to release.
    if (!handedOver && memory)
        GlobalFree(memory);
    // The clipboard is closed on every path once it is open. A 0 result needs both the handover
    // and the close to succeed.
    const bool closed = CloseClipboard() != FALSE;
    return handedOver && closed ? 0 : -1;
}
