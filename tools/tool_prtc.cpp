// prtc: compiles the print-resource sources (sample/print/*.prt) into the
// entries of QORPRT.OVL, one file per entry in the output folder, after
// checking counts and references; errors are reported as file:line.
//
//   prtc compile <out folder> <file.prt>...
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/PrintCompiler.h"

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[1], "compile") != 0) {
        std::fprintf(stderr, "usage: prtc compile <out folder> <file.prt>...\n");
        return 2;
    }
    prtc::PrintCompiler compiler;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!compiler.Compile(argv[i], text.str())) {
            std::fprintf(stderr, "%s\n", compiler.Error().c_str());
            return 1;
        }
    }
    if (!compiler.Check()) {
        std::fprintf(stderr, "%s\n", compiler.Error().c_str());
        return 1;
    }
    const std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out);
    for (const auto& [name, bytes] : compiler.Entries()) {
        std::ofstream file(out / name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", (out / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
