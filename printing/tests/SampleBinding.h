// The sample business bound as the program binds it: the stand-in content
// module through the holder, the business file's values loaded into its
// store, and the real print module asking them through the value callback.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/StoredBusiness.h"
#include "platform/core/PathResolver.h"
#include "printing/GetPrintValue.h"
#include "sample/module/CStandInModule.h"

namespace printfixture {

inline std::string BinDir() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_PRINTING_BIN_DIR);
}

inline standin::CStandInModule*& Module() {
    static standin::CStandInModule* module = nullptr;
    return module;
}

inline void GetModule(CModuleObject** object) {
    *object = Module();
}

} // namespace printfixture

// A fixture's part that binds the sample; its SetUp calls
// ASSERT_NO_FATAL_FAILURE(BindSample(...)) and its TearDown UnbindSample().
class SampleBinding {
protected:
    // The holder opens its resource files in `folder`; the module, the
    // business file and the print module come from the build's folder.
    void BindSample(const std::string& folder) {
        ::setenv("QOR_MODULE_DIR", printfixture::BinDir().c_str(), 1);
        printfixture::Module() = &module;
        previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(printfixture::GetModule, (folder + "/").c_str()));
        holder.BindDocument(&store);
        ReadStoredBusiness(printfixture::BinDir() + "/Sample.qor", store);
        ASSERT_TRUE(holder.LoadState());
        CFormModule::SetPrintCallback(GetPrintValue);
        ASSERT_TRUE(CFormModule::LoadPrintModule(PathResolver::ToWindows(printfixture::BinDir()) +
                                                 "\\QORPRT.DLL"));
    }
    void UnbindSample() {
        CFormModule::UnloadPrintModule();
        CFormModule::SetPrintCallback(nullptr);
        holder.Unload();
        CFormModule::SetFormModule(previous);
        printfixture::Module() = nullptr;
    }

    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    CFormModule* previous = nullptr;
};
