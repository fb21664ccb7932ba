#pragma once
// Attributes of the project file: the tables that bind each attribute to its
// field, and the steps that run one class's share of a load or save.
#include "Support/Logging.h"
#include "ticpp.h"

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One attribute of a part's element and the field it is read into and
// written from. A class lists its attributes once, in file order, and both
// its load and its save run that list, so that the two cannot drift apart.
// A read goes through the typed access of the XML layer: a value that does
// not convert throws, with the attributes before it read.
class XmlField {
public:
    // What a load leaves in the field when the attribute is missing: the
    // field's own value, or 0 (an empty text).
    enum class Missing { Keep, Clear };
    // Reads the attribute into the field in a way of its own; it is written
    // the plain way.
    template <class T>
    using Reader = void (*)(ticpp::Element* xmlel, const char* name, T* field);

    XmlField(const char* name, int& field, Missing missing = Missing::Keep)
        : Name(name), Binding(Value<int>{&field, nullptr, missing})
    {
    }
    XmlField(const char* name, int& field, Reader<int> read)
        : Name(name), Binding(Value<int>{&field, read, Missing::Keep})
    {
    }
    XmlField(const char* name, double& field, Reader<double> read = nullptr)
        : Name(name), Binding(Value<double>{&field, read, Missing::Keep})
    {
    }
    XmlField(const char* name, bool& field) : Name(name), Binding(Value<bool>{&field, nullptr, Missing::Keep}) {}
    XmlField(const char* name, std::string& field)
        : Name(name), Binding(Value<std::string>{&field, nullptr, Missing::Keep})
    {
    }
    // A fixed-width text: read cut to the field, written within its width.
    template <size_t N>
    XmlField(const char* name, char (&field)[N], Missing missing) : Name(name), Binding(Text{field, N, missing})
    {
    }
    // Written only, with the value computed as the element is written.
    XmlField(const char* name, std::function<std::string()> value);

    // The same attribute, read but never written, or written but never read.
    XmlField ReadOnly() const;
    XmlField WrittenOnly() const;

    void Read(ticpp::Element* xmlel) const;
    void Write(ticpp::Element* xmlel) const;

private:
    template <class T>
    struct Value {
        T* field;
        Reader<T> read; // NULL: the plain typed read
        Missing missing;
    };
    struct Text {
        char* field;
        size_t width;
        Missing missing;
    };
    using Computed = std::function<std::string()>;

    const char* Name;
    std::variant<Value<int>, Value<double>, Value<bool>, Value<std::string>, Text, Computed> Binding;
    bool Loaded = true;
    bool Saved = true;
};

// A text attribute of a part's element, without the control characters a
// project file cannot carry (ticpp::HoldsUnwritable): the text is written,
// and read, less them, with a warning naming the attribute and the part. A
// missing attribute leaves *text as it was.
void WriteTextAttribute(ticpp::Element* xmlel, const char* name, const std::string& text);
void ReadTextAttribute(ticpp::Element* xmlel, const char* name, std::string* text);

// The attributes of the table in its order, each as its entry says.
void ReadXmlFields(ticpp::Element* xmlel, const std::vector<XmlField>& fields);
void WriteXmlFields(ticpp::Element* xmlel, const std::vector<XmlField>& fields);

// Whether the two numbers are written into the project file as the same
// text, so that one read back from a file compares equal to the other.
bool SameInFile(double a, double b);

// Runs one class's share of a load or save. An XML failure is logged under
// the caller's file, line and operation and gives -1.
template <class Step>
int RunXmlStep(const char* file, int line, const char* operation, Step step)
{
    try {
        return step();
    } catch (ticpp::Exception& e) {
        BL_LOG_AT(Error, file, line, operation, e.what());
        return -1;
    }
}

// One class's share of a part's load or save: a NULL element is logged and
// gives -1; else the base class's share runs, then the class's own fields
// as an XML step. The result is the base's, or -1 for an XML failure.
template <class BaseStep, class OwnStep>
int RunPartStep(const char* file, int line, const char* operation, ticpp::Element* xmlel, BaseStep base,
                OwnStep own)
{
    if (!xmlel) {
        BL_LOG_AT(Error, file, line, operation, PDebug::FormatOutputString("(%s) %s", "xmlel==NULL", ""));
        return -1;
    }
    const int result = base();
    return RunXmlStep(file, line, operation, [&] {
        own();
        return result;
    });
}
