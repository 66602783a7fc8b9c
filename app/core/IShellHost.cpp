#include "app/core/IShellHost.h"

#include "platform/framework/CWinApp.h"

IShellHost* IShellHost::Get() {
    return dynamic_cast<IShellHost*>(AfxGetApp());
}
