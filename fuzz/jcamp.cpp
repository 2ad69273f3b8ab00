// JCAMP-DX text: probed, then read as a simple, a LINK and an NTUPLES file.
#include "FuzzInput.h"

#include "spectra/JcampDx.h"
#include "spectra/SpectrumWarnings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    SpectrumWarnings::setHandler([](const QString&, const QString&) {});
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), int(size));
    JcampDxBlock probe;
    probe.probe(text);
    JcampDxBlock simple(text);
    JcampDxFile link(text, JcampDxFile::Link{});
    JcampDxFile ntuples(text, JcampDxFile::NTuples{});
    return 0;
}
