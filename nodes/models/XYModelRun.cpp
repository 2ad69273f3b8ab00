#include "models/XYModelRun.h"

#include "commands/NodeCommandModelLatent.h"
#include "core/CVIndex.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelNewDataChildren.h"
#include "models/NodeModelXY.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <memory>

namespace VLT {
namespace Interfaces {
namespace XYModelRun {

bool acceptsInputs(const NodeMatrix* calibration, const QStringList& yNames)
{
    const arma::Mat<double>* data = calibration ? calibration->getMat() : nullptr;
    return data && data->n_rows > 0 && data->n_cols > 0 && yNames.size() == 1;
}

bool responseColumn(const NodeMatrix& calibration, const QString& name, arma::mat& y)
{
    const int column = calibration.getY_Title().indexOf(name);
    const arma::Mat<double>* Y = calibration.getY();
    const arma::Mat<double>* data = calibration.getMat();
    if (column < 0 || !Y || !data || arma::uword(column) >= Y->n_cols || Y->n_rows != data->n_rows)
        return false;
    y = Y->col(arma::uword(column));
    return true;
}

bool responseColumns(const NodeMatrix& calibration, const QStringList& names, arma::mat& y)
{
    const arma::Mat<double>* Y = calibration.getY();
    const arma::Mat<double>* data = calibration.getMat();
    if (names.isEmpty() || !Y || !data || Y->n_rows != data->n_rows)
        return false;
    arma::uvec columns(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const int column = calibration.getY_Title().indexOf(names[i]);
        if (column < 0 || arma::uword(column) >= Y->n_cols)
            return false;
        columns(arma::uword(i)) = arma::uword(column);
    }
    y = Y->cols(columns);
    return true;
}

ModelCalibrationFrame frameOf(const NodeMatrix& calibration, const ModelCalibrationFrame& current)
{
    ModelCalibrationFrame frame;
    frame.takeFrameOf(calibration);
    frame.map_YcolGuid_SampleClassTable = current.map_YcolGuid_SampleClassTable;
    frame.markedRowGUIDs = current.markedRowGUIDs;
    frame.unmarkedRowGUIDs = current.unmarkedRowGUIDs;
    frame.markedColGUIDs = current.markedColGUIDs;
    frame.unmarkedColGUIDs = current.unmarkedColGUIDs;
    return frame;
}

arma::Row<double> xWeights(const NodeCommandModelLatent& command, arma::uword variables)
{
    arma::Row<double> w = command.getXWeights();
    if (w.is_empty())
        w.ones(variables);
    return w;
}

arma::Row<double> yWeights(const NodeCommandModelLatent& command, arma::uword responses)
{
    arma::Row<double> w = command.getYWeights();
    if (w.is_empty())
        w.ones(responses);
    return w;
}

arma::Col<unsigned int> foldIndex(const NodeCommandModelLatent& command, arma::uword samples)
{
    arma::Col<unsigned int> index = command.getCVIndex();
    // A stored assignment of the right length is the user's own: it is kept.
    if (index.n_elem != samples)
        (void)VLT::Gfun::makeCVindex(command.getCVType(), command.getFold(), command.getStartIndex(), int(samples),
                                     index);
    return index;
}

void resetResponse(NodeMatrix& matY, const NodeMatrix& calibration, const arma::mat& y, const QStringList& yNames,
                   const QString& title)
{
    matY.resetData(title, y, calibration.getRowNames(), QVector<QStringList>{yNames}, calibration.getRowNamesTitles(),
                   QVector<QString>{title}, SampleClassTableMap(), arma::Mat<double>(), QVector<QString>(),
                   arma::Mat<double>(), QVector<QString>(), nullptr, true);
}

void addValidationChild(NodeModelXY& model, NodeMatrix* validation, const QStringList& yNames, const QString& name,
                        const VLT_VeltraneDLL_Control_Data& control, int operation)
{
    if (!validation)
        return;
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateValidationNode(model.GetNodeType()));
    auto* node = qobject_cast<NodeValidationXY*>(made.get());
    if (!node)
        return;
    node->SetName(name);
    NodeCommandValidationXY transient(QStringLiteral("commandValidationXY"), nullptr);
    const int code = node->Apply2Matrix(validation, yNames, &transient, model, control);
    ModelNewDataChildren::keepOrDrop(model, std::move(made), code, operation);
}

void addPredictionChild(NodeModelXY& model, NodeMatrix* prediction, const QString& name,
                        const VLT_VeltraneDLL_Control_Data& control, int operation)
{
    if (!prediction)
        return;
    std::unique_ptr<NodeBase> made(NodeFactrory::CreatePredictionNode(model.GetNodeType()));
    auto* node = qobject_cast<NodePredictionXY*>(made.get());
    if (!node)
        return;
    node->SetName(name);
    NodeCommandPredictionXY transient(QStringLiteral("commandPredictionXY"), nullptr);
    const int code = node->Apply2Matrix(prediction, &transient, model, control);
    ModelNewDataChildren::keepOrDrop(model, std::move(made), code, operation);
}

} // namespace XYModelRun
} // namespace Interfaces
} // namespace VLT
