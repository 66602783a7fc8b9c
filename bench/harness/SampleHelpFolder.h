// The sample help pages packed into a help file in a scratch folder of their
// own (the program's and the form help files beside it hold one page each),
// with a content-module holder on the stand-in module that reads them and
// the Startup Interview's state and business name answered.  The folder goes
// when the object does.
#pragma once

#include <filesystem>
#include <string>

#include "app/core/CFormModule.h"
#include "sample/module/CStandInModule.h"

namespace bench {

class SampleHelpFolder {
public:
    // `name` tells the folder apart from other runs'.  With `ownSettings`
    // the program's settings are kept in the folder too while it lives
    // (a save writes reminders there, and the user's own stay out of it).
    SampleHelpFolder(const std::string& name, bool ownSettings);
    ~SampleHelpFolder();
    SampleHelpFolder(const SampleHelpFolder&) = delete;
    SampleHelpFolder& operator=(const SampleHelpFolder&) = delete;

    // The folder's help file path of the largest sample page.
    std::string LargestPagePath() const;

    std::filesystem::path dir;
    std::string largestPage; // its entry name
    standin::CStandInModule module;
    CFormModule holder;

private:
    bool m_ownSettings;
    bool m_hadWinDir = false;
    std::string m_oldWinDir;
};

} // namespace bench
