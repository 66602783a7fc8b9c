// qormod_catalogue <folder>: writes the main resource file's entries that
// describe the stand-in module's forms, so that the texts the program shows
// always match the module: "LDSHFMDS" (descriptions), "FRMNAMES" (names),
// "LINE<n>" (line texts of form n's fields) and "FHELP<n>" (help topics).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sample/module/FormCatalogue.h"

namespace fs = std::filesystem;
using standin::FormCatalogue;
using standin::FormDef;

namespace {

bool WriteLines(const fs::path& path, const std::string& lines) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << lines;
    return static_cast<bool>(f.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: qormod_catalogue <folder>\n", stderr);
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "qormod_catalogue: cannot create %s\n", argv[1]);
        return 1;
    }
    const FormCatalogue& cat = FormCatalogue::Get();
    std::string descriptions, names;
    bool ok = true;
    for (WORD n = 1; n <= FormCatalogue::kFormCount; ++n) {
        const FormDef* form = cat.Form(n);
        descriptions += (form ? form->description : std::string()) + "\n";
        names += (form ? form->name + "   " + form->description : std::string("(none)")) + "\n";
        if (!form)
            continue;
        std::string lines, help = form->name + "\n";
        for (BYTE type = 1; type <= 9; ++type)
            for (WORD id : form->idsByType[type])
                lines += form->fields[id - 1].line + "\n";
        for (const standin::FieldDef& field : form->fields)
            help += form->name + "/" + field.name + "\n";
        ok = ok && WriteLines(dir / ("LINE" + std::to_string(n) + ".lines"), lines) &&
             WriteLines(dir / ("FHELP" + std::to_string(n) + ".lines"), help);
    }
    ok = ok && WriteLines(dir / "LDSHFMDS.lines", descriptions) &&
         WriteLines(dir / "FRMNAMES.lines", names + "\n");
    if (!ok) {
        std::fprintf(stderr, "qormod_catalogue: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
