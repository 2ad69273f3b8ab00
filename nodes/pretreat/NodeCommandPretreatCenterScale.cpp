#include "pretreat/NodeCommandPretreatCenterScale.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatCenterScale");
const QString kCenter = QStringLiteral("vCenter");
const QString kScale = QStringLiteral("vScale");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatCenterScale},
                                        []() -> NodeBase* { return new NodeCommandPretreatCenterScale(nullptr); });
} // namespace

NodeCommandPretreatCenterScale::NodeCommandPretreatCenterScale(NodeBase* parent)
    : NodeCommandPretreat(tr("Scaling"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatCenterScale;
    const auto& defaults = NodeDefultValue::Instance()->getCenterScale();
    setParm(defaults.getCenterMethodDefaultPara(), defaults.getScaleMethodDefaultPara());
}

NodeCommandPretreatCenterScale::~NodeCommandPretreatCenterScale()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatCenterScale::setParm(VLT::CDataPretreat::CenterMethod center,
                                             VLT::CDataPretreat::ScaleMethod scale)
{
    m_center = center;
    m_scale = scale;
    QString text;
    switch (int(center)) {
    case 0: text += tr("%1  Centering Method = Mean\n").arg(1); break;
    case 1: text += tr("%1  Centering Method = Median\n").arg(1); break;
    case 2: text += tr("%1  Centering Method = Min\n").arg(1); break;
    case -1: text += tr("%1  Centering Method = None\n").arg(1); break;
    default: break;
    }
    switch (int(scale)) {
    case 0: text += tr("%1  Scaling Method = Square Standard Deviation\n").arg(2); break;
    case 1: text += tr("%1  Scaling Method= Standard Deviation\n").arg(2); break;
    case 2: text += tr("%1  Scaling Method = Interquartile Range\n").arg(2); break;
    case 3: text += tr("%1  Scaling Method = Range\n").arg(2); break;
    case 4: text += tr("%1  Scaling Method = Median Absolute Deviation\n").arg(2); break;
    case -1: text += tr("%1  Scaling Method = None\n").arg(2); break;
    default: break;
    }
    SetDescription(text);
    return true;
}

NodeBase* NodeCommandPretreatCenterScale::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatCenterScale*>(copy)) {
        command->setParm(m_center, m_scale);
        command->setCenterMat(m_vCenter);
        command->setScaleMat(m_vScale);
    }
    return copy;
}

void NodeCommandPretreatCenterScale::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatCenterScale*>(&other)) {
        setParm(command->m_center, command->m_scale);
        setCenterMat(command->m_vCenter);
        setScaleMat(command->m_vScale);
    }
}

void NodeCommandPretreatCenterScale::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("CenterMethod"), int(m_center));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(m_scale));
    element.appendChild(e);
    XMLIO::Save2XML_Mat<double>(doc, e, m_vCenter, kCenter);
    XMLIO::Save2XML_Mat<double>(doc, e, m_vScale, kScale);
}

void NodeCommandPretreatCenterScale::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    m_center = VLT::CDataPretreat::CenterMethod(e.attribute(QStringLiteral("CenterMethod")).toInt());
    m_scale = VLT::CDataPretreat::ScaleMethod(e.attribute(QStringLiteral("ScaleMethod")).toInt());
    m_vCenter.reset();
    m_vScale.reset();
    XMLIO::ReadXML_Mat<double>(e, m_vCenter, kCenter);
    XMLIO::ReadXML_Mat<double>(e, m_vScale, kScale);
}

void NodeCommandPretreatCenterScale::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(int(m_center)));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(int(m_scale)));
    XMLIO::Save3XML_Mat<double>(writer, m_vCenter, kCenter);
    XMLIO::Save3XML_Mat<double>(writer, m_vScale, kScale);
    writer.writeEndElement();
}

int NodeCommandPretreatCenterScale::Apply2Matrix(NodeMatrix* matrix, QStringList, bool reuseParameters,
                                                 const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start CenterScale to Matrix"), tr("End of CenterScale to Matrix"),
                         tr("Failed in CenterScale to Matrix"), tr("_CenterScale"), tr("CenterScale\n")};
    if (!reuseParameters) {
        return runFrame(
            matrix, texts,
            [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
                // The model changes only when both steps succeed.
                arma::Mat<double> center, scale;
                int code = VLT::CDataPretreat::Center(x, m_center, out, center, 1);
                if (code == 0)
                    code = VLT::CDataPretreat::Scale(out, m_scale, out, scale, 1);
                if (code == 0) {
                    m_vCenter = std::move(center);
                    m_vScale = std::move(scale);
                }
                return code;
            },
            control);
    }

    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;
    const arma::Mat<double>& x = *matrix->getMat();
    // A model of other variables is refused after the start message alone.
    if (x.n_cols != m_vCenter.n_elem || x.n_cols != m_vScale.n_elem)
        return -1;
    arma::Mat<double> out = x;
    out.each_row() -= arma::Row<double>(arma::vectorise(m_vCenter).t());
    out.each_row() /= arma::Row<double>(arma::vectorise(m_vScale).t());
    reportEnd(matrix, texts);
    matrix->setMat(out);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
