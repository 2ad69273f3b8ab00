#pragma once
// Project-file form of a model command's parameter block: one element named after
// the command class, the scalars as decimal attributes and the vectors as matrix elements.

#include "core/VeltraneQTNodes_global.h"
#include "commands/ModelCommandParameters.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT ModelCommandXml
{
public:
    struct Layout
    {
        QString elementName;     // e.g. "NodeCommandModelPLS"
        QString algorithmKey;    // e.g. "PLS_Algorithm"
        bool hasYWeights = true;
    };

    static void save(QDomDocument& doc, QDomElement& nodeElement, const Layout& layout,
                     const ModelCommandParameters& p);
    // Returns false, leaving p untouched, when the class element is missing. Missing
    // attributes read as 0 and missing vectors as empty; nothing is corrected.
    static bool read(const QDomElement& nodeElement, const Layout& layout,
                     ModelCommandParameters& p);
    static void save(QXmlStreamWriter& writer, const Layout& layout,
                     const ModelCommandParameters& p);
};

} // namespace Interfaces
} // namespace VLT
