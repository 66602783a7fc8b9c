// Supporting-form links ("GETF" entries) come from resource files: any bytes
// must give at most 50 forms, each named by a link of the field asked about,
// the list closed by 0xffff, and every matching link announced once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/SupportingForms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    SupportingFormQuery query;
    query.form = 1;
    query.copy = 1;
    query.fieldId = static_cast<WORD>(data[0] | (data[1] << 8));
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    size_t matching = 0;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
        if ((static_cast<BYTE>(bytes[at]) | (static_cast<BYTE>(bytes[at + 1]) << 8)) ==
            query.fieldId)
            ++matching;
    size_t announced = 0;
    const short count = ListSupportingForms(bytes, query, [&](WORD, WORD) { ++announced; });
    if (count < 0 || count > SupportingFormQuery::kMaxForms || query.forms[count] != 0xffff)
        std::abort();
    if (announced != matching || static_cast<size_t>(count) > matching)
        std::abort();
    return 0;
}
