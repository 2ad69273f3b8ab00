/*
 * Smooths a matrix with a moving median over a window that may reach differently far to the left
 * and to the right. The two sizes are the node's only parameters; setParm keeps them at 1 or more
 * and in step with the description. Apply2Matrix wraps the window check and the median routine in
 * one function and leaves the rest of the run to runFrame.
 */
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include "core/NodeFactrory.h"
#include "pretreat/Smoothing.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatSmoothingMedianFilter");

// Runs before main or at library load, as a namespace-scope object; the factory function passes no
// parent.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatSmoothingMedianFilter}, []() -> NodeBase* {
                                            return new NodeCommandPretreatSmoothingMedianFilter(nullptr);
                                        });
} // namespace

NodeCommandPretreatSmoothingMedianFilter::NodeCommandPretreatSmoothingMedianFilter(NodeBase* parent)
    : NodeCommandPretreatSmoothing(parent)
{
    setNameAndTag(tr("Median Filter"));
    // The same type value as in the registration above; the two must agree for a node to be
    // created again as the same kind.
    m_nNodeType = NT_NodeCommandPretreatSmoothingMedianFilter;
    const auto& defaults = NodeDefultValue::Instance()->getMedianFilter();
    // setParm also writes the first description, so the node is complete once constructed.
    setParm(defaults.getWndSize_LDefaultPara(), defaults.getWndSize_RDefaultPara());
}

NodeCommandPretreatSmoothingMedianFilter::~NodeCommandPretreatSmoothingMedianFilter()
{
    // Directly connected slots run during this call, before the members and the base class are
    // destroyed.
    EmitSignal_aboutToBeDeleted();
}

// Never refuses: setParm(-2, 5) stores 1 and 5 and returns true. The description is built from the
// corrected values, so it shows what the run will use.
bool NodeCommandPretreatSmoothingMedianFilter::setParm(int left, int right)
{
    m_nWndSize_L = std::max(left, 1);
    m_nWndSize_R = std::max(right, 1);
    SetDescription(tr("1  Left Window Size = %1\n2  Right Window Size = %2\n").arg(m_nWndSize_L).arg(m_nWndSize_R));
    return true;
}

// The pairs give readParms access to the members and the two writers their names, so a new
// parameter has to be added here to be saved and loaded.
NodeCommandPretreatSmoothingMedianFilter::ParmFields NodeCommandPretreatSmoothingMedianFilter::fields()
{
    return {{"nWndSize_L", m_nWndSize_L}, {"nWndSize_R", m_nWndSize_R}};
}

// The base creates the object; this override adds the window sizes, since the base does not know
// them.
NodeBase* NodeCommandPretreatSmoothingMedianFilter::Clone() const
{
    NodeBase* copy = NodeCommandPretreatSmoothing::Clone();
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingMedianFilter*>(copy))
        command->setParm(m_nWndSize_L, m_nWndSize_R);
    return copy;
}

void NodeCommandPretreatSmoothingMedianFilter::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatSmoothing::CloneFrom(other);
    // With a source of another kind the window sizes here stay unchanged.
    if (const auto* command = qobject_cast<const NodeCommandPretreatSmoothingMedianFilter*>(&other))
        setParm(command->m_nWndSize_L, command->m_nWndSize_R);
}

void NodeCommandPretreatSmoothingMedianFilter::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatSmoothing::ReadFromXML_Content(element);
    // Stores the sizes as the file gives them; the minimum of 1 from setParm is not applied on
    // this path.
    readParms(element, kElement, fields());
}

void NodeCommandPretreatSmoothingMedianFilter::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatSmoothing::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

// Must keep the element name and fields of Save2XML_Content, because ReadFromXML_Content is the
// one reader for both.
void NodeCommandPretreatSmoothingMedianFilter::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatSmoothing::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatSmoothingMedianFilter::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                           const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Smoothing(Median Filter) to Matrix"),
                         tr("End of Smoothing(Median Filter) to Matrix"),
                         tr("Failed in Smoothing(Median Filter) to Matrix"), tr("_Smoothing(Median Filter)"),
                         tr("Smoothing(Median Filter)\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // Checked at run time because neither setParm nor the reader limits the size upwards.
            // Returning BadInput here means the median routine is not called at all.
            if (!windowLengthFits(m_nWndSize_L, m_nWndSize_R))
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::Smooth_MoveMedian(x, out, m_nWndSize_L, m_nWndSize_R, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
