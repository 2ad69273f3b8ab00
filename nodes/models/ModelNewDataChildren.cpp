/*
 * Finishes a model run on new data: keepOrDrop decides by result code whether a finished child
 * joins the model, and followModel passes a change of the model's tables on to its prediction and
 * validation children.
 */
#include "models/ModelNewDataChildren.h"

#include "core/Msg.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {
namespace ModelNewDataChildren {

void keepOrDrop(NodeBase& model, std::unique_ptr<NodeBase> child, int result, int operation)
{
    if (!child)
        return;
    if (result == 0) {
        // release hands the raw pointer over, so the unique_ptr no longer deletes the child.
        model.PushBackChildNode(child.release());
        return;
    }
    // The text is built before the reset because it needs the child's name.
    const QString text = QCoreApplication::translate("ModelNewDataChildren", "\"%1\" failed with code %2 and was not added.")
                             .arg(child->GetName())
                             .arg(result);
    child.reset();
    emit model.reportMsg(QSharedPointer<Msg>::create(text, Msg::Warning, operation));
}

void followModel(NodeBase& model)
{
    for (NodeBase* child : model.GetChildren()) {
        // qobject_cast gives null for other child types, which are skipped.
        if (auto* prediction = qobject_cast<NodePrediction*>(child))
            prediction->followModel();
        else if (auto* validation = qobject_cast<NodeValidation*>(child))
            validation->followModel();
    }
}

} // namespace ModelNewDataChildren
} // namespace Interfaces
} // namespace VLT
