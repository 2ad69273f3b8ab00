// The preference file, read the way the program reads it at start.
#include "FuzzInput.h"

#include "io/XmlDepth.h"
#include "prefs/nodePreferenceValue.h"

using namespace VLT::Interfaces;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QByteArray content = FuzzInput::bytes(data, size);
    QDomDocument doc;
    if (!XmlDepth::withinLimits(content) || !doc.setContent(content))
        return 0;
    QDomElement root = doc.documentElement();
    nodePreferenceValue::Instance()->ReadFromXML_Content(root);
    return 0;
}
