#pragma once
// The steps the PCR, PLS and PLS-DA model nodes share around their fit: the
// run from the checks of the inputs to the new-data children, replacing the
// record, and copying. Node is the model node (it befriends this class) and
// Command the class of its command.

#include "core/Msg.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelNewDataChildren.h"
#include "models/XYModelRun.h"

#include <QSharedPointer>

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Command>
class XYModelSteps
{
public:
    // fit(data, y, command, record) gives 0 on success. The calibration's
    // description and the response are taken over only with a successful fit,
    // so a failed re-run leaves the node as it was.
    template <class Fit>
    static int apply(Node& node, NodeMatrix* calibration, NodeMatrix* validation, NodeMatrix* prediction,
                     const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control,
                     NodeBase::NodeType commandType, const QString& startMessage, const QString& modelName,
                     Fit&& fit)
    {
        return apply(node, calibration, validation, prediction, yNames, control, commandType, int(commandType),
                     startMessage, modelName, std::forward<Fit>(fit));
    }

    // As above, the start message under operation.
    template <class Fit>
    static int apply(Node& node, NodeMatrix* calibration, NodeMatrix* validation, NodeMatrix* prediction,
                     const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control,
                     NodeBase::NodeType commandType, int operation, const QString& startMessage,
                     const QString& modelName, Fit&& fit)
    {
        if (!XYModelRun::acceptsInputs(calibration, yNames))
            return -1;
        node.setYNames(yNames);
        arma::mat y;
        if (!XYModelRun::responseColumn(*calibration, yNames.first(), y))
            return -1;
        return run(node, *calibration, y, validation, prediction, yNames, control, commandType, operation,
                   startMessage, modelName, std::forward<Fit>(fit));
    }

    // As apply, with one or more responses taken in the order of yNames and
    // the start message under operation. A name missing among the Y titles
    // gives -1 before anything changes.
    template <class Fit>
    static int applyResponses(Node& node, NodeMatrix* calibration, NodeMatrix* validation, NodeMatrix* prediction,
                              const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control,
                              NodeBase::NodeType commandType, int operation, const QString& startMessage,
                              const QString& modelName, Fit&& fit)
    {
        const arma::Mat<double>* data = calibration ? calibration->getMat() : nullptr;
        if (!data || data->n_rows == 0 || data->n_cols == 0 || yNames.isEmpty())
            return -1;
        arma::mat y;
        if (!XYModelRun::responseColumns(*calibration, yNames, y))
            return -1;
        node.setYNames(yNames);
        return run(node, *calibration, y, validation, prediction, yNames, control, commandType, operation,
                   startMessage, modelName, std::forward<Fit>(fit));
    }

    // Replaces the record and builds the four result folders anew.
    template <class Record>
    static void replaceRecord(Node& node, Record model)
    {
        node.m_model = std::move(model);
        if (NodeBase* overview = node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false))
            node.RemoveChildNode(overview);
        for (NodeBase::NodeType type :
             {NodeBase::NT_NodeFoldResult, NodeBase::NT_NodeFoldValidation, NodeBase::NT_NodeFoldPlots})
            if (NodeBase* folder = node.GetSubNode(type, false))
                node.RemoveChildNode(folder);
        (void)node.AddResultNodes();
        // Plots of the prediction and validation children showed the folders just removed.
        ModelNewDataChildren::followModel(node);
    }

    static NodeBase* clone(const Node& node)
    {
        NodeBase* copy = node.NodeModelXY::Clone();
        if (auto* model = qobject_cast<Node*>(copy)) {
            replaceRecord(*model, node.m_model);
            ModelNewDataChildren::followCopy(*model, node);
        }
        return copy;
    }

    static void cloneFrom(Node& node, const NodeBase& other)
    {
        const auto* source = qobject_cast<const Node*>(&other);
        if (!source || source == &node)
            return;
        node.NodeModelXY::CloneFrom(other);
        node.m_model = source->m_model;
        (void)node.AddResultNodes();
        ModelNewDataChildren::followCopy(node, other);
    }

private:
    template <class Fit>
    static int run(Node& node, NodeMatrix& calibration, const arma::mat& y, NodeMatrix* validation,
                   NodeMatrix* prediction, const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control,
                   NodeBase::NodeType commandType, int operation, const QString& startMessage,
                   const QString& modelName, Fit&& fit)
    {
        const arma::Mat<double>& data = *calibration.getMat();
        ModelCalibrationFrame frame = XYModelRun::frameOf(calibration, node.m_frame);

        emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, operation));

        auto* command = qobject_cast<Command*>(node.GetSubNode(commandType, true));
        if (!command)
            return -1;

        decltype(node.m_model) fitted;
        const int result = fit(data, y, *command, fitted);
        if (result != 0)
            return result;

        node.m_frame = std::move(frame);
        XYModelRun::resetResponse(node.m_matY, calibration, y, yNames, Node::tr("Y"));
        node.m_model = std::move(fitted);

        const int built = node.AddResultNodes();
        if (built != 0)
            return built;

        XYModelRun::addValidationChild(node, validation, yNames, Node::tr("New Data Validation"), control, operation);
        XYModelRun::addPredictionChild(node, prediction, Node::tr("Unknown Data Prediction"), control, operation);

        node.addDisplayInformationOfModelNode(modelName, node.GetName(), command);
        node.reportComponentCount(command->getMaxPC(), node.m_model.MaxPC, static_cast<long long>(data.n_rows),
                                  static_cast<long long>(data.n_cols), commandType);
        return 0;
    }
};

} // namespace Interfaces
} // namespace VLT
