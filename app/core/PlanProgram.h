// The companion planning program "Kestrelon": found through the file types
// it registers, started on a plan document or alone; its information page
// shows instead when no recent enough copy is installed.
#pragma once

#include "platform/core/CString.h"

// The newest acceptable companion program's path in `out` (emptied first);
// TRUE when there is one.
BOOL FindPlanProgram(CString& out);
// Starts the companion program in its own folder, with `parameters` when
// given; TRUE when it started.
BOOL RunPlanProgram(LPCTSTR parameters);
// TRUE when the shell started `program`.
BOOL ShellOpenProgram(LPCTSTR program, LPCTSTR parameters, LPCTSTR directory);
// Opens the plan document `name` (without its ".CSI"), or the information
// page.
void LaunchPlanProgram(LPCTSTR name);
// Starts the companion program alone, or shows the information page.
void StartPlanProgram();
