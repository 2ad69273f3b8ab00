#pragma once
// The steps the PCR and PLS validation nodes share: finding their model,
// running the validation, replacing the record, copying and reading. Node is
// the validation node (it befriends this class), Model its model node and
// RecordOf the model node's getter of its record.

#include "core/Msg.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"
#include "prediction/PredictionResultTree.h"
#include "validation/NodeValidation.h"

#include <QSharedPointer>

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Model, auto RecordOf>
class XYValidationSteps
{
public:
    // Whether the start is reported (and the response reset) before the model
    // given is checked, or only for a model of the right type.
    enum class Start { BeforeModelCheck, AfterModelCheck };

    static void link(Node& node, Model* model)
    {
        node.m_model = model;
        node.m_modelRecord = model ? (model->*RecordOf)() : nullptr;
    }
    // The model that carries the node's model GUID, if any.
    static void linkByGuid(Node& node)
    {
        link(node, qobject_cast<Model*>(NodeHashMap::FindNode(node.get_GUID_Model())));
    }

    // predict(x, y, modelRecord, components, validation) gives 0 on success.
    template <class Predict>
    static int apply(Node& node, NodeMatrix* matrix, const QStringList& yNames, const NodeModelXY& model,
                     Start start, const QString& startMessage, const QString& endMessage,
                     NodeBase::NodeType command, Predict&& predict)
    {
        if (!XYModelRun::acceptsInputs(matrix, yNames))
            return -1;
        node.setYNames(yNames);
        arma::mat y;
        if (!XYModelRun::responseColumn(*matrix, yNames.first(), y))
            return -1;
        // The class tables are the node's own, not the new matrix's.
        node.m_frame = XYModelRun::frameOf(*matrix, node.m_frame);

        auto* typed = qobject_cast<Model*>(const_cast<NodeModelXY*>(&model));
        auto begin = [&] {
            XYModelRun::resetResponse(node.m_matY, *matrix, y, yNames, Node::tr("Y"));
            emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, command));
        };
        if (start == Start::BeforeModelCheck) {
            begin();
            link(node, typed);
            if (!typed)
                return -1;
        } else {
            if (!typed)
                return -1;
            link(node, typed);
        }
        node.setGUID_Model(typed->GetGUID());
        if (start == Start::AfterModelCheck)
            begin();

        const int result = predict(*matrix->getMat(), y, *node.m_modelRecord, node.m_modelRecord->MaxPC,
                                   node.m_validation);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;

        emit node.reportMsg(QSharedPointer<Msg>::create(endMessage, Msg::Information, command));
        node.addDisplayInformationOfValidationNode(node.GetName());
        return 0;
    }

    // Replaces the record; with rebuild the three folders go and are built anew.
    template <class Validation>
    static void replaceRecord(Node& node, Validation validation, bool rebuild)
    {
        node.m_validation = std::move(validation);
        if (!rebuild) {
            // The views of the residual matrices refer to the elements of the
            // former record: they follow the new one, or go where it has none.
            NodeBase* results = node.GetSubNode(NodeBase::NT_NodeFoldResult, false);
            PredictionResultTree::pruneFamily(results, QStringLiteral("X Residuals"),
                                              QStringLiteral("X Residuals [PC %1]"),
                                              node.m_validation.xResiduals.n_elem);
            PredictionResultTree::repointFamily(results, QStringLiteral("X Residuals"),
                                                QStringLiteral("X Residuals [PC %1]"), node.m_validation.xResiduals);
            return;
        }
        if (NodeBase* overview = node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false))
            node.RemoveChildNode(overview);
        for (NodeBase::NodeType type : {NodeBase::NT_NodeFoldPlots, NodeBase::NT_NodeFoldResult})
            if (NodeBase* folder = node.GetSubNode(type, false))
                node.RemoveChildNode(folder);
        (void)node.AddResultNodes();
    }

    static NodeBase* clone(const Node& node)
    {
        NodeBase* copy = node.NodeValidationXY::Clone();
        auto* validation = qobject_cast<Node*>(copy);
        if (!validation)
            return copy;
        if (NodeBase* parent = validation->GetParent())
            validation->setGUID_Model(parent->GetGUID());
        // Without a parent the copy keeps validating the model it was copied from.
        validation->UpdateNodeGUID2NodePtr();
        replaceRecord(*validation, node.m_validation, true);
        return copy;
    }

    static void cloneFrom(Node& node, const NodeBase& other)
    {
        const auto* source = qobject_cast<const Node*>(&other);
        if (!source || source == &node)
            return;
        node.NodeValidationXY::CloneFrom(other);
        if (NodeBase* parent = source->GetParent())
            node.setGUID_Model(parent->GetGUID());
        node.UpdateNodeGUID2NodePtr();
        replaceRecord(node, source->m_validation, true);
    }

    static void updateLinks(Node& node)
    {
        node.NodeValidationXY::UpdateNodeGUID2NodePtr();
        linkByGuid(node);
    }

    static void readChildren(Node& node, QDomElement& element)
    {
        node.NodeValidationXY::ReadFromXML_Children(element);
        linkByGuid(node);
        (void)node.AddResultNodes();
    }
};

} // namespace Interfaces
} // namespace VLT
