// Reading the sample resource files as their pages name things: the
// entries of a file, and the values one attribute takes in a page's tags.
#pragma once

#include <string>
#include <vector>

#include "app/core/CResourceFile.h"
#include "pages/HTMLMarkup.h"

// Every entry of the file but its "ABOUT.TXT", in name order.
inline std::vector<std::string> EntryNames(CResourceFile* file) {
    std::vector<std::string> names;
    for (CString name = file->FindNameAtOrAfter(""); !name.IsEmpty();
         name = file->FindNameAtOrAfter(name + " ")) {
        if (name != "ABOUT.TXT")
            names.push_back(name.GetString());
    }
    return names;
}

// Values of one attribute in every tag that begins with `tag`.
inline std::vector<std::string> Attributes(const std::string& text, const char* tag,
                                           const char* name) {
    std::vector<std::string> values;
    for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + 1)) {
        const CString value = GetHTMLAttribute(text.c_str() + p, name);
        if (!value.IsEmpty())
            values.push_back(value.GetString());
    }
    return values;
}
