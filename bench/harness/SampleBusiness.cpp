/*
 * Fills a value store from the sample business file, whose version number comes before the store's
 * own data.
 */
#include "bench/harness/SampleBusiness.h"

#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

namespace bench {

void ReadSampleBusiness(const std::string& binDir, CQORDataObject& store) {
    CFile file((binDir + "/Sample.qor").c_str(), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    DWORD version = 0;
    // Moves the archive past the version so that Serialize starts at the store's data.
    ar >> version;
    store.Serialize(ar);
    ar.Close();
}

} // namespace bench
