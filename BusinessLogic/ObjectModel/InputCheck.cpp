#include "ObjectModel/InputCheck.h"

#include "BusinessLogic2.h"
#include "Bl/ComboListHolder.h"
#include "Logging.h"
#include "NullValues.h"
#include "NumberCast.h"
#include "ObjectModel/Part.h"

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        double* value)
{
    ComboListHolder holder(list);
    if (!holder.p) {
        BL_LOG_AT(Error, report.file, report.line, report.operation,
                  PDebug::FormatOutputString("ASSERT(%s) %s", report.condition, report.text));
        return ChoiceCheck::NoList;
    }
    if (C_BLDll2::FindComboListDataItem(&holder.p, *value))
        return ChoiceCheck::InList;
    *value = part.GetRegistryComboDefault(registryName, &holder.p);
    return ChoiceCheck::Replaced;
}

ChoiceCheck CheckChoice(Part& part, ComboListItem* list, const char* registryName, const ChoiceListReport& report,
                        int* value)
{
    double choice = *value;
    const ChoiceCheck result = CheckChoice(part, list, registryName, report, &choice);
    if (result == ChoiceCheck::Replaced)
        *value = TruncateToInt(choice);
    return result;
}

bool FillUnsetFromRegistry(Part& part, double* field, const char* registryName)
{
    if (*field != NULLDOUBLE)
        return false;
    *field = part.GetRegistryDefault(registryName, NULLDOUBLE);
    return true;
}
