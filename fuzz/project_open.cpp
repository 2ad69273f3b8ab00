// A whole project file opened the way the program opens one.
#include "FuzzInput.h"

#include "core/NodeBase.h"
#include "io/ProjectFile.h"

using namespace VLT::Interfaces;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QString path = FuzzInput::toFile(data, size, ".vlt");
    std::unique_ptr<NodeBase> tree;
    ProjectFile::open(path, tree);
    return 0;
}
