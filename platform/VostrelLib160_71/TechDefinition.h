#pragma once
// The definition file (.ddz) of the technical database: the packed layout of
// the items of every attribute id.
//
// One definition per attribute id, blank-separated:
//     id  layout-name  size  field:type ...
// with types int32, float, double and charN (a text of N bytes); the field
// widths must add up to the size. A line that starts with a blank continues
// the field list of the definition above it. '#' starts a comment
// to the end of the line; empty lines are skipped.
#include <map>
#include <string>
#include <vector>

struct TechField {
    enum Type { Int32, Float, Double, Text };
    std::string name;
    Type type;
    int offset;
    int width;
};

struct TechLayout {
    int attributeId;
    std::string name;
    int size;
    std::vector<TechField> fields;
};

class TechDefinition {
public:
    // Replaces the layouts by those of the text; false, with the line and the
    // fault in *error, when a line is malformed.
    bool Parse(const std::string& text, std::string* error);
    // NULL for an attribute id without a layout.
    const TechLayout* Find(int attributeId) const;

private:
    bool ParseDefinition(const std::string& text, std::string* error);

    std::map<int, TechLayout> layouts;
};
