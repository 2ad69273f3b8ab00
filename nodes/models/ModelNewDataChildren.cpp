#include "models/ModelNewDataChildren.h"

#include "core/Msg.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {
namespace ModelNewDataChildren {

namespace {
// False when child is no Node; the copies' children are copies themselves,
// linked until now to the model they were copied with.
template <class Node>
bool adopt(NodeBase* child, NodeBase& model, const NodeBase& source)
{
    auto* node = qobject_cast<Node*>(child);
    if (!node)
        return false;
    const QString guid = node->get_GUID_Model();
    if (guid == source.GetGUID() || guid == model.GetGUID()) {
        node->setGUID_Model(model.GetGUID());
        node->UpdateNodeGUID2NodePtr();
        node->followModel();
    }
    return true;
}
} // namespace

void followCopy(NodeBase& model, const NodeBase& source)
{
    for (NodeBase* child : model.GetChildren())
        (void)(adopt<NodePredictionX>(child, model, source) || adopt<NodePredictionXY>(child, model, source)
               || adopt<NodeValidationX>(child, model, source) || adopt<NodeValidationXY>(child, model, source));
}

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

void followModel(NodeBase& model)
{
    for (NodeBase* child : model.GetChildren()) {
        if (auto* prediction = qobject_cast<NodePrediction*>(child))
            prediction->followModel();
        else if (auto* validation = qobject_cast<NodeValidation*>(child))
            validation->followModel();
    }
}

} // namespace ModelNewDataChildren
} // namespace Interfaces
} // namespace VLT
