// Turns a folder of resource files into a C++ source holding the module's
// QOR_RESOURCE_TABLE (see platform/ResourceTable.h and
// cmake/QorResources.cmake for the folder layout).
//
//   qor_resgen <output.cpp> <folder> [<function name>]
//
// Without a function name the table is exported from a shared library
// through QOR_RESOURCE_TABLE_SYMBOL; with one, the source defines
// `const QOR_RESOURCE_TABLE* <name>()` for the program to register.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string type;
    std::string name;
    std::string data;
};

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string TypeForFolder(const std::string& folder) {
    static const std::map<std::string, std::string> kTypes = {
        {"CURSOR", "#1"}, {"BITMAP", "#2"}, {"ICON", "#3"},        {"MENU", "#4"},
        {"DIALOG", "#5"}, {"STRING", "#6"}, {"ACCELERATOR", "#9"}, {"RCDATA", "#10"}};
    auto it = kTypes.find(Upper(folder));
    return it == kTypes.end() ? folder : it->second;
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A bitmap entry is the DIB without the 14-byte file header.
bool StripBitmapHeader(const fs::path& p, std::string& data) {
    if (data.size() < 14 + 40 || data[0] != 'B' || data[1] != 'M') {
        std::fprintf(stderr, "qor_resgen: %s: not a BMP file (no 'BM' header)\n",
                     p.string().c_str());
        return false;
    }
    data.erase(0, 14);
    return true;
}

// "<id>=<text>" per line; \n, \t and \\ escapes; '#' lines are comments.
bool ReadStrings(const fs::path& p, const std::string& text, std::vector<Entry>& out) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        size_t eq = line.find('=');
        std::string id = line.substr(0, eq);
        if (eq == std::string::npos || id.empty() ||
            id.find_first_not_of("0123456789") != std::string::npos || id.size() > 5 ||
            std::stoul(id) > 65535) {
            std::fprintf(stderr, "qor_resgen: %s:%d: expected <id>=<text> with id 0..65535\n",
                         p.string().c_str(), lineNo);
            return false;
        }
        std::string value;
        for (size_t i = eq + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c == '\\' && i + 1 < line.size()) {
                char n = line[++i];
                value += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
            } else {
                value += c;
            }
        }
        std::string key = "#";
        key += std::to_string(std::stoul(id));
        out.push_back({"#6", key, value});
    }
    return true;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: qor_resgen <output.cpp> <folder> [<function name>]\n");
        return 2;
    }
    fs::path folder = argv[2];
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "qor_resgen: cannot read %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    std::vector<Entry> entries;
    for (const fs::path& p : files) {
        std::string data;
        if (!ReadFile(p, data)) {
            std::fprintf(stderr, "qor_resgen: cannot read %s\n", p.string().c_str());
            return 1;
        }
        fs::path rel = fs::relative(p, folder);
        std::string ext = Upper(p.extension().string());
        std::string stem = p.stem().string();
        // Numbered resources are spelt "#<number>" in the table.
        if (!stem.empty() && stem.size() <= 5 &&
            stem.find_first_not_of("0123456789") == std::string::npos)
            stem = '#' + std::to_string(std::stoul(stem));
        if (rel.has_parent_path() && rel.parent_path() != ".") {
            std::string type = TypeForFolder(rel.begin()->string());
            if (type == "#2" && ext == ".BMP" && !StripBitmapHeader(p, data))
                return 1;
            entries.push_back({type, stem, data});
        } else if (ext == ".BMP") {
            if (!StripBitmapHeader(p, data))
                return 1;
            entries.push_back({"#2", stem, data});
        } else if (Upper(p.filename().string()) == "STRINGS.TXT") {
            if (!ReadStrings(p, data, entries))
                return 1;
        } else {
            entries.push_back({"#10", p.filename().string(), data});
        }
    }

    std::ostringstream out;
    out << "// Generated by qor_resgen from " << folder.filename().string()
        << "; do not edit.\n#include \"platform/core/ResourceTable.h\"\n\nnamespace {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        out << "const BYTE kData" << i << "[] = {";
        const std::string& d = entries[i].data;
        for (size_t j = 0; j < d.size(); ++j)
            out << (j % 16 == 0 ? "\n    " : " ")
                << static_cast<unsigned>(static_cast<unsigned char>(d[j])) << ",";
        out << (d.empty() ? "0" : "") << "};\n";
    }
    out << "const QOR_RESOURCE kEntries[] = {\n";
    for (size_t i = 0; i < entries.size(); ++i)
        out << "    {" << Quote(entries[i].type) << ", " << Quote(entries[i].name) << ", kData" << i
            << ", " << entries[i].data.size() << "},\n";
    if (entries.empty())
        out << "    {\"\", \"\", nullptr, 0},\n";
    out << "};\nconst QOR_RESOURCE_TABLE kTable = {" << entries.size() << ", kEntries};\n"
        << "} // namespace\n\n";
    if (argc == 4)
        out << "const QOR_RESOURCE_TABLE* " << argv[3] << "() { return &kTable; }\n";
    else
        out << "extern \"C\" __attribute__((visibility(\"default\"))) const QOR_RESOURCE_TABLE* "
            << "QorResourceTable() { return &kTable; }\n";

    // Rewrite only on change, so unchanged resources rebuild nothing.
    std::string text = out.str(), old;
    if (ReadFile(argv[1], old) && old == text)
        return 0;
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    return file ? 0 : 1;
}
