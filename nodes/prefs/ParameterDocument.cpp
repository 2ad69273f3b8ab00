#include "prefs/ParameterDocument.h"

#include "core/NodeBase.h"

#include <QDomDocument>
#include <QDomImplementation>
#include <QSaveFile>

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
    store.Save2XML(doc, root);
    return doc.toByteArray(2);
}

bool write(const QString& path, NodeBase& store)
{
    const QByteArray content = text(store);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ParameterDocument
} // namespace Interfaces
} // namespace VLT
