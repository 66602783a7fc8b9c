// formc: compiles form layout texts (sample/forms/*.frm) into the layout and
// supporting-form entries of QOR.OVL, naming fields as the stand-in module's
// catalogue does; and prints an entry of a packed file back as text.
//
//   formc compile <out folder> <file.frm>...   one file per entry
//   formc dump <file.OVL> <form number>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <strings.h>

#include "app/core/CResourceFile.h"
#include "sample/module/FormCatalogue.h"
#include "tools/FormCompiler.h"

namespace {

// Gives the width a field gets from its type. For types 1 and 8 a maximum length of 0 means none
// is set and 60 or 30 is used; longer ones are capped at 63. A length of 20 stays 20, and 200
// becomes 63.
WORD DefaultWidth(const standin::FieldDef& f) {
    switch (f.type) {
    case 1:
        return static_cast<WORD>(std::min<int>(f.maxLength ? f.maxLength : 60, 63));
    case 2:
        return 12;
    case 3:
        return 10; // "12/31/2026": a date as typed, with its year in full
    case 4:
        return 11;
    case 7:
        return 14;
    case 8:
        return static_cast<WORD>(std::min<int>(f.maxLength ? f.maxLength : 30, 63));
    case 9:
        return 7;
    default:
        return 1;
    }
}

// Passed to the compiler as its lookup for field names. It returns false for an unknown form or
// field and then leaves out untouched; the first matching field wins.
bool Resolve(WORD form, const std::string& name, formc::FieldInfo& out) {
    const standin::FormDef* def = standin::FormCatalogue::Get().Form(form);
    if (!def)
        return false;
    for (const standin::FieldDef& f : def->fields) {
        // A field can also be given by its id, as in @12. The digits are compared as text, so @012
        // does not match id 12, and a lone @ is not taken as an id.
        const bool byId =
            name.size() > 1 && name[0] == '@' && name.substr(1) == std::to_string(f.id);
        if (!byId && strcasecmp(name.c_str(), f.name.c_str()) != 0)
            continue;
        out.type = f.type;
        out.id = f.id;
        out.index = f.index;
        out.aux = f.aux;
        out.attributes = 0;
        // The bits add up: a FormTransfer field is also a calculated one and gets 0x01 | 0x08 =
        // 0x09.
        if (f.calc != standin::CalcKind::None)
            out.attributes |= 0x01;
        if (f.calc == standin::CalcKind::FormTransfer)
            out.attributes |= 0x08;
        out.groupNext = f.groupNext;
        out.width = DefaultWidth(f);
        return true;
    }
    return false;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr, "usage: formc compile <out folder> <file.frm>...\n"
                         "       formc dump <file.OVL> <form number>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string verb = argv[1];
    if (verb == "compile" && argc >= 4) {
        // Files are compiled in the order given, and the first failure ends the run; entries
        // written before it stay in the folder.
        for (int i = 3; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "formc: %s cannot be read\n", argv[i]);
                return 1;
            }
            std::stringstream text;
            text << in.rdbuf();
            try {
                const formc::Compiled c = formc::Compile(text.str(), argv[i], Resolve);
                const std::string base = std::string(argv[2]) + "/";
                // The form number from the compiled text, not the file name, decides the entry
                // names. An empty getf writes no GETF file.
                if (!WriteFile(base + "WEV" + std::to_string(c.form), c.wev) ||
                    (!c.getf.empty() &&
                     !WriteFile(base + "GETF" + std::to_string(c.form), c.getf))) {
                    std::fprintf(stderr, "formc: cannot write into %s\n", argv[2]);
                    return 1;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "formc: %s\n", e.what());
                return 1;
            }
        }
        return 0;
    }
    if (verb == "dump" && argc == 4) {
        CResourceFile file;
        if (!file.Open(argv[2])) {
            std::fprintf(stderr, "formc: %s\n", file.GetLastErrorText().GetString());
            return 1;
        }
        // The number is kept as text to build the entry names, so it must be typed exactly as in
        // the name, without leading zeros.
        const std::string number = argv[3];
        std::string wev, getf;
        if (!file.ReadWholeEntry(("WEV" + number).c_str(), wev)) {
            std::fprintf(stderr, "formc: %s has no entry WEV%s\n", argv[2], number.c_str());
            return 1;
        }
        // The result is not checked, because compile leaves this entry out when it would be empty;
        // the WEV entry above is required.
        file.ReadWholeEntry(("GETF" + number).c_str(), getf);
        try {
            std::cout << formc::Dump(static_cast<WORD>(std::atoi(number.c_str())), wev, getf);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "formc: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    // Reached by an unknown verb and by a known one with the wrong number of arguments.
    return Usage();
}
