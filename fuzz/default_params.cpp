// The default-parameter store read from a file's XML.
#include "FuzzInput.h"

#include "io/XmlDepth.h"
#include "prefs/NodeDefultValue.h"

using namespace VLT::Interfaces;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QByteArray content = FuzzInput::bytes(data, size);
    QDomDocument doc;
    // The limits are checked on the raw bytes first, and the short circuit keeps a document beyond
    // them from reaching the DOM parser at all.
    if (!XmlDepth::withinLimits(content) || !doc.setContent(content))
        return 0;
    QDomElement root = doc.documentElement();
    NodeDefultValue::Instance()->ReadFromXML_Content(root);
    return 0;
}
