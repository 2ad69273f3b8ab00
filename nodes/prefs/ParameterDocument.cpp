/*
 * Builds a preference document in memory by letting the store fill its root element, then hands
 * the finished text to WholeFile for writing.
 */
#include "prefs/ParameterDocument.h"

#include "core/NodeBase.h"
#include "io/WholeFile.h"

#include <QDomDocument>
#include <QDomImplementation>

namespace VLT {
namespace Interfaces {
namespace ParameterDocument {

QByteArray text(NodeBase& store)
{
    const QString kind = QStringLiteral("DefaultParameterProject");
    QDomImplementation implementation;
    QDomDocument doc(implementation.createDocumentType(kind, QString(), QString()));
    QDomElement root = doc.createElement(kind);
    doc.appendChild(root);
    // root already belongs to doc, so what the store adds here appears in the text below.
    store.Save2XML(doc, root);
    return doc.toByteArray(2);
}

bool write(const QString& path, NodeBase& store, QString* error)
{
    return WholeFile::write(path, text(store), error);
}

} // namespace ParameterDocument
} // namespace Interfaces
} // namespace VLT
