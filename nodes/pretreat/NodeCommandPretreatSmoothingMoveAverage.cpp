/*
 * Smooths a matrix with a moving average whose window extends separately to the left and to the
 * right. Constructor and clone methods pass the two sizes through setParm, which also renews the
 * description; the XML methods reach them through fields(). At run time the sizes are checked once
 * more and handed to the averaging routine inside runFrame.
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
const QString kElement = QStringLiteral("PretreatSmoothingMoveAverage");

// Constructing this object during static initialisation enters the type in the node table,
// together with a function that creates it without a parent.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatSmoothingMoveAverage}, []() -> NodeBase* {
                                            return new NodeCommandPretreatSmoothingMoveAverage(nullptr);
                                        });
} // namespace

NodeCommandPretreatSmoothingMoveAverage::NodeCommandPretreatSmoothingMoveAverage(NodeBase* parent)
    : NodeCommandPretreatSmoothing(parent)
{
    setNameAndTag(tr("Moving Average"));
    // Set after the base constructor, so that this type replaces whatever the base has stored.
    m_nNodeType = NT_NodeCommandPretreatSmoothingMoveAverage;
    const auto& defaults = NodeDefultValue::Instance()->getMoveAverage();
    // Defaults below 1 are raised here like any other input.
    setParm(defaults.getWndSize_LDefaultPara(), defaults.getWndSize_RDefaultPara());
}

NodeCommandPretreatSmoothingMoveAverage::~NodeCommandPretreatSmoothingMoveAverage()
{
    // Comes first in the destruction, while the window sizes can still be read by directly
    // connected slots.
    EmitSignal_aboutToBeDeleted();
}

// Raises each side on its own, so setParm(0, 4) gives 1 and 4, a window of 6 points with the
// centre. The result is true for every input.
bool NodeCommandPretreatSmoothingMoveAverage::setParm(int left, int right)
{
    m_nWndSize_L = std::max(left, 1);
    m_nWndSize_R = std::max(right, 1);
    SetDescription(tr("1  Left Window Size = %1\n2  Right Window Size = %2\n").arg(m_nWndSize_L).arg(m_nWndSize_R));
    return true;
}

// These names have no leading n, unlike those of the median and Gaussian filters. They must stay
// as they are, or files already saved would no longer match.
NodeCommandPretreatSmoothingMoveAverage::ParmFields NodeCommandPretreatSmoothingMoveAverage::fields()
{
    return {{"WndSize_L", m_nWndSize_L}, {"WndSize_R", m_nWndSize_R}};
}

NodeBase* NodeCommandPretreatSmoothingMoveAverage::Clone() const
{
    NodeBase* copy = NodeCommandPretreatSmoothing::Clone();
    // The cast guards against a null or differently typed copy; setParm then fills in the sizes
    // and the description.
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingMoveAverage*>(copy))
        command->setParm(m_nWndSize_L, m_nWndSize_R);
    return copy;
}

// Base content is copied first, so the description that setParm writes afterwards is the one that
// remains.
void NodeCommandPretreatSmoothingMoveAverage::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatSmoothing::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatSmoothingMoveAverage*>(&other))
        setParm(command->m_nWndSize_L, command->m_nWndSize_R);
}

void NodeCommandPretreatSmoothingMoveAverage::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatSmoothing::ReadFromXML_Content(element);
    // Values go into the members unchecked; the window test in Apply2Matrix catches those that do
    // not fit.
    readParms(element, kElement, fields());
}

// Base content comes first, then one element with the window sizes.
void NodeCommandPretreatSmoothingMoveAverage::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatSmoothing::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatSmoothingMoveAverage::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatSmoothing::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatSmoothingMoveAverage::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                          const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Smoothing(Moving Average) to Matrix"),
                         tr("End of Smoothing(Moving Average) to Matrix"),
                         tr("Failed in Smoothing(Moving Average) to Matrix"), tr("_Smoothing(Moving Average)"),
                         tr("Smoothing(Moving Average)\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // Stops before the averaging when the sizes do not fit, and reports that as a result
            // code, so runFrame handles it like a failure of the routine itself.
            if (!windowLengthFits(m_nWndSize_L, m_nWndSize_R))
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::Smooth_MoveAvg(x, out, m_nWndSize_L, m_nWndSize_R, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
