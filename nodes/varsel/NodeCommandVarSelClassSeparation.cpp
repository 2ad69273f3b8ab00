/*
 * Runs class-separation selections that differ only in their Spec. Apply2Matrix turns the response
 * into integer labels and lets the Spec's function fill m_scores; the frame then selects through
 * reSelectVar, as no other step is passed. The kept scores allow a new selection without a new
 * computation.
 */
#include "varsel/NodeCommandVarSelClassSeparation.h"

#include <cmath>

namespace VLT {
namespace Interfaces {

// The Spec is held by reference, so it must outlive the command.
NodeCommandVarSelClassSeparation::NodeCommandVarSelClassSeparation(const QString& name, NodeBase* parent,
                                                                   const Spec& spec)
    : NodeCommandVarSelXY(name, parent), m_spec(spec)
{
}

NodeCommandVarSelClassSeparation::~NodeCommandVarSelClassSeparation()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelClassSeparation::reSelectVar()
{
    VarSelThresholdRule rule;
    rule.largerIsBetter = m_spec.largerIsBetter;
    return selectByThreshold(m_scores, rule);
}

int NodeCommandVarSelClassSeparation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                                   const VLT_VeltraneDLL_Control_Data&)
{
    // The scores take no control record: pause and stop act around the command.
    auto compute = [this](const arma::mat& x, const arma::mat& y) {
        // Stays empty when there is no response column; the score function is still called.
        arma::Col<int> labels;
        if (y.n_cols > 0) {
            // A class has no number for NaN or infinity.
            if (!y.col(0).is_finite())
                return -2;
            // Truncation goes towards zero: 1.9 becomes class 1, while 0.2 and -0.7 both become
            // class 0.
            labels = arma::conv_to<arma::Col<int>>::from(arma::trunc(y.col(0)));
        }
        return int(m_spec.score(x, labels, m_scores));
    };
    return runFrame(matrix, yNames, bReapply, m_spec.texts, compute);
}

void NodeCommandVarSelClassSeparation::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // Scores are taken only from the same class, since another Spec may rank them in the opposite
    // direction.
    if (sameClass(src))
        m_scores = static_cast<const NodeCommandVarSelClassSeparation&>(src).m_scores;
}

QString NodeCommandVarSelClassSeparation::classElement() const
{
    return QString::fromLatin1(m_spec.element);
}

void NodeCommandVarSelClassSeparation::classFields(VarSelFields& f)
{
    f.row(m_spec.scoreKey, m_scores);
}

} // namespace Interfaces
} // namespace VLT
