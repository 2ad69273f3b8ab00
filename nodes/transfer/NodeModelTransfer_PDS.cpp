/*
 * Runs piecewise direct standardisation as a node and keeps its result in m_pds. Apply2Matrix
 * passes the texts to the shared runTransfer, which calls back computeTransfer; that takes the
 * settings from the PDS command and lets VLT::PDS::build fill the record. Tables, copies and XML
 * all start from this record. m_rankColumn is a second, derived copy of the local ranks, and it
 * has to be renewed whenever m_pds changes and is to be shown.
 */
#include "transfer/NodeModelTransfer_PDS.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/ResultTables.h"
#include "transfer/TransferCommands.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("NodeModelTransfer_PDS");

// Holds only the array members, which have a form common to all three XML visitors. The scalar
// settings are attributes and are handled separately in each Save and Read method, so a new
// setting must be added in three places.
template <typename Record, typename Visitor>
void visitMembers(Record& r, Visitor&& v)
{
    v("pFM", r.pFM);
    v("pFabcV", r.pFabcV);
    v("pLocalRankV", r.pLocalRankV);
}

NodeBase* makeNamed()
{
    return new NodeModelTransfer_PDS(NodeModelTransfer_PDS::tr("Unknown"));
}

NodeBase* makeEmpty()
{
    return new NodeModelTransfer_PDS(QString());
}

using T = NodeFactrory::Table;
using NT = NodeBase::NodeType;
const NodeFactoryRegistrar registerModel(T::Model, {NodeBase::NT_NodeCommandModelTransfer_PDS}, &makeNamed);
// The composite types for family digits 0 to 13. Digit 10, for example, gives 0x240001 + 0xa0 =
// 0x2400a1.
const NodeFactoryRegistrar registerNode(
    T::Node,
    {NT(0x240001), NT(0x240011), NT(0x240021), NT(0x240031), NT(0x240041), NT(0x240051), NT(0x240061),
     NT(0x240071), NT(0x240081), NT(0x240091), NT(0x2400a1), NT(0x2400b1), NT(0x2400c1), NT(0x2400d1)},
    &makeEmpty);
} // namespace

NodeModelTransfer_PDS::NodeModelTransfer_PDS(const QString& name, NodeBase* parent) : NodeModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer_PDS;
    m_transferType = NT_NodeModelTransfer_PDS;
}

NodeModelTransfer_PDS::~NodeModelTransfer_PDS()
{
    // Must stay in this destructor: after its body the record and the rank column that the tables
    // show are destroyed.
    EmitSignal_aboutToBeDeleted();
}

int NodeModelTransfer_PDS::Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix*, NodeMatrix* validation,
                                        NodeMatrix* prediction, const QStringList& yTitles,
                                        const VLT_VeltraneDLL_Control_Data& control)
{
    // Leaves appliersOptional and keepComputeCode at false, so whatever code computeTransfer fails
    // with, the run reports -1.
    const RunTexts texts{tr("PDS"),
                         NodeType(0x21B00),
                         NT_NodeCommandModelTransfer_PDS,
                         tr("Start PDS Running."),
                         tr("End of PDS Running."),
                         tr("PDS Parameters"),
                         tr("PDS Validation"),
                         tr("PDS Prediction")};
    return runTransfer(texts, slave, master, validation, prediction, yTitles, control);
}

int NodeModelTransfer_PDS::computeTransfer(NodeCommandModelTransfer& command, const arma::Mat<double>& master,
                                           const arma::Mat<double>& slave)
{
    // The settings exist only on the PDS command class, so a command of another class cannot be
    // used and gives -1 before the record is touched.
    auto* pds = qobject_cast<NodeCommandModelTransfer_PDS*>(&command);
    if (!pds)
        return -1;
    // Positional as well: window, maximum component count, tolerance, background flag.
    const VLT::PDS::Settings settings{pds->getWind(), pds->getMaxPC(), pds->getTol(), pds->getABC()};
    return VLT::PDS::build(master, slave, settings, m_pds);
}

void NodeModelTransfer_PDS::setTransferModelNodeType(NodeType modelType)
{
    // Restores the plain method code, which the appliers are chosen by; the family goes into the
    // composite type only.
    m_transferType = NT_NodeModelTransfer_PDS;
    setCompositeType(NT_NodeModelTransfer_PDS, modelType, false);
}

void NodeModelTransfer_PDS::copyRecordFrom(const NodeModelTransfer& other)
{
    // A node of another class casts to null and leaves this record alone. The rank column is
    // copied along with the record so that the two agree in the copy.
    if (const auto* source = qobject_cast<const NodeModelTransfer_PDS*>(&other)) {
        m_pds = source->m_pds;
        m_rankColumn = source->m_rankColumn;
    }
}

int NodeModelTransfer_PDS::AddResultNodes()
{
    NodeBase* folder = GetSubNode(NT_NodeFoldResult, true);
    if (!folder)
        return -1;
    folder->SetName(tr("Model Transfer PDS"));
    const int p = int(m_pds.pFM.n_cols);
    ResultTables::fillPlain(folder, QStringLiteral("Transfer Matrix"), tr("Transfer Matrix"), m_pds.pFM,
                            ResultAxis::counted(QStringLiteral("Wind %1"), 1, int(m_pds.pFM.n_rows), tr("Wind")),
                            ResultAxis::counted(QStringLiteral("RC%1"), 1, p, tr("Regression Coefficient")));
    // This count also labels the rank table below, so pFabcV and pLocalRankV must have the same
    // length, one entry per master variable.
    const int entries = int(m_pds.pFabcV.n_elem);
    ResultTables::fillPlain(
        folder, QStringLiteral("Additive background correction"), tr("Additive background correction"),
        m_pds.pFabcV, ResultAxis::counted(QStringLiteral("abc %1"), 1, entries, tr("Background correction")),
        ResultAxis::single(QString(), tr("Background correction")));
    // Converted into a member and not a local, because the table keeps showing this memory after
    // the method returns. It is renewed here since computeTransfer fills only m_pds.
    m_rankColumn = arma::conv_to<arma::Col<double>>::from(m_pds.pLocalRankV);
    ResultTables::fillPlain(folder, QStringLiteral("Principal component"), tr("Principal component"), m_rankColumn,
                            ResultAxis::counted(QStringLiteral("Local Rank %1"), 1, entries, tr("Local Rank")),
                            ResultAxis::single(QString(), tr("Principal component")));
    return 0;
}

void NodeModelTransfer_PDS::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelTransfer::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("nwind"), m_pds.nwind);
    e.setAttribute(QStringLiteral("dTol"), m_pds.dTol);
    e.setAttribute(QStringLiteral("nMaxpc"), m_pds.nMaxpc);
    e.setAttribute(QStringLiteral("bAbc"), m_pds.bAbc ? 1 : 0);
    visitMembers(m_pds, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelTransfer_PDS::ReadFromXML_Content(QDomElement& element)
{
    NodeModelTransfer::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // Collected in a local record, so m_pds changes only once attributes and arrays have all been
    // read.
    VLT::PDS::PDSData record;
    record.nwind = ModelRecordXml::intAttribute(e, "nwind");
    record.dTol = e.attribute(QStringLiteral("dTol")).toDouble();
    record.nMaxpc = ModelRecordXml::intAttribute(e, "nMaxpc");
    // The flag is stored as 1 or 0, so any positive number counts as set.
    record.bAbc = ModelRecordXml::intAttribute(e, "bAbc") > 0;
    visitMembers(record, ModelRecordXml::DomReader(e));
    m_pds = std::move(record);
    // The rank column is not saved, so it is rebuilt from the ranks just read.
    m_rankColumn = arma::conv_to<arma::Col<double>>::from(m_pds.pLocalRankV);
}

void NodeModelTransfer_PDS::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelTransfer::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // Attributes have to come before the arrays: QXmlStreamWriter accepts them only directly after
    // the start element, before any content is written.
    ModelRecordXml::writeAttribute(writer, "nwind", m_pds.nwind);
    // Keeps six significant digits: 0.00012345678 is written as 0.000123457.
    writer.writeAttribute(QStringLiteral("dTol"), QString::number(m_pds.dTol, 'g', 6));
    ModelRecordXml::writeAttribute(writer, "nMaxpc", m_pds.nMaxpc);
    ModelRecordXml::writeAttribute(writer, "bAbc", m_pds.bAbc ? 1 : 0);
    visitMembers(m_pds, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
