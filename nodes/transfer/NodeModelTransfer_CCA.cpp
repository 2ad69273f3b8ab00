/*
 * Fits, stores, shows and persists a CCA transfer as a node. Apply2Matrix only describes the run;
 * runTransfer in the base class drives it and comes back through computeTransfer, which fills
 * m_cca. The other overrides work on that one record: AddResultNodes builds a table from it,
 * copyRecordFrom duplicates it, and the three XML methods pass it through visitMembers. The static
 * registrars enter the class in the factory's Model and Node tables.
 */
#include "transfer/NodeModelTransfer_CCA.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/ResultTables.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("NodeModelTransfer_CCA");

// The one list of record members and their XML names. Both writers and the reader go through it,
// so a matrix is read back under the name it was saved with; a new record member has to be listed
// here to be persisted.
template <typename Record, typename Visitor>
void visitMembers(Record& r, Visitor&& v)
{
    v("pFM", r.pFM);
    v("pXM", r.pXM);
    v("pYM", r.pYM);
}

// The name is translated when the factory calls this, not during static initialisation, when no
// translator can be installed yet.
NodeBase* makeNamed()
{
    return new NodeModelTransfer_CCA(NodeModelTransfer_CCA::tr("Unknown"));
}

NodeBase* makeEmpty()
{
    return new NodeModelTransfer_CCA(QString());
}

using T = NodeFactrory::Table;
using NT = NodeBase::NodeType;
const NodeFactoryRegistrar registerModel(T::Model, {NodeBase::NT_NodeCommandModelTransfer_CCA}, &makeNamed);
// One entry for each family digit from 0 to 13, since the composite type differs per transferred
// family: digit 3 gives 0x240002 + 3 * 0x10 = 0x240032. A further digit needs its own entry.
const NodeFactoryRegistrar registerNode(
    T::Node,
    {NT(0x240002), NT(0x240012), NT(0x240022), NT(0x240032), NT(0x240042), NT(0x240052), NT(0x240062),
     NT(0x240072), NT(0x240082), NT(0x240092), NT(0x2400a2), NT(0x2400b2), NT(0x2400c2), NT(0x2400d2)},
    &makeEmpty);
} // namespace

NodeModelTransfer_CCA::NodeModelTransfer_CCA(const QString& name, NodeBase* parent) : NodeModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer_CCA;
    m_transferType = NT_NodeModelTransfer_CCA;
}

NodeModelTransfer_CCA::~NodeModelTransfer_CCA()
{
    // Emitted here because m_cca and this class's overrides are still intact; in a base destructor
    // they would be gone.
    EmitSignal_aboutToBeDeleted();
}

int NodeModelTransfer_CCA::Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix*, NodeMatrix* validation,
                                        NodeMatrix* prediction, const QStringList& yTitles,
                                        const VLT_VeltraneDLL_Control_Data& control)
{
    // The initialisers are positional and follow the order of RunTexts. Both flags keep their
    // default of false, so an applier that cannot be built fails the run and a failed computation
    // yields -1.
    const RunTexts texts{tr("CCA"),
                         NodeType(0x21C00),
                         NT_NodeCommandModelTransfer_CCA,
                         tr("Start CCA Running."),
                         tr("End of CCA Running."),
                         tr("CCA Parameters"),
                         tr("CCA Validation"),
                         tr("CCA Prediction")};
    return runTransfer(texts, slave, master, validation, prediction, yTitles, control);
}

int NodeModelTransfer_CCA::computeTransfer(NodeCommandModelTransfer&, const arma::Mat<double>& master,
                                           const arma::Mat<double>& slave)
{
    // Master comes before slave here, the reverse of Apply2Matrix; both have the same type, so the
    // compiler would not notice a swap.
    return VLT::CCA::build(master, slave, m_cca);
}

void NodeModelTransfer_CCA::setTransferModelNodeType(NodeType modelType)
{
    // The false admits families beyond the regression ones, unlike the SB transfer.
    setCompositeType(NT_NodeModelTransfer_CCA, modelType, false);
}

void NodeModelTransfer_CCA::copyRecordFrom(const NodeModelTransfer& other)
{
    if (const auto* source = qobject_cast<const NodeModelTransfer_CCA*>(&other))
        m_cca = source->m_cca;
}

int NodeModelTransfer_CCA::AddResultNodes()
{
    NodeBase* folder = GetSubNode(NT_NodeFoldResult, true);
    if (!folder)
        return -1;
    folder->SetName(tr("Model Transfer CCA"));
    ResultTables::fillPlain(folder, QStringLiteral("Transfer Matrix"), tr("Transfer Matrix"), m_cca.pFM,
                            ResultAxis::counted(QStringLiteral("r%1"), 1, int(m_cca.pFM.n_rows), tr("No")),
                            ResultAxis::counted(QStringLiteral("c%1"), 1, int(m_cca.pFM.n_cols), tr("No")));
    return 0;
}

void NodeModelTransfer_CCA::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelTransfer::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    visitMembers(m_cca, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelTransfer_CCA::ReadFromXML_Content(QDomElement& element)
{
    NodeModelTransfer::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // Read into a local first, so m_cca is replaced in one step after every member has been
    // visited. An element without CCA data returns above and leaves the record as it was.
    VLT::CCA::CCAData record;
    visitMembers(record, ModelRecordXml::DomReader(e));
    m_cca = std::move(record);
}

void NodeModelTransfer_CCA::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelTransfer::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    visitMembers(m_cca, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
