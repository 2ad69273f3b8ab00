#include "validation/NodeModelMLRValidation.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelMLR.h"
#include "models/XYModelRun.h"
#include "prediction/RecordNewSampleSteps.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelMLRValidation, NodeValidationXY, NodeModelMLR, &NodeModelMLR::getMLRModel>;
// The prediction node's element name, kept for the validation record too.
const QString kElement = QStringLiteral("MLRPrediction");

NodeBase* make()
{
    return new NodeModelMLRValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelMLRValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelMLR}, &make);
} // namespace

NodeModelMLRValidation::NodeModelMLRValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelMLRValidation;
}

NodeModelMLRValidation::~NodeModelMLRValidation()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelMLRValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    const arma::Mat<double>* data = matrix ? matrix->getMat() : nullptr;
    if (!data || data->n_rows == 0 || data->n_cols == 0 || yNames.size() != model.getYNames().size())
        return -1;
    arma::mat y(data->n_rows, arma::uword(yNames.size()));
    for (int i = 0; i < yNames.size(); ++i) {
        arma::mat column;
        if (!XYModelRun::responseColumn(*matrix, yNames.at(i), column))
            return -1;
        y.col(arma::uword(i)) = column;
    }
    setYNames(yNames);
    m_frame = XYModelRun::frameOf(*matrix, m_frame);
    if (!Steps::takeModel(*this, model))
        return -1;
    XYModelRun::resetResponse(m_matY, *matrix, y, yNames, tr("Y"));
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start MLR Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelMLR));
    const int result = VLT::MLR::mlr4new(*data, y, *m_modelRecord, m_validation);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of MLR Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelMLR));
    addDisplayInformationOfValidationNode(GetName());
    return 0;
}

int NodeModelMLRValidation::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Validation"));
    if (!folder)
        return -1;
    ResultAxis responses;
    responses.names = {m_yNames};
    responses.titles = {tr("Y Names")};
    Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_validation.YPredicted, responses);
    Steps::sampleTable(*this, folder, "Y Predicted Error", tr("Y Predicted Error"), m_validation.YPredictedError,
                       responses);
    return 0;
}

void NodeModelMLRValidation::setMLR_Validation(VLT::MLR::MLR_Validation record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_validation, std::move(record), rebuild, tr("Validation"));
}

NodeBase* NodeModelMLRValidation::Clone() const
{
    return Steps::clone(*this, &NodeModelMLRValidation::m_validation, &NodeModelMLRValidation::setMLR_Validation);
}

void NodeModelMLRValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelMLRValidation::m_validation,
                     &NodeModelMLRValidation::setMLR_Validation);
}

void NodeModelMLRValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelMLRValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelMLRValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(m_validation.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(m_validation.ScaleMethod));
    e.setAttribute(QStringLiteral("bIntercept"), m_validation.bIntercept ? 1 : 0);
    ModelRecordXml::DomWriter writer(doc, e);
    writer("YPredicted", m_validation.YPredicted);
    writer("YPredictedError", m_validation.YPredictedError);
}

void NodeModelMLRValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::MLR::MLR_Validation r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(ModelRecordXml::intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    r.bIntercept = ModelRecordXml::intAttribute(e, "bIntercept") != 0;
    ModelRecordXml::DomReader reader(e);
    reader("YPredicted", r.YPredicted);
    reader("YPredictedError", r.YPredictedError);
    m_validation = std::move(r);
}

} // namespace Interfaces
} // namespace VLT
