/*
 * Smooths a matrix with a Gaussian filter whose left window, right window and deviation are stored
 * on the node. The constructor and both copy methods set them through setParm, which corrects low
 * values and rewrites the description, while reading from XML fills the members directly.
 * Apply2Matrix therefore checks the windows again inside the function it hands to runFrame, just
 * before the filter is called.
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
const QString kElement = QStringLiteral("PretreatSmoothingGaussiaFilter");

// Registers the type during static initialisation; the factory function returns a node without a
// parent that already holds the default parameters.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatSmoothingGaussiaFilter}, []() -> NodeBase* {
                                            return new NodeCommandPretreatSmoothingGaussiaFilter(nullptr);
                                        });
} // namespace

NodeCommandPretreatSmoothingGaussiaFilter::NodeCommandPretreatSmoothingGaussiaFilter(NodeBase* parent)
    : NodeCommandPretreatSmoothing(parent)
{
    // The base constructor receives only the parent, so each smoothing method sets its own name
    // here.
    setNameAndTag(tr("Gaussian Filter"));
    m_nNodeType = NT_NodeCommandPretreatSmoothingGaussiaFilter;
    const auto& defaults = NodeDefultValue::Instance()->getGaussiaFilter();
    // Defaults take the same path as user values, so an unusable default is corrected too.
    setParm(defaults.getWndSize_LDefaultPar(), defaults.getWndSize_RDefaultPar(), defaults.getSTDDefaultPar());
}

NodeCommandPretreatSmoothingGaussiaFilter::~NodeCommandPretreatSmoothingGaussiaFilter()
{
    // Sent from this destructor, when the object is still a complete Gaussian node for directly
    // connected slots.
    EmitSignal_aboutToBeDeleted();
}

// Corrects values instead of refusing them, so the result is always true: setParm(0, 3, -0.5)
// stores 1, 3 and 1.0. A NaN deviation fails the comparison with 0 and becomes 1.0 as well. There
// is no upper limit here.
bool NodeCommandPretreatSmoothingGaussiaFilter::setParm(int left, int right, double deviation)
{
    m_nWndSize_L = std::max(left, 1);
    m_nWndSize_R = std::max(right, 1);
    m_fSTD = deviation > 0.0 ? deviation : 1.0;
    SetDescription(tr("1  Left Window Size = %1\n2  Right Window Size = %2\n3  Standard deviation = %3")
                       .arg(m_nWndSize_L)
                       .arg(m_nWndSize_R)
                       .arg(m_fSTD));
    return true;
}

// One list for the reader and both writers; renaming an entry changes the file format.
NodeCommandPretreatSmoothingGaussiaFilter::ParmFields NodeCommandPretreatSmoothingGaussiaFilter::fields()
{
    return {{"nWndSize_L", m_nWndSize_L}, {"nWndSize_R", m_nWndSize_R}, {"fSTD", m_fSTD}};
}

NodeBase* NodeCommandPretreatSmoothingGaussiaFilter::Clone() const
{
    NodeBase* copy = NodeCommandPretreatSmoothing::Clone();
    // Null when the base returned no copy of this type; the copy is then handed back without these
    // parameters.
    if (auto* command = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(copy))
        command->setParm(m_nWndSize_L, m_nWndSize_R, m_fSTD);
    return copy;
}

void NodeCommandPretreatSmoothingGaussiaFilter::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreatSmoothing::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatSmoothingGaussiaFilter*>(&other))
        setParm(command->m_nWndSize_L, command->m_nWndSize_R, command->m_fSTD);
}

// The base reads its part first, then the three values go straight into the members, without
// setParm's corrections.
void NodeCommandPretreatSmoothingGaussiaFilter::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreatSmoothing::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatSmoothingGaussiaFilter::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreatSmoothing::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

// Writes the same fields as Save2XML_Content, but to a stream instead of a DOM tree.
void NodeCommandPretreatSmoothingGaussiaFilter::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreatSmoothing::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatSmoothingGaussiaFilter::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                            const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start Smoothing(Gaussian Filter) to Matrix"),
                         tr("End of Smoothing(Gaussian Filter) to Matrix"),
                         tr("Failed in Smoothing(Gaussian Filter) to Matrix"), tr("_Smoothing(Gaussian Filter)"),
                         tr("Smoothing(Gaussian Filter)\n")};
    return runFrame(
        matrix, texts,
        [this](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // The windows have no upper limit in setParm and may come uncorrected from a file, so
            // they are checked before the filter uses them. A failure goes back to runFrame as an
            // ordinary result code.
            if (!windowLengthFits(m_nWndSize_L, m_nWndSize_R))
                return int(VLT::BadInput);
            return int(VLT::CDataPretreat::Smooth_GaussiaFilter(x, out, m_nWndSize_L, m_nWndSize_R, m_fSTD, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
