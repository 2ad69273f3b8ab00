// An SPA file: its text lines, directory and data block.
#include "FuzzInput.h"

#include "spectra/SpaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    ReadSpa_Result result;
    SpaFile::readspaFile(FuzzInput::toFile(data, size, ".spa"), result);
    return 0;
}
