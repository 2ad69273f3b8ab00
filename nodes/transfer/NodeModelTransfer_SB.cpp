/*
 * Corrects a model's predictions on slave data by slope and bias pairs. The shared runTransfer
 * asks canStart, then computeFromNodes, which fits either against a master matrix or, without one,
 * against response columns of the slave. The pairs live in m_single, or in m_perResponse for PLS2,
 * and m_sb is their matrix form, used for tables and XML. getMat_SB_TransData derives m_sb from
 * the lists and fromMat_SB_TransData goes the other way, so both must keep the same row layout.
 */
#include "transfer/NodeModelTransfer_SB.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelMLR.h"
#include "models/NodeModelOPLS.h"
#include "models/NodeModelPCR.h"
#include "models/NodeModelPLS.h"
#include "models/NodeModelPLS2.h"
#include "models/ResultTables.h"
#include "models/XYModelRun.h"
#include "transfer/TransferCommands.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("NodeModelTransfer_SB");

using T = NodeFactrory::Table;
using NT = NodeBase::NodeType;
const NodeFactoryRegistrar registerModel(T::Model, {NodeBase::NT_NodeCommandModelTransfer_SB}, []() -> NodeBase* {
    return new NodeModelTransfer_SB(NodeModelTransfer_SB::tr("Unknown"));
});
// Family digits 0 to 13, as for the other methods, although setTransferModelNodeType gives a
// non-zero digit to regression families only.
const NodeFactoryRegistrar registerNode(
    T::Node,
    {NT(0x240003), NT(0x240013), NT(0x240023), NT(0x240033), NT(0x240043), NT(0x240053), NT(0x240063),
     NT(0x240073), NT(0x240083), NT(0x240093), NT(0x2400a3), NT(0x2400b3), NT(0x2400c3), NT(0x2400d3)},
    []() -> NodeBase* { return new NodeModelTransfer_SB(QString()); });

// The composite type of a PLS2 transfer: its pairs are per response, even
// for a single response.
bool perResponseType(NodeBase::NodeType type)
{
    return type == NodeBase::NT_NodeModelTransfer_SB_KC;
}
} // namespace

NodeModelTransfer_SB::NodeModelTransfer_SB(const QString& name, NodeBase* parent) : NodeModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer_SB;
    m_transferType = NT_NodeModelTransfer_SB;
}

NodeModelTransfer_SB::~NodeModelTransfer_SB()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeModelTransfer_SB::Apply2Matrix(NodeMatrix* slave, NodeMatrix* master, NodeMatrix*, NodeMatrix* validation,
                                       NodeMatrix* prediction, const QStringList& yTitles,
                                       const VLT_VeltraneDLL_Control_Data& control)
{
    RunTexts texts{tr("SB"),
                   NodeType(0x21D00),
                   NT_NodeCommandModelTransfer_SB,
                   tr("Start SB Running."),
                   tr("End of SB Running."),
                   tr("SB Parameters"),
                   tr("SB Validation"),
                   tr("SB Prediction")};
    // With this set, a successful fit is kept even if the validation or prediction on new data
    // cannot be built.
    texts.appliersOptional = true;
    // Lets the caller tell -2, no usable response columns, from -1, a model family without a fit.
    texts.keepComputeCode = true;
    return runTransfer(texts, slave, master, validation, prediction, yTitles, control);
}

// Widens the default: the master may be missing if response titles are given instead.
bool NodeModelTransfer_SB::canStart(const NodeMatrix* slave, const NodeMatrix* master, const QStringList& yTitles) const
{
    if (!slave || !slave->getMat())
        return false;
    // Samples are paired row by row, so the shapes must match: a 20 x 100 slave starts with a 20 x
    // 100 master but not with a 25 x 100 one. Matching a master that holds data also proves that
    // the slave is not empty.
    if (master)
        return holdsData(master) && master->getMat()->n_rows == slave->getMat()->n_rows
               && master->getMat()->n_cols == slave->getMat()->n_cols;
    return !yTitles.isEmpty() && holdsData(slave);
}

// Overridden in place of computeTransfer, which receives neither the model nor the titles and
// requires a master. Both matrices are dereferenced unchecked; canStart is what establishes that
// they exist.
int NodeModelTransfer_SB::computeFromNodes(NodeCommandModelTransfer&, const NodeModel& model, const NodeMatrix& slave,
                                           const NodeMatrix* master, const QStringList& yTitles)
{
    if (master)
        return computeSBofMasterAndSlave(&model, *master->getMat(), *slave.getMat());
    // A title the slave does not have cannot be fitted against.
    arma::mat y;
    if (!XYModelRun::responseColumns(slave, yTitles, y))
        return -2;
    // Kept for the row labels in AddResultNodes, and set only for a fit against responses; a
    // master and slave fit does not set any titles.
    m_responseTitles = yTitles;
    return computeSBofSlaveAndY(&model, y, *slave.getMat());
}

int NodeModelTransfer_SB::computeSBofMasterAndSlave(const NodeModel* model, const arma::Mat<double>& master,
                                                    const arma::Mat<double>& slave)
{
    using namespace VLT::SlopeBias;
    // Stays -1 if the model is none of the five families below. PLS2 is the one that fills
    // m_perResponse; the others fill m_single. The closing getMat_SB_TransData call is made for
    // its side effect of bringing m_sb up to date.
    int result = -1;
    if (const auto* pls = qobject_cast<const NodeModelPLS*>(model))
        result = fitSB_PLS_MasterSlave(m_single, *pls->getPLSModel(), master, slave);
    else if (const auto* pls2 = qobject_cast<const NodeModelPLS2*>(model))
        result = fitSB_PLS2_MasterSlave(m_perResponse, *pls2->getPLSModel(), master, slave);
    else if (const auto* opls = qobject_cast<const NodeModelOPLS*>(model))
        result = fitSB_OPLS_MasterSlave(m_single, *opls->getOPLSModel(), master, slave);
    else if (const auto* mlr = qobject_cast<const NodeModelMLR*>(model))
        result = fitSB_MLR_MasterSlave(m_single, *mlr->getMLRModel(), master, slave);
    else if (const auto* pcr = qobject_cast<const NodeModelPCR*>(model))
        result = fitSB_PCR_MasterSlave(m_single, *pcr->getPCRModel(), master, slave);
    (void)getMat_SB_TransData();
    return result;
}

int NodeModelTransfer_SB::computeSBofSlaveAndY(const NodeModel* model, const arma::Mat<double>& y,
                                               const arma::Mat<double>& slave)
{
    using namespace VLT::SlopeBias;
    // Guards the col(0) calls below, which need at least one column.
    if (y.n_cols == 0)
        return -2;
    int result = -1;
    // PLS, OPLS and PCR are fitted against the first response column only, while PLS2 and MLR
    // receive all columns. With titles A and B, a PLS transfer therefore uses A alone.
    if (const auto* pls = qobject_cast<const NodeModelPLS*>(model))
        result = fitSB_PLS_SlaveY(m_single, *pls->getPLSModel(), y.col(0), slave);
    else if (const auto* pls2 = qobject_cast<const NodeModelPLS2*>(model))
        result = fitSB_PLS2_SlaveY(m_perResponse, *pls2->getPLSModel(), y, slave);
    else if (const auto* opls = qobject_cast<const NodeModelOPLS*>(model))
        result = fitSB_OPLS_SlaveY(m_single, *opls->getOPLSModel(), y.col(0), slave);
    else if (const auto* mlr = qobject_cast<const NodeModelMLR*>(model))
        result = fitSB_MLR_SlaveY(m_single, *mlr->getMLRModel(), y, slave);
    else if (const auto* pcr = qobject_cast<const NodeModelPCR*>(model))
        result = fitSB_PCR_SlaveY(m_single, *pcr->getPCRModel(), y.col(0), slave);
    (void)getMat_SB_TransData();
    return result;
}

void NodeModelTransfer_SB::setTransferModelNodeType(NodeType modelType)
{
    m_transferType = NT_NodeModelTransfer_SB;
    setCompositeType(NT_NodeModelTransfer_SB, modelType, true);
}

// Rebuilds m_sb from the list that is filled, m_single first, and returns a copy. With both lists
// empty m_sb keeps its earlier content.
arma::Mat<double> NodeModelTransfer_SB::getMat_SB_TransData()
{
    if (!m_single.empty()) {
        // Slopes go in row 0 and biases in row 1, with one column per pair, so three pairs give a
        // 2 x 3 matrix.
        m_sb.set_size(2, m_single.size());
        for (arma::uword i = 0; i < m_sb.n_cols; ++i) {
            m_sb(0, i) = m_single[i].slope;
            m_sb(1, i) = m_single[i].bias;
        }
    } else if (!m_perResponse.empty()) {
        // The first entry sets the response count for all columns, so every inner list must have
        // at least that many pairs; at() throws on a shorter one.
        const arma::uword responses = m_perResponse.front().size();
        m_sb.set_size(2 * responses, m_perResponse.size());
        for (arma::uword j = 0; j < m_sb.n_cols; ++j)
            for (arma::uword k = 0; k < responses; ++k) {
                // Each response takes two adjacent rows. With 2 responses and 5 entries the matrix
                // is 4 x 5, and the bias of the second response (k = 1) is in row 3.
                m_sb(2 * k, j) = m_perResponse[j].at(k).slope;
                m_sb(2 * k + 1, j) = m_perResponse[j].at(k).bias;
            }
    }
    return m_sb;
}

// Appends the pairs to one of the lists, so the node should hold none yet, as when fresh from the
// factory. The composite type must already be set, because it decides how two rows are read.
void NodeModelTransfer_SB::fromMat_SB_TransData(const arma::Mat<double>& sb)
{
    if (sb.n_rows < 2)
        return;
    // Two rows are ambiguous: a single-response model and a PLS2 model with one response look
    // alike. For 2 x 3, the first gives three entries in m_single, PLS2 gives three inner lists of
    // one pair each.
    if (sb.n_rows == 2 && !perResponseType(m_nNodeType)) {
        for (arma::uword i = 0; i < sb.n_cols; ++i)
            m_single.push_back({sb(0, i), sb(1, i)});
        return;
    }
    for (arma::uword j = 0; j < sb.n_cols; ++j) {
        VLT::SlopeBias::SBList inner;
        // The integer division ignores an unpaired last row.
        for (arma::uword k = 0; k < sb.n_rows / 2; ++k)
            inner.push_back({sb(2 * k, j), sb(2 * k + 1, j)});
        m_perResponse.push_back(std::move(inner));
    }
}

void NodeModelTransfer_SB::copyRecordFrom(const NodeModelTransfer& other)
{
    if (const auto* source = qobject_cast<const NodeModelTransfer_SB*>(&other)) {
        // Only the lists are copied; m_sb is then derived from them, so that the copy's tables
        // refer to its own matrix.
        m_single = source->m_single;
        m_perResponse = source->m_perResponse;
        (void)getMat_SB_TransData();
    }
}

int NodeModelTransfer_SB::AddResultNodes()
{
    NodeBase* folder = GetSubNode(NT_NodeFoldResult, true);
    if (!folder)
        return 0;
    folder->SetName(tr("Model Transfer SB"));
    QStringList rowLabels;
    // Works on m_sb as it stands, which the compute, copy and read methods have brought up to
    // date. Each pair of rows takes the title at its index, if there is one: four rows with the
    // single title A give Slope_A, Bias_A, Slope, Bias.
    for (arma::uword k = 0; k < m_sb.n_rows / 2; ++k) {
        const QString suffix =
            int(k) < m_responseTitles.size() ? QStringLiteral("_") + m_responseTitles.at(int(k)) : QString();
        rowLabels << QStringLiteral("Slope%1").arg(suffix) << QStringLiteral("Bias%1").arg(suffix);
    }
    ResultAxis rows;
    rows.names = {rowLabels};
    rows.titles = {tr("SlopeBias")};
    NodeMatrixDataRef* table =
        ResultTables::fillPlain(folder, QStringLiteral("SlopeAndBias"), tr("SlopeAndBias"), m_sb, rows,
                                ResultAxis::counted(QStringLiteral("PC%1"), 1, int(m_sb.n_cols), tr("MaxPC")));
    // A table read back from a project is only re-pointed and keeps its saved
    // names; the labels follow this node's response titles, which are not saved.
    if (table && !table->getRowNames().isEmpty() && table->getRowNames().at(0).size() == rowLabels.size())
        for (int k = 0; k < rowLabels.size(); ++k)
            if (table->getRowNames().at(0).at(k) != rowLabels.at(k))
                table->setRowName(k, 0, rowLabels.at(k));
    return 0;
}

void NodeModelTransfer_SB::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelTransfer::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    (void)getMat_SB_TransData();
    ModelRecordXml::DomWriter write(doc, e);
    // Only the matrix is written, after being refreshed from the lists; the reader recovers the
    // lists from its shape and the node type.
    write("SB", m_sb);
}

void NodeModelTransfer_SB::ReadFromXML_Content(QDomElement& element)
{
    NodeModelTransfer::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    arma::Mat<double> sb;
    const ModelRecordXml::DomReader read(e);
    read("SB", sb);
    // Set directly so that the tables have the matrix even where fromMat_SB_TransData takes no
    // pairs from it, as with fewer than two rows.
    m_sb = sb;
    fromMat_SB_TransData(sb);
}

void NodeModelTransfer_SB::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelTransfer::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    (void)getMat_SB_TransData();
    ModelRecordXml::StreamWriter write(writer);
    // Uses the same name as the DOM writer, so ReadFromXML_Content can read either form.
    write("SB", m_sb);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
