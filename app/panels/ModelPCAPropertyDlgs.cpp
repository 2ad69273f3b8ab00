/*
 * Runs the PCR, PCA-MD and PCA panels in one of two modes, both on a shared LatentEditors set read
 * through HeldValues. With a node, every editor change writes the whole parameter set to it.
 * Without one, the panel shows the default record, and changes reach that record only through
 * saveDefaultValues. The shown editors belong to the group box, which a host may take over, so
 * values may be loaded or read only while that box exists.
 */
#include "panels/ModelPCAPropertyDlgs.h"

#include "panels/HeldValues.h"

#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "prefs/NodeDefultValue.h"

#include <QComboBox>
#include <QGroupBox>

using namespace VLT::Interfaces;

namespace {

// The numbers are cast to PCR_Algorithm in one panel and to PCA_Algorithm in the other two, so
// they must fit both enumerations. The list has static lifetime, and so has the array behind it.
const std::initializer_list<std::pair<const char*, QVariant>> kAlgorithms{{"SVD Method", 0}, {"NIPALS Method", 1}};

NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// Called from the destructors, while the panel's HeldValues child still exists. A box with a
// parent is left to that parent, and a QPointer is null once its box has been deleted.
void dropUnplacedBox(const QPointer<QGroupBox>& box)
{
    // A group box no host took over goes with the panel.
    if (box && !box->parent())
        delete box.data();
}

// Unchecked cast, so that a held number outside the list entries passes through as stored.
VLT::CDataPretreat::CenterMethod center(int v)
{
    return VLT::CDataPretreat::CenterMethod(v);
}

VLT::CDataPretreat::ScaleMethod scale(int v)
{
    return VLT::CDataPretreat::ScaleMethod(v);
}

} // namespace

// ------------------------------------------------------------------ PCR

ModelPCRPropertyDlg::ModelPCRPropertyDlg(QObject* node) : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // Must come first: connecting and loading both use the editor pointers that build sets.
    m_paraGroupBox = m_editors.build(this, true, kAlgorithms);
    if (m_node) {
        // Connected before loading, so each editor that changes during the load writes the node
        // while the others are not yet loaded.
        m_editors.connectAll(this, &ModelPCRPropertyDlg::setValueToNode);
        if (auto* command = qobject_cast<NodeCommandModelPCR*>(m_node)) {
            // Copied before the first editor changes, because the writes during loading overwrite
            // the node's own parameters.
            const ModelCommandParameters p = command->parameters();
            setWidgetValues(p.nFold, p.nMaxPC, p.nStartIndex, p.Algorithm, p.CV_Type, p.CV_Y_Order, p.CenterMethod,
                            p.ScaleMethod);
            setValueToNode(); // ends with every loaded value, held ones included
        }
    } else {
        // Nothing is connected in this mode, so editing leaves the defaults alone until they are
        // saved.
        loadDefaultValues();
    }
}

ModelPCRPropertyDlg::~ModelPCRPropertyDlg()
{
    dropUnplacedBox(m_paraGroupBox);
}

// With a node this also writes to it, through the connected signals; the constructor therefore
// calls setValueToNode once more afterwards.
void ModelPCRPropertyDlg::setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType,
                                          int cvYOrder, int centerMethod, int scaleMethod)
{
    m_editors.load(*m_held, nFold, maxPC, startIndex, algorithm, cvType, cvYOrder, centerMethod, scaleMethod);
}

// Defaults get the same holds as node values, so one that an editor cannot show survives loading
// and saving. The result is always true.
bool ModelPCRPropertyDlg::loadDefaultValues()
{
    const auto& r = store().getModelPCR();
    setWidgetValues(r.m_nFold, r.m_nMaxPC, r.m_nStartIndex, r.m_Algorithm, r.m_cvType, r.m_cvYOrder, r.m_centMethod,
                    r.m_scaleMethod);
    return true;
}

// Replaces the whole default record, untouched editors included, and always returns true.
bool ModelPCRPropertyDlg::saveDefaultValues()
{
    const LatentEditors& e = m_editors;
    store().getModelPCR().setDefaultParm(
        VLT::PCR1::PCR_Algorithm(m_held->listInt(e.algorithm)), VLT::CV_Type(m_held->listInt(e.cvMethod)),
        VLT::CV_Y_Order(m_held->listInt(e.yOrder)), m_held->spinInt(e.folds), m_held->spinInt(e.maxPC),
        m_held->spinInt(e.start), center(m_held->listInt(e.centring)), scale(m_held->listInt(e.scaling)));
    return true;
}

// Returns false and writes nothing unless the node is a PCR command. The cross-validation index
// and both sets of weights have no editor here and are handed back as the node has them.
bool ModelPCRPropertyDlg::setValueToNode()
{
    auto* command = qobject_cast<NodeCommandModelPCR*>(m_node);
    if (!command)
        return false;
    const LatentEditors& e = m_editors;
    command->setParm(VLT::PCR1::PCR_Algorithm(m_held->listInt(e.algorithm)), VLT::CV_Type(m_held->listInt(e.cvMethod)),
                     VLT::CV_Y_Order(m_held->listInt(e.yOrder)), m_held->spinInt(e.folds), m_held->spinInt(e.maxPC),
                     m_held->spinInt(e.start), command->getCVIndex(), command->getXWeights(),
                     command->getYWeights(), center(m_held->listInt(e.centring)),
                     scale(m_held->listInt(e.scaling)));
    return true;
}

// --------------------------------------------------------------- PCA-MD

ModelPCA_MDPropertyDlg::ModelPCA_MDPropertyDlg(QObject* node)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // With the y-order list, which setValueToNode and saveDefaultValues read.
    m_paraGroupBox = m_editors.build(this, true, kAlgorithms);
    if (m_node) {
        m_editors.connectAll(this, &ModelPCA_MDPropertyDlg::setValueToNode);
        if (auto* command = qobject_cast<NodeCommandModelPCAMD*>(m_node)) {
            const ModelCommandParameters p = command->parameters();
            setWidgetValues(p.nFold, p.nMaxPC, p.nStartIndex, p.Algorithm, p.CV_Type, p.CV_Y_Order, p.CenterMethod,
                            p.ScaleMethod);
            // Needed for holds: a stored fold count of 120 sets the box to 99, whose signal writes
            // 99 before the hold begins. This call then writes 120.
            setValueToNode();
        }
    } else {
        loadDefaultValues();
    }
}

ModelPCA_MDPropertyDlg::~ModelPCA_MDPropertyDlg()
{
    dropUnplacedBox(m_paraGroupBox);
}

void ModelPCA_MDPropertyDlg::setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType,
                                             int cvYOrder, int centerMethod, int scaleMethod)
{
    m_editors.load(*m_held, nFold, maxPC, startIndex, algorithm, cvType, cvYOrder, centerMethod, scaleMethod);
}

bool ModelPCA_MDPropertyDlg::loadDefaultValues()
{
    const auto& r = store().getModelPCAMD();
    setWidgetValues(r.m_nFold, r.m_nMaxPC, r.m_nStartIndex, r.m_Algorithm, r.m_cvType, r.m_cvYOrder, r.m_centMethod,
                    r.m_scaleMethod);
    return true;
}

// The record is filled in two steps, centring and scaling by the second call; leaving that out
// would keep their former defaults.
bool ModelPCA_MDPropertyDlg::saveDefaultValues()
{
    const LatentEditors& e = m_editors;
    auto& record = store().getModelPCAMD();
    record.setDefaultPara(VLT::PCA::PCA_Algorithm(m_held->listInt(e.algorithm)),
                          VLT::CV_Type(m_held->listInt(e.cvMethod)), VLT::CV_Y_Order(m_held->listInt(e.yOrder)),
                          m_held->spinInt(e.folds), m_held->spinInt(e.maxPC), m_held->spinInt(e.start));
    record.setDefaultPara2(center(m_held->listInt(e.centring)), scale(m_held->listInt(e.scaling)));
    return true;
}

// Like the PCR version, except that this setParm takes no y weights.
bool ModelPCA_MDPropertyDlg::setValueToNode()
{
    auto* command = qobject_cast<NodeCommandModelPCAMD*>(m_node);
    if (!command)
        return false;
    const LatentEditors& e = m_editors;
    command->setParm(VLT::PCA::PCA_Algorithm(m_held->listInt(e.algorithm)), VLT::CV_Type(m_held->listInt(e.cvMethod)),
                     VLT::CV_Y_Order(m_held->listInt(e.yOrder)), m_held->spinInt(e.folds), m_held->spinInt(e.maxPC),
                     m_held->spinInt(e.start), command->getCVIndex(), command->getXWeights(),
                     center(m_held->listInt(e.centring)), scale(m_held->listInt(e.scaling)));
    return true;
}

// ------------------------------------------------------------------ PCA

ModelPCAPropertyDlg::ModelPCAPropertyDlg(QObject* node) : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // Built without the y-order list, so m_editors.yOrder stays null and must not be passed to
    // listInt, which would dereference it.
    m_paraGroupBox = m_editors.build(this, false, kAlgorithms);
    if (m_node) {
        m_editors.connectAll(this, &ModelPCAPropertyDlg::setValueToNode);
        // Locked only when bound to a node, where the lists just display the node's methods. In
        // defaults mode they stay enabled and are saved.
        m_editors.centring->setEnabled(false);
        m_editors.scaling->setEnabled(false);
        if (auto* command = qobject_cast<NodeCommandModelPCA*>(m_node)) {
            const ModelCommandParameters p = command->parameters();
            setWidgetValues(p.nFold, p.nMaxPC, p.nStartIndex, p.Algorithm, p.CV_Type, p.CenterMethod, p.ScaleMethod);
            // Brings held values to the node after the partial writes made during loading.
            setValueToNode();
        }
    } else {
        loadDefaultValues();
    }
}

ModelPCAPropertyDlg::~ModelPCAPropertyDlg()
{
    dropUnplacedBox(m_paraGroupBox);
}

void ModelPCAPropertyDlg::setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType,
                                          int centerMethod, int scaleMethod)
{
    // The 0 fills the y-order argument, which load ignores when there is no such list.
    m_editors.load(*m_held, nFold, maxPC, startIndex, algorithm, cvType, 0, centerMethod, scaleMethod);
}

bool ModelPCAPropertyDlg::loadDefaultValues()
{
    const auto& r = store().getModelPCA();
    setWidgetValues(r.m_nFold, r.m_nMaxPC, r.m_nStartIndex, r.m_Algorithm, r.m_cvType, r.m_centMethod,
                    r.m_scaleMethod);
    return true;
}

// Unlike setValueToNode, this takes centring and scaling from the lists, which the user can change
// in defaults mode.
bool ModelPCAPropertyDlg::saveDefaultValues()
{
    const LatentEditors& e = m_editors;
    auto& record = store().getModelPCA();
    record.setDefaultPara(VLT::PCA::PCA_Algorithm(m_held->listInt(e.algorithm)),
                          VLT::CV_Type(m_held->listInt(e.cvMethod)), m_held->spinInt(e.folds),
                          m_held->spinInt(e.maxPC), m_held->spinInt(e.start));
    record.setDefaultPara2(center(m_held->listInt(e.centring)), scale(m_held->listInt(e.scaling)));
    return true;
}

// Returns false for a node that is not a PCA command. The arguments follow another order than in
// the PCR and PCA-MD calls: weights and index come first, the algorithm after the starting sample.
bool ModelPCAPropertyDlg::setValueToNode()
{
    auto* command = qobject_cast<NodeCommandModelPCA*>(m_node);
    if (!command)
        return false;
    const LatentEditors& e = m_editors;
    // The lists are disabled here: the node's own centring and scaling stay.
    command->setParm(command->getXWeights(), command->getCVIndex(), m_held->spinInt(e.maxPC),
                     VLT::CV_Type(m_held->listInt(e.cvMethod)), m_held->spinInt(e.folds), m_held->spinInt(e.start),
                     VLT::PCA::PCA_Algorithm(m_held->listInt(e.algorithm)), command->getCenterMethod(),
                     command->getScaleMethod());
    return true;
}
