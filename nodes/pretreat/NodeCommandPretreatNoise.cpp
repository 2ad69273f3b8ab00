/*
 * Replaces the matrix values with a noisy copy of them: beginRun opens the run, the copy is built
 * from the current data, setMat stores it, then reportEnd and recordRun close the run with the
 * same texts. The two noise levels come from the preferences, a caller, another node or a project
 * file. The first three go through setParm, which clamps the levels and rewrites the description.
 */
#include "pretreat/NodeCommandPretreatNoise.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
const QString kElement = QStringLiteral("PretreatNoise");

// Constructed during static initialisation, so the factory can create the node from its type value
// without naming the class.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNoise},
                                        []() -> NodeBase* { return new NodeCommandPretreatNoise(nullptr); });
} // namespace

NodeCommandPretreatNoise::NodeCommandPretreatNoise(NodeBase* parent)
    : NodeCommandPretreat(tr("Add Noise"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatNoise;
    const auto& defaults = NodeDefultValue::Instance()->getNoise();
    // The preference holds a percentage and setParm takes a fraction: 5 becomes 0.05, which the
    // description shows as 5% again.
    setParm(defaults.getProportionalDefaultPara() / 100.0, defaults.getSTDDefaultPara());
}

NodeCommandPretreatNoise::NodeCommandPretreatNoise(double proportional, double std, NodeBase* parent)
    : NodeCommandPretreat(tr("Add Noise"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatNoise;
    setParm(proportional, std);
}

NodeCommandPretreatNoise::~NodeCommandPretreatNoise()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandPretreatNoise::setParm(double proportional, double std)
{
    m_fProportional = std::min(std::max(proportional, 0.0), 1.0);
    m_fSTD = std::max(std, 0.0);
    SetDescription(tr("1  Proportional noise = %1%\n2  Standard deviation of the additive noise = %2")
                       .arg(QString::number(m_fProportional * 100.0, 'g', 6), QString::number(m_fSTD, 'g', 6)));
    return true;
}

NodeCommandPretreatNoise::ParmFields NodeCommandPretreatNoise::fields()
{
    // Reading and both save methods use this one list, so a name changed here changes in all
    // three, and older project files would no longer match it.
    return {{"fProportional", m_fProportional}, {"fSTD", m_fSTD}};
}

NodeBase* NodeCommandPretreatNoise::Clone() const
{
    NodeBase* copy = NodeCommandPretreat::Clone();
    // The cast gives null if the base returned no node or one of another type; the copy is then
    // returned without the noise levels.
    if (auto* command = qobject_cast<NodeCommandPretreatNoise*>(copy))
        command->setParm(m_fProportional, m_fSTD);
    return copy;
}

void NodeCommandPretreatNoise::CloneFrom(const NodeBase& other)
{
    NodeCommandPretreat::CloneFrom(other);
    if (const auto* command = qobject_cast<const NodeCommandPretreatNoise*>(&other))
        setParm(command->m_fProportional, command->m_fSTD);
}

void NodeCommandPretreatNoise::ReadFromXML_Content(QDomElement& element)
{
    NodeCommandPretreat::ReadFromXML_Content(element);
    readParms(element, kElement, fields());
}

void NodeCommandPretreatNoise::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeCommandPretreat::Save2XML_Content(doc, element);
    saveParms(doc, element, kElement, fields());
}

void NodeCommandPretreatNoise::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeCommandPretreat::Save3XML_Content(writer);
    saveParms3(writer, kElement, fields());
}

int NodeCommandPretreatNoise::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                           const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start add noise to Matrix"), tr("End of add noise to Matrix"), QString(),
                         tr("_Noised"), tr("Noise\n")};
    // The two failures stay distinct: -2 means there is no matrix data, -3 that beginRun refused
    // the run. In both cases the values are untouched.
    if (!matrix || !matrix->getMat())
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;
    const arma::Mat<double>& x = *matrix->getMat();
    arma::arma_rng::set_seed_random();
    // The proportional draws are all taken before the additive ones.
    arma::Mat<double> noised = arma::randn<arma::Mat<double>>(x.n_rows, x.n_cols);
    // With a level of 0.05, a deviation of 2, an element of 200 and draws of 1.5 and -0.5, the
    // terms are 15 and -1, giving 214. Scaling by x must come before the additive term, or that
    // term would grow with the element too.
    noised %= m_fProportional * x;
    noised += m_fSTD * arma::randn<arma::Mat<double>>(x.n_rows, x.n_cols);
    noised += x;
    matrix->setMat(noised);
    reportEnd(matrix, texts);
    recordRun(matrix, texts);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
