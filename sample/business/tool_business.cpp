// qor_sample_business <program folder> <source> <business file>: fills the
// stand-in content module from a readable source and writes the result as a
// business file.  The program folder must hold the packed resource files,
// which the module's holder opens as the program does.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "sample/business/SampleBusiness.h"
#include "sample/module/CStandInModule.h"

namespace {

void GetStandInModule(CModuleObject** object) {
    static standin::CStandInModule module;
    *object = &module;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <program folder> <source> <business file>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();

    CFormModule holder;
    CFormModule* previous = CFormModule::SetFormModule(&holder);
    const std::string folder = std::string(argv[1]) + "/";
    if (!holder.Load(GetStandInModule, folder.c_str())) {
        std::fprintf(stderr, "%s: the module cannot be bound: %s\n", argv[1],
                     holder.GetLastFileMessage().GetString());
        return 1;
    }
    CQORDataObject store;
    CString error;
    int result = 0;
    if (!SampleBusiness::Apply(source.str(), holder, store, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.GetString());
        result = 1;
    } else {
        try {
            CFile file(argv[3], CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            CArchive ar(&file, CArchive::store);
            SampleBusiness::Write(ar, store);
            ar.Close();
            file.Close();
        } catch (CException* e) {
            e->Delete();
            std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
            std::remove(argv[3]);
            result = 1;
        }
    }
    holder.Unload();
    CFormModule::SetFormModule(previous);
    return result;
}
