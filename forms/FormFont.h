// Installing the form font for the program's run and building the shared
// drawing resources with it; removing both at exit.
#pragma once

#include "forms/FormDrawing.h"
#include "platform/core/WinTypes.h"

// The font file in the program's folder, and the font resource made for it
// while the program runs.
constexpr char kFormFontFile[] = "QOR.TTF";
constexpr char kFormFontResource[] = "QOR.FOT";

// The resource goes to `resourceDir`, a folder of the user's: the program's
// folder may take no file (an installation for all users).  FALSE when
// "QOR.TTF" is missing or no font, or a form font cannot be made.
BOOL InstallFormFont(LPCTSTR programDir, LPCTSTR resourceDir);
void RemoveFormFont(LPCTSTR programDir, LPCTSTR resourceDir);
// The screen size the forms were set up for at installation.
const FormScreenSize& GetFormScreenSize();
