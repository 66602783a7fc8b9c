// The sample business the build writes beside the program, read into a
// value store the way the document reads it.
#pragma once

#include <string>

class CQORDataObject;

namespace bench {

void ReadSampleBusiness(const std::string& binDir, CQORDataObject& store);

} // namespace bench
