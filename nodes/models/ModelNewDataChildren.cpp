#include "models/ModelNewDataChildren.h"

#include "core/Msg.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {
namespace ModelNewDataChildren {

void keepOrDrop(NodeBase& model, std::unique_ptr<NodeBase> child, int result, int operation)
{
    if (!child)
        return;
    if (result == 0) {
        model.PushBackChildNode(child.release());
        return;
    }
    const QString text = QCoreApplication::translate("ModelNewDataChildren", "\"%1\" failed with code %2 and was not added.")
                             .arg(child->GetName())
                             .arg(result);
    child.reset();
    emit model.reportMsg(QSharedPointer<Msg>::create(text, Msg::Warning, operation));
}

} // namespace ModelNewDataChildren
} // namespace Interfaces
} // namespace VLT
