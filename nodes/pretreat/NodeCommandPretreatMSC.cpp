/*
 * Applies multiplicative scatter correction to a matrix and keeps the fitted model in the command.
 * A run without reuseParameters passes the model members to the fitting routine; a run with it
 * corrects other samples against the same members, so a fit, a loaded file or setParm has to come
 * first. Cloning and both XML formats carry the whole model, so a copied or reloaded command can
 * correct new samples without a new fit.
 */
#include "pretreat/NodeCommandPretreatMSC.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "prefs/NodeDefultValue.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatMSC");
const QString kMean = QStringLiteral("mMean");
const QString kAcoeff = QStringLiteral("mAcoeff");
const QString kBcoeff = QStringLiteral("mBcoeff");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatMSC},
                                        []() -> NodeBase* { return new NodeCommandPretreatMSC(nullptr); });
} // namespace

NodeCommandPretreatMSC::NodeCommandPretreatMSC(NodeBase* parent) : NodeCommandPretreat(tr("MSC"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatMSC;
    const auto& defaults = NodeDefultValue::Instance()->getMSC();
    // The reference starts out empty, so a reuse run on a new command ends in BadInput until a
    // model is present.
    setParm(arma::Mat<double>(), defaults.getMeanDefaultPara(), arma::Mat<double>(), arma::Mat<double>(),
            defaults.getdMSCMethodDefaultPara());
}

NodeCommandPretreatMSC::~NodeCommandPretreatMSC()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatMSC::setParm(const arma::Mat<double>& meanSpectrum, double meanValue,
                                     const arma::Mat<double>& aCoeff, const arma::Mat<double>& bCoeff,
                                     VLT::CDataPretreat::MSCMethod method)
{
    m_mMean = meanSpectrum;
    m_dMean = meanValue;
    m_mAcoeff = aCoeff;
    m_mBcoeff = bCoeff;
    m_method = method;
    // Converted to int because the value may come from a file and match no named method; such a
    // number leaves the description as it was.
    switch (int(method)) {
    case 0: SetDescription(tr("Full MSC")); break;
    case 1: SetDescription(tr("Common Offset")); break;
    case 2: SetDescription(tr("Common Amplification")); break;
    default: break;
    }
    return true;
}

bool NodeCommandPretreatMSC::setParm(VLT::CDataPretreat::MSCMethod method)
{
    // The reference and coefficients are kept, so a following reuse run applies the new method to
    // the model already stored.
    m_method = method;
    return true;
}

NodeBase* NodeCommandPretreatMSC::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    // Uses the full setParm, so the copy receives the matrices as well as the method and its
    // description.
    if (auto* command = qobject_cast<NodeCommandPretreatMSC*>(copy))
        command->setParm(m_mMean, m_dMean, m_mAcoeff, m_mBcoeff, m_method);
    return copy;
}

void NodeCommandPretreatMSC::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatMSC*>(&other))
        setParm(command->m_mMean, command->m_dMean, command->m_mAcoeff, command->m_mBcoeff, command->m_method);
}

void NodeCommandPretreatMSC::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("dMean"), m_dMean);
    e.setAttribute(QStringLiteral("MSCMethod"), int(m_method));
    // A QDomElement is a handle to a shared node, so the matrices added to e after this call still
    // end up in the document.
    element.appendChild(e);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mMean, kMean);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mAcoeff, kAcoeff);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mBcoeff, kBcoeff);
}

void NodeCommandPretreatMSC::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element the present model stays untouched.
    if (e.isNull())
        return;
    m_dMean = e.attribute(QStringLiteral("dMean")).toDouble();
    m_method = VLT::CDataPretreat::MSCMethod(e.attribute(QStringLiteral("MSCMethod")).toInt());
    // Emptied before reading, so that no matrix of an earlier model can remain beside newly read
    // ones.
    m_mMean.reset();
    m_mAcoeff.reset();
    m_mBcoeff.reset();
    XMLIO::ReadXML_Mat<double>(e, m_mMean, kMean);
    XMLIO::ReadXML_Mat<double>(e, m_mAcoeff, kAcoeff);
    XMLIO::ReadXML_Mat<double>(e, m_mBcoeff, kBcoeff);
}

void NodeCommandPretreatMSC::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // QXmlStreamWriter accepts attributes only before an element's content, so both are written
    // ahead of the matrices.
    writer.writeAttribute(QStringLiteral("dMean"), QString::number(m_dMean, 'g', 6));
    writer.writeAttribute(QStringLiteral("MSCMethod"), QString::number(int(m_method)));
    XMLIO::Save3XML_Mat<double>(writer, m_mMean, kMean);
    XMLIO::Save3XML_Mat<double>(writer, m_mAcoeff, kAcoeff);
    XMLIO::Save3XML_Mat<double>(writer, m_mBcoeff, kBcoeff);
    writer.writeEndElement();
}

int NodeCommandPretreatMSC::Apply2Matrix(NodeMatrix* matrix, QStringList, bool reuseParameters,
                                         const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start MSC to Matrix"), tr("End of MSC to Matrix"), tr("Failed in MSC to Matrix"),
                         tr("_MSC"), tr("MSC\n")};
    // The lambda works on the members through this, so the model outlives the run and is there for
    // saving or for the next matrix.
    return runFrame(
        matrix, texts,
        [this, reuseParameters](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // A fit needs no check of the stored reference, whose size may differ from this
            // matrix. Reuse does: a reference of 700 values cannot correct samples with 350
            // variables and gives BadInput.
            if (!reuseParameters)
                return int(VLT::CDataPretreat::MSC(x, out, m_mMean, m_dMean, m_mAcoeff, m_mBcoeff, m_method, 1));
            // A model that was never fitted, or fitted on other variables, cannot
            // serve these samples, whatever the method.
            if (m_mMean.is_empty() || m_mMean.n_elem != x.n_cols)
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::MSC4New(x, out, m_mMean, m_dMean, m_mAcoeff, m_mBcoeff, m_method, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
