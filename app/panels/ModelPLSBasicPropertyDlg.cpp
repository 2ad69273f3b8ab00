/*
 * Fills the parameter panels of six PLS-family commands from a command node or a default record,
 * and writes the editors' values back. The base class builds the editors and gathers their
 * numbers; two macros produce the members of the derived panels, which reach the node and record
 * types through small templates. With a node, data runs from its parameters into the editors, then
 * through values() and writeTo into setParm. Without one the editors stay unconnected, and the
 * store changes when saveDefaultValues runs. The base constructor has to finish before a derived
 * constructor loads anything.
 */
#include "panels/ModelPLSBasicPropertyDlg.h"

#include "panels/HeldValues.h"

#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "prefs/NodeDefultValue.h"

#include <QGroupBox>

using namespace VLT::Interfaces;

// The editors are built before they are connected, so nothing done while building them calls the
// slot. setValueToNode is still pure virtual during this constructor, so no editor may change here
// after connectAll; loading waits for the derived constructor, where the override exists.
ModelPLSBasicPropertyDlg::ModelPLSBasicPropertyDlg(QObject* node)
    : QDialog(nullptr), m_node(node), m_held(new HeldValues(this))
{
    // Each pair joins a shown name with the number stored for it. An algorithm number outside 0 to
    // 3 has no entry, so it has to travel in m_held to survive a write.
    m_paraGroupBox = m_editors.build(this, true,
                                     {{"SIMPLS Method", 0}, {"NIPALS Method", 1}, {"KPLS", 2}, {"O-PLS", 3}});
    // In default mode an edit has no node to go to, and the unconnected editors can be changed
    // freely until the user's values are saved.
    if (m_node)
        m_editors.connectAll(this, &ModelPLSBasicPropertyDlg::setValueToNode);
}

// The QPointer turns null if a host has already destroyed the box, which prevents a double delete.
// A box with a parent belongs to that parent and may outlive this panel.
ModelPLSBasicPropertyDlg::~ModelPLSBasicPropertyDlg()
{
    // A group box no host took over goes with the panel.
    if (m_paraGroupBox && !m_paraGroupBox->parent())
        delete m_paraGroupBox.data();
}

// On a node-bound panel an editor that changes here fires the connected slot, so the node can
// receive interim sets mixing new and old values. A caller loading from the node must therefore
// pass copies and finish with a write of its own. The arguments are plain ints matched by
// position, so a swapped pair still compiles.
void ModelPLSBasicPropertyDlg::setWidgetValues(int nFold, int maxPC, int startIndex, int algorithm, int cvType,
                                               int cvYOrder, int centerMethod, int scaleMethod)
{
    m_editors.load(*m_held, nFold, maxPC, startIndex, algorithm, cvType, cvYOrder, centerMethod, scaleMethod);
}

// Reads through m_held, not from the editors directly, so that a value they cannot show is
// returned instead of the nearest visible one. The braces fill Values by position: algorithm comes
// first and folds fourth, whereas setWidgetValues takes folds first and algorithm fourth.
// Reordering the struct means reordering this list too.
ModelPLSBasicPropertyDlg::Values ModelPLSBasicPropertyDlg::values() const
{
    const LatentEditors& e = m_editors;
    return Values{m_held->listInt(e.algorithm), m_held->listInt(e.cvMethod), m_held->listInt(e.yOrder),
                  m_held->spinInt(e.folds),     m_held->spinInt(e.maxPC),    m_held->spinInt(e.start),
                  m_held->listInt(e.centring),  m_held->listInt(e.scaling)};
}

namespace {

// What the six panels share, for one command class.
template<typename Node>
bool loadFrom(ModelPLSBasicPropertyDlg& panel, QObject* node)
{
    // The cast gives null for a null node as well as for a node of another class; both end in
    // false with the editors untouched.
    auto* command = qobject_cast<Node*>(node);
    if (!command)
        return false;
    // Read everything first: the writes made while the editors fill change the node.
    const ModelCommandParameters p = command->parameters();
    panel.setWidgetValues(p.nFold, p.nMaxPC, p.nStartIndex, p.Algorithm, p.CV_Type, p.CV_Y_Order, p.CenterMethod,
                          p.ScaleMethod);
    return true;
}

// Accepts any record type with these eight field names, so the default records need no common
// base. On a node-bound panel this also pushes the defaults into the node, because the changed
// editors fire their slot.
template<typename Record>
void loadRecord(ModelPLSBasicPropertyDlg& panel, const Record& r)
{
    panel.setWidgetValues(r.m_nFold, r.m_nMaxPC, r.m_nStartIndex, r.m_Algorithm, r.m_cvType, r.m_cvYOrder,
                          r.m_centMethod, r.m_scaleMethod);
}

// Returns a reference so that saving changes the one shared store and not a copy. Instance() must
// give a non-null pointer, as it is dereferenced at once.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

} // namespace

// The y-weight row and the sample-index list are not edited here: the node's
// own go back with every write.
#define VLT_PLS_PANEL_COMMON(Panel, Node, Getter, Algorithm)                                                     \
    Panel::Panel(QObject* node) : ModelPLSBasicPropertyDlg(node)                                                  \
    {                                                                                                            \
        if (m_node)                                                                                              \
            Panel::loadFromNode();                                                                               \
        else                                                                                                     \
            Panel::loadDefaultValues();                                                                          \
    }                                                                                                            \
    bool Panel::loadDefaultValues()                                                                              \
    {                                                                                                            \
        loadRecord(*this, store().Getter());                                                                     \
        return true;                                                                                             \
    }                                                                                                            \
    bool Panel::saveDefaultValues()                                                                              \
    {                                                                                                            \
        const Values v = values();                                                                               \
        store().Getter().setDefaultParm(Algorithm(v.algorithm), VLT::CV_Type(v.cvType),                          \
                                        VLT::CV_Y_Order(v.cvYOrder), v.nFold, v.maxPC, v.startIndex,             \
                                        VLT::CDataPretreat::CenterMethod(v.centerMethod),                        \
                                        VLT::CDataPretreat::ScaleMethod(v.scaleMethod));                         \
        return true;                                                                                             \
    }                                                                                                            \
    bool Panel::loadFromNode()                                                                                   \
    {                                                                                                            \
        if (!loadFrom<Node>(*this, m_node))                                                                      \
            return false;                                                                                        \
        /* One last write with every loaded value, held ones included. */                                       \
        Panel::setValueToNode();                                                                                 \
        return true;                                                                                             \
    }

// The constructors call their own members by qualified name, since virtual dispatch could not
// reach a further subclass at that stage anyway. The write after loading is needed because an
// editor that already showed the loaded value sends no change signal, and because earlier writes
// may have carried half-loaded sets. The last argument is the enum the default record takes:
// PLS1's for the two PLS2 panels as well, although their node write below uses PLS2's.
VLT_PLS_PANEL_COMMON(ModelPLSPropertyDlg, NodeCommandModelPLS, getModelPLS, VLT::PLS1::PLS_Algorithm)
VLT_PLS_PANEL_COMMON(ModelPLSDAPropertyDlg, NodeCommandModelPLSDA, getModelPLSDA, VLT::PLS1::PLS_Algorithm)
VLT_PLS_PANEL_COMMON(ModelPLS2PropertyDlg, NodeCommandModelPLS2, getModelPLS2, VLT::PLS1::PLS_Algorithm)
VLT_PLS_PANEL_COMMON(ModelPLS2DAPropertyDlg, NodeCommandModelPLS2DA, getModelPLS2DA, VLT::PLS1::PLS_Algorithm)
VLT_PLS_PANEL_COMMON(ModelOPLSPropertyDlg, NodeCommandModelOPLS, getModelOPLS, VLT::PLS1::PLS_Algorithm)
VLT_PLS_PANEL_COMMON(ModelOPLSDAPropertyDlg, NodeCommandModelOPLSDA, getModelOPLSDA, VLT::PLS1::PLS_Algorithm)

#undef VLT_PLS_PANEL_COMMON

namespace {

// Writes with the node's own weight rows and sample-index list.
template<typename Node, typename Algorithm, bool withYWeights>
bool writeTo(QObject* node, int algorithm, int cvType, int cvYOrder, int nFold, int maxPC, int startIndex,
             int centerMethod, int scaleMethod)
{
    // A panel built without a node ends here with false, so calling setValueToNode in default mode
    // changes nothing.
    auto* command = qobject_cast<Node*>(node);
    if (!command)
        return false;
    // Only the type changes here. No range is checked, so a held number that the lists do not
    // offer goes on to setParm.
    const auto center = VLT::CDataPretreat::CenterMethod(centerMethod);
    const auto scale = VLT::CDataPretreat::ScaleMethod(scaleMethod);
    // The branch not taken is discarded at instantiation, so a command class without getYWeights,
    // or whose setParm takes no y weights, still compiles. A plain if would need both calls to be
    // valid for each class.
    if constexpr (withYWeights)
        command->setParm(Algorithm(algorithm), VLT::CV_Type(cvType), VLT::CV_Y_Order(cvYOrder), nFold, maxPC,
                         startIndex, command->getCVIndex(), command->getXWeights(), command->getYWeights(), center,
                         scale);
    else
        command->setParm(Algorithm(algorithm), VLT::CV_Type(cvType), VLT::CV_Y_Order(cvYOrder), nFold, maxPC,
                         startIndex, command->getCVIndex(), command->getXWeights(), center, scale);
    return true;
}

} // namespace

// The generated slot sends the whole set, not just the edited value, because setParm takes all
// parameters together. Algorithm must be the enum that the node's own setParm accepts.
#define VLT_PLS_PANEL_WRITE(Panel, Node, Algorithm, withY)                                                       \
    bool Panel::setValueToNode()                                                                                 \
    {                                                                                                            \
        const Values v = values();                                                                               \
        return writeTo<Node, Algorithm, withY>(m_node, v.algorithm, v.cvType, v.cvYOrder, v.nFold, v.maxPC,      \
                                               v.startIndex, v.centerMethod, v.scaleMethod);                     \
    }

// The last argument says whether y weights are read from the node and handed back: true for PLS,
// PLS2 and OPLS, false for the three DA commands.
VLT_PLS_PANEL_WRITE(ModelPLSPropertyDlg, NodeCommandModelPLS, VLT::PLS1::PLS_Algorithm, true)
VLT_PLS_PANEL_WRITE(ModelPLSDAPropertyDlg, NodeCommandModelPLSDA, VLT::PLS1::PLS_Algorithm, false)
VLT_PLS_PANEL_WRITE(ModelPLS2PropertyDlg, NodeCommandModelPLS2, VLT::PLS2::PLS_Algorithm, true)
VLT_PLS_PANEL_WRITE(ModelPLS2DAPropertyDlg, NodeCommandModelPLS2DA, VLT::PLS2::PLS_Algorithm, false)
VLT_PLS_PANEL_WRITE(ModelOPLSPropertyDlg, NodeCommandModelOPLS, VLT::PLS1::PLS_Algorithm, true)
VLT_PLS_PANEL_WRITE(ModelOPLSDAPropertyDlg, NodeCommandModelOPLSDA, VLT::PLS1::PLS_Algorithm, false)

#undef VLT_PLS_PANEL_WRITE
