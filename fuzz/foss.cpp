// A FOSS export: the header-only reader, then the full reader.
#include "FuzzInput.h"

#include "spectra/FossFile.h"
#include "spectra/SpectrumWarnings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    // Set before the first read, so that a warning raised by either reader ends in this empty
    // handler.
    SpectrumWarnings::setHandler([](const QString&, const QString&) {});
    const QString path = FuzzInput::toFile(data, size, ".dat");
    ReadFoss_Result header;
    FossFile::readFossFileDescriptionsInfo(path, header);
    // The full read gets its own result, not the one the header pass filled.
    ReadFoss_Result result;
    FossFile::readFossFile(path, result);
    return 0;
}
