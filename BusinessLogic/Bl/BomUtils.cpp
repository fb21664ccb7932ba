// The bill-of-materials table of the technical database: loading, key
// searches, the choice of packages and the lines of the bill.
#include "Bl/BomUtils.h"
#include "Bl/OperationGuard.h"

#include "BusinessLogic2.h"
#include "Support/CLocaleNumber.h"
#include "Support/Logging.h"
#include "Support/NumberCast.h"
#include "ObjectModel/AccItem.h"
#include "ObjectModel/Accessory.h"
#include "ProgramEnvironment.h"
#include "Bl/TechAttribute.h"
#include "TextAPI.h"
#include "Support/TextConstants.h"
#include "Support/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

const char* const SOURCE_FILE = "BomUtils";
const char* const BOM_CLASS = "clE";
constexpr int ATT_BOM = 1621;

// Key segments of the rule searches and of package codes.
constexpr int KEY_SEGMENT_SIZE = 128;
// Length of the buffer that SelectBomRecordsByKeyList reads each '-' segment of a package key list
// into through gwgetsubstring.
constexpr int PACKAGE_SEGMENT_SIZE = 64;

// A quantity this close to a whole number of packages is that number.
constexpr double WHOLE_PACKAGE_TOLERANCE = 1e-9;

// Maps the leading word of a product key to its class; a prefixLength of 0 makes the range search
// compare whole keys instead of a prefix.
struct KeyWord {
    const char* word;
    BomKeyClass keyClass;
    int prefixLength; // the rule records of the class share this prefix
};

// KeyWordOf searches these in order and the first word the key starts with wins; the test is a
// prefix test, so a key such as "THEX" also counts as a thermostat key.
const KeyWord KEY_WORDS[] = {
    {"MANIFOLD", BomKeyClass::Manifold, 8},
    {"CIRCUIT", BomKeyClass::Circuit, 7},
    {"THE", BomKeyClass::Thermostat, 3},
    {"ACC", BomKeyClass::Accessory, 0},
};

struct UnitWord {
    const char* word;
    int textId;
};

// Package unit words that are replaced by a text of the text database; several words share one
// text id, any other unit is written as it stands, and matching is exact and case-sensitive.
const UnitWord UNIT_WORDS[] = {
    {"bags", 10164}, {"pussia", 10164},    {"rolls", 10165},  {"rullaa", 10165},
    {"pcs", 10166},  {"pieces", 10166}, {"kpl", 10166}, {"kappaletta", 10166},
};

// A record's key as a terminated text: a full field has no zero of its own.
struct RecordKey {
    explicit RecordKey(const TBOM& record) { CopyTextField(text, record.Key); }
    char text[sizeof(TBOM::Key) + 1];
};

void TrimTexts(TBOM& record)
{
    // Trims the text fields so that searches and comparisons see no padding; Factor is left as
    // read.
    TrimFields(record.Key, record.AccessoryID, record.ArticleID, record.DescriptionTextID, record.Description,
                         record.RuleKind, record.Unit, record.QuantityBasis, record.PackageUnit, record.PackageSize);
}

// A record that cannot be read stays all zero.
TBOM ReadBomRecord(int techDb, const char* name)
{
    // Zero-initialised so that a name with no attribute data gives an empty record; only the first
    // item of the attribute is used.
    TBOM record{};
    const TechAttribute<TBOM> items(techDb, ATT_BOM, name);
    if (!items.Empty())
        record = *items.begin();
    TrimTexts(record);
    return record;
}

double PackageSizeOf(const TBOM& record) { return ParseDoubleC(ReadTextField(record.PackageSize).c_str()); }

// Rejects sizes that are NaN, infinite, zero or negative, logging the record key, so that
// PackageCount never divides by them.
bool HasUsablePackageSize(const TBOM& record)
{
    const double size = PackageSizeOf(record);
    if (std::isfinite(size) && size > 0)
        return true;
    BL_WARNING(SOURCE_FILE, "C_BLDll2::WriteBomLinesForQuantity",
               PDebug::FormatOutputString("Package %s has no usable size '%s'", RecordKey(record).text,
                                          ReadTextField(record.PackageSize).c_str()));
    return false;
}

// Whole packages of the size in the quantity; the package that takes the
// rest rounds it up.
double PackageCount(double quantity, double size, bool takesRest)
{
    // Example: quantity 25, size 10 gives count 2 and rest 5, and with takesRest a third package
    // is added; for 29.9999999999 the rest lies within the tolerance of a full package, so count
    // becomes 3 and rest 0.
    double count = std::floor(quantity / size);
    double rest = quantity - count * size;
    if (size - rest <= WHOLE_PACKAGE_TOLERANCE) {
        count += 1;
        rest = 0;
    }
    if (takesRest && rest > WHOLE_PACKAGE_TOLERANCE)
        count += 1;
    return count;
}

std::string LineName(const TBOM& record, int hTextDb)
{
    // A nonzero parsed id selects the name from the text database; otherwise the record's own
    // Description is the line name.
    const int textId = TruncateToInt(ParseDoubleC(ReadTextField(record.DescriptionTextID).c_str()));
    return textId != 0 ? TextAPI_Str(hTextDb, textId) : ReadTextField(record.Description);
}

std::string UnitWordOf(const TBOM& record, int hTextDb)
{
    const std::string unit = ReadTextField(record.PackageUnit);
    for (const UnitWord& word : UNIT_WORDS) {
        if (unit == word.word)
            return TextAPI_Str(hTextDb, word.textId);
    }
    return unit;
}

// The '-' segment at *text, cut to a search segment as gwgetsubstring cuts it,
// moving *text past it (NULL after the last); empty once past the last.
std::string_view NextKeySegment(const char** text)
{
    // After the last segment the pointer is NULL, so every later call gives an empty view; this is
    // what ends the loop in MatchBomKeySegments.
    if (!*text)
        return {};
    const char* end = *text;
    while (*end && *end != '-')
        ++end;
    const std::string_view segment(*text, static_cast<size_t>(end - *text));
    *text = *end ? end + 1 : nullptr;
    // Cut to 127 characters, which is what a KEY_SEGMENT_SIZE buffer holds with its terminator.
    return segment.substr(0, KEY_SEGMENT_SIZE - 1);
}

const KeyWord* KeyWordOf(const char* key)
{
    for (const KeyWord& word : KEY_WORDS) {
        // A prefix test over the key word's length; a NULL key matches no word.
        if (key && std::strncmp(key, word.word, std::strlen(word.word)) == 0)
            return &word;
    }
    return nullptr;
}

} // namespace

BomKeyClass GetBomKeyClass(const char* key)
{
    const KeyWord* word = KeyWordOf(key);
    return word ? word->keyClass : BomKeyClass::None;
}

bool CompareBomRecords(const TBOM& a, const TBOM& b)
{
    // strncmp is bounded by the field size because a full field carries no terminator.
    const int key = std::strncmp(a.Key, b.Key, sizeof(a.Key));
    if (key != 0)
        return key < 0;
    return std::strncmp(a.AccessoryID, b.AccessoryID, sizeof(a.AccessoryID)) < 0;
}

int CompareBomKey(const char* key, const char* recordKey, int prefixLength)
{
    if (!recordKey)
        return 1;
    if (!key)
        return 0;
    // Only prefixLength characters are compared, so with 8 every record key beginning "MANIFOLD"
    // compares equal to a key that begins the same way.
    return prefixLength > 0 ? std::strncmp(key, recordKey, static_cast<size_t>(prefixLength))
                            : std::strcmp(key, recordKey);
}

bool FindBomRecordRange(const char* key, const std::vector<TBOM>& table, int* first, int* last, int prefixLength)
{
    if (!key || !first || !last || table.empty())
        return false;
    // compare > 0 means the record sorts before the key; == 0 means it matches.
    const auto compare = [&](const TBOM& record) { return CompareBomKey(key, RecordKey(record).text, prefixLength); };
    // Sorted by whole keys, the records that share a prefix stand together.
    const auto begin =
        std::partition_point(table.begin(), table.end(), [&](const TBOM& record) { return compare(record) > 0; });
    // The second partition point ends the run of matches; example: keys A, B, B, C searched for B
    // give first 1 and last 2.
    const auto end =
        std::partition_point(begin, table.end(), [&](const TBOM& record) { return compare(record) == 0; });
    if (begin == end)
        return false;
    *first = static_cast<int>(begin - table.begin());
    *last = static_cast<int>(end - table.begin()) - 1;
    return true;
}

bool MatchBomKeySegments(const char* key, const char* recordKey)
{
    // Both keys are walked segment by segment in step; a record segment "*" matches any key
    // segment, an empty one included.
    for (;;) {
        const std::string_view keySegment = NextKeySegment(&key);
        const std::string_view recordSegment = NextKeySegment(&recordKey);
        if (recordSegment != "*" && recordSegment != keySegment)
            return false;
        // Matching ends at the first empty segment on either side: key "A-B" against record "A-*"
        // matches, but key "A" against record "A-B" fails on the second step because "B" differs
        // from the empty segment.
        if (keySegment.empty() || recordSegment.empty())
            return true;
    }
}

bool FindBomRecord(const std::vector<TBOM>& table, TBOM* out, const char* key)
{
    int first = 0;
    int last = 0;
    // prefixLength 0 demands a whole-key match; among duplicate keys the first in AccessoryID
    // order is returned.
    if (!out || !FindBomRecordRange(key, table, &first, &last, 0))
        return false;
    *out = table[static_cast<size_t>(first)];
    return true;
}

void SelectBomRecordsByKeyList(const std::vector<TBOM>& table, std::vector<TBOM>& out, const char* keys)
{
    // A key that starts with a class word is a product key, not a package list, and yields
    // nothing.
    if (!keys || GetBomKeyClass(keys) != BomKeyClass::None)
        return;
    char segment[PACKAGE_SEGMENT_SIZE];
    // The loop ends at the first empty segment, so an empty segment in the middle of the list also
    // stops it; segments with no record are skipped.
    for (int i = 0; *gwgetsubstring(segment, keys, '-', i, PACKAGE_SEGMENT_SIZE); ++i) {
        TBOM record;
        if (FindBomRecord(table, &record, segment))
            out.push_back(record);
    }
}

// Under stable_sort, packages of equal size keep their key-list order.
bool IsLargerPackage(const TBOM& a, const TBOM& b) { return PackageSizeOf(a) > PackageSizeOf(b); }

void WriteBomLine(std::string& bom, const TBOM* tbom, double count, int hTextDb)
{
    if (!tbom) {
        BL_ERROR(SOURCE_FILE, "WriteBomLine", "tbom==NULL");
        return;
    }
    bom += LineName(*tbom, hTextDb) + TAB + ReadTextField(tbom->ArticleID) + TAB +
           FixedText(count, 0) + TAB + UnitWordOf(*tbom, hTextDb) + CRLF;
}

std::vector<TBOM>* C_BLDll2::GetBomRecords()
{
    // The table is loaded once and cached in BomRecords; if the database has no records, it is
    // read again on every call. The sort sets up the order that FindBomRecordRange relies on.
    if (BomRecords.empty()) {
        ZRRECLIST names;
        Tech_GetAllRecs(GetTechDbHandle(), BOM_CLASS, &names);
        for (int i = 0; i < names.Count(); ++i)
            BomRecords.push_back(ReadBomRecord(GetTechDbHandle(), names[i]));
        std::stable_sort(BomRecords.begin(), BomRecords.end(), CompareBomRecords);
    }
    return &BomRecords;
}

void C_BLDll2::FindBomRecords(const char* key, std::vector<TBOM>& out, bool clear)
{
    if (!key)
        return;
    if (clear)
        out.clear();
    // Without a class word the search is an exact match of the whole key, and every record found
    // is taken.
    const KeyWord* word = KeyWordOf(key);
    const int prefixLength = word ? word->prefixLength : 0;
    // An accessory's rules are keyed by its code, the key's second segment.
    char search[KEY_SEGMENT_SIZE];
    if (word && word->keyClass == BomKeyClass::Accessory)
        gwgetsubstring(search, key, '-', 1, KEY_SEGMENT_SIZE);
    else
        CopyTextField(search, key);
    const std::vector<TBOM>& table = *GetBomRecords();
    int first = 0;
    int last = 0;
    if (!FindBomRecordRange(search, table, &first, &last, prefixLength))
        return;
    out.reserve(out.size() + static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) {
        const TBOM& record = table[static_cast<size_t>(i)];
        // For class keys the prefix range is also filtered by segment matching, so record segments
        // of "*" act as wildcards.
        if (!word || MatchBomKeySegments(search, RecordKey(record).text))
            out.push_back(record);
    }
}

void C_BLDll2::WriteBomLinesForQuantity(std::string& bom, const char* keys, double quantity)
{
    // The operation gives no result: a failure leaves the lines written so far.
    GuardedOperation(SOURCE_FILE, __LINE__, "C_BLDll2::WriteBomLinesForQuantity", 0, [&] {
        WriteBomLines(bom, keys, quantity);
        return 0;
    });
}

void C_BLDll2::WriteBomLines(std::string& bom, const char* keys, double quantity)
{
    if (!keys)
        return;
    std::vector<TBOM> packages;
    SelectBomRecordsByKeyList(*GetBomRecords(), packages, keys);
    // Unusable packages are removed before sorting, so the package that takes the rest is the
    // smallest usable one.
    packages.erase(std::remove_if(packages.begin(), packages.end(),
                                  [](const TBOM& record) { return !HasUsablePackageSize(record); }),
                   packages.end());
    // The larger packages take whole multiples of their size, the smallest the rest.
    std::stable_sort(packages.begin(), packages.end(), IsLargerPackage);
    double rest = quantity;
    for (size_t i = 0; i < packages.size(); ++i) {
        const double size = PackageSizeOf(packages[i]);
        // Example: quantity 25 with sizes 10 and 4: the 10 takes 2 (rest 5); the 4, as the last,
        // takes floor(5/4)=1 plus one for the remaining 1, giving 2, and rest ends at -3.
        const double count = PackageCount(rest, size, i + 1 == packages.size());
        // A package that would take none writes no line.
        if (count > 0) {
            WriteBomLine(bom, &packages[i], count, GetTextDbHandle());
            rest -= count * size;
        }
    }
}

// Compares each accessory's RID against every record's AccessoryID; out is appended to, not
// cleared, and the result is the number of accessories examined, not the number appended.
int C_BLDll2::GetAccessoriesWithoutBomRecord(const std::vector<Accessory*>& accessories,
                                             const std::vector<TBOM>& records, std::vector<Accessory*>& out)
{
    for (Accessory* accessory : accessories) {
        const std::string code = ReadTextField(accessory->RID);
        const bool named = std::any_of(records.begin(), records.end(),
                                       [&](const TBOM& record) { return ReadTextField(record.AccessoryID) == code; });
        if (!named)
            out.push_back(accessory);
    }
    return static_cast<int>(accessories.size());
}

void C_BLDll2::FillAccessoryQuantities(const std::vector<Accessory*>& accessories, AccItem** items)
{
    if (!items || !*items)
        return;
    // The items array ends with an item whose PartID is empty.
    for (AccItem* item = *items; item->PartID[0]; ++item) {
        const std::string owner = ReadTextField(item->OwnerID);
        // Only items that have an owner and no quantity yet are filled; the first accessory with
        // that ID supplies RQuantity with six decimals.
        if (owner.empty() || item->Quantity[0])
            continue;
        const auto found = std::find_if(accessories.begin(), accessories.end(),
                                        [&](const Accessory* accessory) { return accessory->GetID() == owner; });
        if (found != accessories.end())
            CopyTextField(item->Quantity, FixedText((*found)->RQuantity, 6));
    }
}
