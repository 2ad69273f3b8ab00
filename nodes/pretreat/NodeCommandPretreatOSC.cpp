/*
 * Runs orthogonal signal correction in two modes that share the stored matrices. A fit picks the
 * response columns by title, then writes m_mW, m_mP and m_mT; a reuse run applies m_mW and m_mP to
 * new data. Reuse therefore needs an earlier fit, or matrices brought in by setParm, a clone or a
 * project file.
 */
#include "pretreat/NodeCommandPretreatOSC.h"

#include "core/NodeFactrory.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "pretreat/ScatterCorrection.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatOSC");
const QString kW = QStringLiteral("mW");
const QString kP = QStringLiteral("mP");
const QString kT = QStringLiteral("mT");

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatOSC},
                                        []() -> NodeBase* { return new NodeCommandPretreatOSC(nullptr); });
} // namespace

NodeCommandPretreatOSC::NodeCommandPretreatOSC(NodeBase* parent) : NodeCommandPretreat(tr("OSC"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatOSC;
    setParm(int(NodeDefultValue::Instance()->getOSC().getCompDefaultPara()));
}

NodeCommandPretreatOSC::~NodeCommandPretreatOSC()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatOSC::setParm(int components)
{
    // Changes the count and the description; the matrices stay as the last fit or load left them.
    m_nComp = std::max(components, 1);
    SetDescription(tr("Comp %1").arg(m_nComp));
    return true;
}

bool NodeCommandPretreatOSC::setParm(int components, const arma::Mat<double>& W, const arma::Mat<double>& P,
                                     const arma::Mat<double>& T)
{
    m_mW = W;
    m_mP = P;
    m_mT = T;
    // The count goes through the other overload, so the clamp and the description are kept in one
    // place.
    return setParm(components);
}

NodeBase* NodeCommandPretreatOSC::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatOSC*>(copy))
        command->setParm(m_nComp, m_mW, m_mP, m_mT);
    return copy;
}

void NodeCommandPretreatOSC::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatOSC*>(&other))
        setParm(command->m_nComp, command->m_mW, command->m_mP, command->m_mT);
}

void NodeCommandPretreatOSC::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    e.setAttribute(QStringLiteral("nComp"), m_nComp);
    e.setAttribute(QStringLiteral("OSCMethod"), m_nOSCMethod);
    // The element is a shared handle, so the matrices appended to it below still end up in the
    // document.
    element.appendChild(e);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mW, kW);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mP, kP);
    XMLIO::Save2XML_Mat<double>(doc, e, m_mT, kT);
}

void NodeCommandPretreatOSC::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without this element the node keeps its present count and matrices.
    if (e.isNull())
        return;
    // A missing or unreadable number gives 0, which a later fit turns into BadInput.
    m_nComp = e.attribute(QStringLiteral("nComp")).toInt();
    m_nOSCMethod = e.attribute(QStringLiteral("OSCMethod")).toInt();
    // Emptied before reading, so that no matrix of an earlier state can remain if the file lacks
    // one.
    m_mW.reset();
    m_mP.reset();
    m_mT.reset();
    XMLIO::ReadXML_Mat<double>(e, m_mW, kW);
    XMLIO::ReadXML_Mat<double>(e, m_mP, kP);
    XMLIO::ReadXML_Mat<double>(e, m_mT, kT);
}

void NodeCommandPretreatOSC::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // The stream writer accepts attributes just after the start element, so both must precede the
    // matrices.
    writer.writeAttribute(QStringLiteral("nComp"), QString::number(m_nComp));
    writer.writeAttribute(QStringLiteral("OSCMethod"), QString::number(m_nOSCMethod));
    XMLIO::Save3XML_Mat<double>(writer, m_mW, kW);
    XMLIO::Save3XML_Mat<double>(writer, m_mP, kP);
    XMLIO::Save3XML_Mat<double>(writer, m_mT, kT);
    writer.writeEndElement();
}

int NodeCommandPretreatOSC::Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                                         const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start OSC to Matrix"), tr("End of OSC to Matrix"), tr("Failed in OSC to Matrix"),
                         tr("_OSC"), tr("OSC\n")};
    // Reuse needs no responses, so it returns before the Y columns are looked up; the scores m_mT
    // are not used either.
    if (reuseParameters) {
        return runFrame(
            matrix, texts,
            [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
                return int(VLT::CDataPretreat::OSC4New(x, out, m_mW, m_mP));
            },
            control);
    }
    // The responses in the order the caller names them; unknown titles are skipped.
    arma::Mat<double> y;
    if (matrix && matrix->getY()) {
        const arma::Mat<double>& all = *matrix->getY();
        const QVector<QString>& titles = matrix->getY_Title();
        std::vector<arma::uword> columns;
        // With Y titles A, B, C and requested titles C, X, A, the columns become 2, 0, and y holds
        // C then A. A title requested twice gives its column twice.
        for (const QString& title : responseTitles) {
            const int at = titles.indexOf(title);
            // The sign is tested before the cast, as -1 would become a huge unsigned index. The
            // second test covers a title list longer than the Y matrix.
            if (at >= 0 && arma::uword(at) < all.n_cols)
                columns.push_back(arma::uword(at));
        }
        // If nothing matched, y stays empty and is passed to the fit like that.
        if (!columns.empty())
            y = all.cols(arma::uvec(columns));
    }
    // The lower bound is tested first so that a negative count is not cast to unsigned. With 5
    // rows, 5 components are accepted and 6 give BadInput.
    return runFrame(
        matrix, texts,
        [this, &y](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // A count read from a file is not clamped.
            if (m_nComp < 1 || arma::uword(m_nComp) > x.n_rows)
                return int(VLT::BadInput);
            // Writes straight into the members, so a fit changes what later reuse runs, clones and
            // saves see.
            return int(VLT::CDataPretreat::OSC(x, y, m_nComp, out, m_mW, m_mP, m_mT));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
