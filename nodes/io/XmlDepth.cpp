#include "io/XmlDepth.h"

#include <QXmlStreamReader>

namespace VLT {
namespace Interfaces {
namespace XmlDepth {

bool parse(const QByteArray& xml, QDomDocument& doc)
{
    return withinLimits(xml) && doc.setContent(xml);
}

bool withinLimits(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    int nodes = 0;
    // "Child" flags of the open elements, so that closing one knows what it was.
    QVector<bool> isChild;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const bool child = reader.name() == QLatin1String("Child");
            isChild.append(child);
            nodes += child ? 1 : 0;
            if (++depth > kMaxElementDepth || nodes > kMaxNodeDepth)
                return false;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!isChild.isEmpty()) {
                nodes -= isChild.last() ? 1 : 0;
                isChild.removeLast();
            }
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

int childDepth(const QDomElement& e, int limit)
{
    int depth = 0;
    for (QDomNode n = e; !n.isNull() && depth <= limit; n = n.parentNode())
        if (n.isElement() && n.toElement().tagName() == QLatin1String("Child"))
            ++depth;
    return depth;
}

} // namespace XmlDepth
} // namespace Interfaces
} // namespace VLT
