// Compiles the readable print-resource sources (sample/print/*.prt) into the
// entries of the print resource file: print tasks, form-page layouts, row
// maps, laser forms and soft fonts in PCL, and the laser-form list.  Counts
// and references are checked, and every error names its file and line.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace prtc {

class PrintCompiler {
public:
    // Adds the entries of one source; false with Error() set on the first
    // fault.
    bool Compile(const std::string& path, const std::string& text);
    // Checks references between entries (layouts of tasks, laser forms, row
    // maps) and reads every compiled table back with the program's readers.
    bool Check();

    const std::map<std::string, std::string>& Entries() const { return m_entries; }
    const std::string& Error() const { return m_error; }

private:
    struct Where {
        std::string path;
        int line = 0;
    };
    struct Reference {
        Where where;
        std::string entry;
        std::string what;
    };

    bool Fail(const Where& where, const std::string& message);
    bool AddEntry(const Where& where, const std::string& kind, const std::string& name,
                  const std::string& bytes);

    std::map<std::string, std::string> m_entries;
    std::map<std::string, Where> m_defined;
    std::map<std::string, std::string> m_kinds;
    std::vector<Reference> m_references;
    std::vector<std::string> m_lsrforms;
    std::string m_error;
};

} // namespace prtc
