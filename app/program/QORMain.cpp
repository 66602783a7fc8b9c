// The program's entry: the one application object and the framework's run.
#include "app/CQORApp.h"
#include "platform/core/LargePageHeap.h"
#include "platform/core/Resource.h"

const QOR_RESOURCE_TABLE* QorProgramResources();

namespace {
CQORApp theApp;
} // namespace

int main(int argc, char** argv) {
    platform::LargePageHeap::Prepare();
    platform::RegisterProgramResources(QorProgramResources());
    return AfxWinMain(argc, argv);
}
