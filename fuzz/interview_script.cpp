// Feeds arbitrary bytes to the interview script reader as a loose script
// file: it must read and parse or refuse the script cleanly, and a refused
// script must hold no questions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/InputFile.h"
#include "pages/CInterviewScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = RunInputPath("qor_fuzz_script_", ".IVW");
    if (!WriteInputFile(path, data, size))
        return 0;

    CInterviewScript script;
    if (script.Read(path.c_str())) {
        script.SetFormCopy(size & 1 ? 1 : 0, 1);
        if (!script.Parse() && (script.GetQuestionCount() || script.GetInputCount() ||
                                script.GetRuleCount() || script.GetLastErrorText().IsEmpty()))
            std::abort();
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& in = script.GetInput(i);
            if (in.question == 0 || in.question > script.GetQuestionCount())
                std::abort();
        }
    }
    std::remove(path.c_str());
    return 0;
}
