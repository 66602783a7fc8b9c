// Installing the form font for the program's run and building the shared
// drawing resources with it; removing both at exit.
#pragma once

#include "forms/FormDrawing.h"
#include "platform/core/WinTypes.h"

// The font file and the font resource made for it in the program's folder.
constexpr char kFormFontFile[] = "QOR.TTF";
constexpr char kFormFontResource[] = "QOR.FOT";

// FALSE when "QOR.TTF" is missing or no font, or a form font cannot be made.
BOOL InstallFormFont(LPCTSTR programDir);
void RemoveFormFont(LPCTSTR programDir);
// The screen size the forms were set up for at installation.
const FormScreenSize& GetFormScreenSize();
