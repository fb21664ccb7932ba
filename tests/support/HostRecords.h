#pragma once
// The host's records of a project file put back into a project the engine
// saved: the engine reads them but does not write them. Loaded and saved
// again, the project gives the same file, but for what its RModified flags
// record of the session that saved it.
#include <tinyxml.h>

#include <string>

// The saved text with the HeatingSystem, WaterSystem and PipeSerie elements
// of the source text in front of its first part, in their order, as the
// host writes them.
inline std::string WithHostRecords(const std::string& saved, const std::string& source)
{
    TiXmlDocument project, host;
    project.Parse(saved.c_str());
    host.Parse(source.c_str());
    TiXmlElement* root = project.RootElement();
    TiXmlNode* firstPart = root->FirstChildElement();
    for (const TiXmlElement* record = host.RootElement()->FirstChildElement(); record;
         record = record->NextSiblingElement()) {
        const std::string name = record->ValueStr();
        if (name != "HeatingSystem" && name != "WaterSystem" && name != "PipeSerie")
            continue;
        if (firstPart)
            root->InsertBeforeChild(firstPart, *record);
        else
            root->InsertEndChild(*record);
    }
    TiXmlPrinter printer;
    project.Accept(&printer);
    return printer.CStr();
}

// The file text without the values of its RModified flags.
inline std::string WithoutModifiedFlags(std::string text)
{
    const std::string flag = "RModified=\"";
    for (size_t at = text.find(flag); at != std::string::npos; at = text.find(flag, at + flag.size()))
        text.erase(at + flag.size(), 1);
    return text;
}
