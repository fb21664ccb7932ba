#include "ResultRows.h"

#include "ObjectModel/ErrorListItem.h"
#include "TextField.h"

#include <ostream>
#include <string>

namespace {

constexpr int VALUE_ROW = 5;

std::string KindOf(int type)
{
    switch (type) {
    case 1:
        return "input";
    case 2:
        return "error";
    case 3:
        return "warning";
    case VALUE_ROW:
        return "value";
    default:
        return "type " + std::to_string(type);
    }
}

} // namespace

void PrintResultRows(const CalculationResultItem* rows, std::ostream& out)
{
    if (!rows || !rows->Text[0]) {
        out << "  (none)\n";
        return;
    }
    for (const CalculationResultItem* row = rows; row->Text[0]; ++row) {
        out << "  " << KindOf(row->Type) << ": " << ReadTextField(row->Text);
        const std::string value = ReadTextField(row->Value);
        const std::string unit = ReadTextField(row->Unit);
        const std::string extra = ReadTextField(row->Extra);
        if (!value.empty() || !unit.empty())
            out << " = " << value << (unit.empty() ? "" : " ") << unit;
        if (!extra.empty())
            out << " (" << extra << ")";
        out << "\n";
    }
}

void PrintFailure(const char* step, int status, std::ostream& out)
{
    out << step << ": failed (" << status << ", details in the log)\n";
}
