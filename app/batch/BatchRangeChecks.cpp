// The parameter range checks of a batch against the training data: every
// value out of range is offered for reset, one prompt at a time.
#include "batch/CommonOPAboutBatch.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <qnumeric.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace VLT::Interfaces;

namespace {

// How a range counts its bounds, and the words that show it.
enum class Form { A, B, C, D };

// Gives the source text of the question, not a translation: QT_TRANSLATE_NOOP only marks the
// literal, and RangeWalk::check() passes it to tr() when the prompt is built. %1 and %2 take the
// bounds and %3 the proposed value. The literals are translation keys, so a changed letter or
// blank detaches the existing translations. A and D count their bounds alike and differ in wording
// alone.
const char* rangeText(Form form)
{
    switch (form) {
    case Form::A:
        return QT_TRANSLATE_NOOP("CommonOPAboutBatch", ") is out of the Range( [%1  %2] ), Do You Want to Reset it to %3");
    case Form::B:
        return QT_TRANSLATE_NOOP("CommonOPAboutBatch", ") is out of the Range( [%1  %2) ), Do you Want to Reset it to %3");
    case Form::C:
        return QT_TRANSLATE_NOOP("CommonOPAboutBatch", ") is out of Range( (%1  %2] ), Do you Want to Reset it to %3");
    case Form::D:
    default:
        return QT_TRANSLATE_NOOP("CommonOPAboutBatch", ") is out of Range( [%1  %2] ), Do you Want to Re-set it to %3");
    }
}

// A and D include both bounds, B leaves out the upper and C the lower one. With bounds 1 and 10,
// the value 10 fails under B and 1 fails under C. A NaN bound makes its comparison false, so no
// value is in range; the same holds when hi is less than lo.
bool inRange(double value, double lo, double hi, Form form)
{
    const bool aboveLo = form == Form::C ? value > lo : value >= lo;
    const bool belowHi = form == Form::B ? value < hi : value <= hi;
    return aboveLo && belowHi;
}

// Without data an interpolation has no bounds: they show as nothing.
QString shown(double value, bool integer)
{
    if (qIsNaN(value))
        return QString();
    // The integer form cuts off decimals and the other keeps six significant digits, so 1234.5678
    // shows as 1234.57. This touches the text only; check() writes the unrounded value.
    return integer ? QString::number(qint64(value)) : QString::number(value, 'g', 6);
}

// Asks with Yes and No. An answer other than Yes counts as a refusal, which ends the walk through
// the batch.
bool askYes(const QString& text)
{
    return Prompt::information(nullptr, CommonOPAboutBatch::tr("Information"), text,
                               QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// One visit of the batch: the counts of the data as passed, and the prompts.
class RangeWalk
{
public:
    // Keeps the pointer without owning it, so the matrix must outlive the walk. The counts are
    // taken here once and are not updated between methods. Null data gives 0 for all three, which
    // leaves a range starting at 1 with nothing in it.
    RangeWalk(NodeMatrix* data) : m_data(data)
    {
        V = data ? data->getColGUIDs().size() : 0;
        S = data ? data->getRowGUIDs().size() : 0;
        M = std::min(V, S);
    }

    // One parameter: true when it is in range or was reset with consent.
    bool check(NodeBase* method, const char* label, double value, double lo, double hi, Form form,
               std::optional<double> preferred, double fallback, const std::function<void(double)>& write,
               bool integer = true)
    {
        // A value in range returns here without a prompt and without a write, so the method's
        // setter is not called for it.
        if (inRange(value, lo, hi, form))
            return true;
        // The stored preference is proposed only if it fits the same range; otherwise the fallback
        // is taken as passed, without a test of its own. For the value 12 in the range 1 to 8, a
        // preference of 5 is proposed as it stands, while a preference of 10 gives way to a
        // fallback of 8.
        const double proposed = preferred && inRange(*preferred, lo, hi, form) ? *preferred : fallback;
        // arg() applies to the range text alone, since the member call binds before the +. A
        // percent sign in the method's name is therefore not taken for a placeholder. The label
        // ends with an open bracket that the range text closes after the name.
        const QString text = CommonOPAboutBatch::tr(label) + method->GetName()
                             + CommonOPAboutBatch::tr(rangeText(form))
                                   .arg(shown(lo, integer), shown(hi, integer), shown(proposed, integer));
        // A refusal leaves the value as it was and returns false, which the callers pass up
        // unchanged to stop the whole check.
        if (!askYes(text))
            return false;
        // Calling an empty std::function would throw, so a caller may pass none and still have the
        // question asked.
        if (write)
            write(proposed);
        return true;
    }

    // Finds the checks for one method by its class and runs them; true also for a class that has
    // none.
    bool visit(NodeBase* method);

    // V counts the columns, S the rows, and M is the smaller of the two. They are public because
    // the free templates twoWindows, latentModel and discriminantModel read them through the walk.
    int V = 0;
    int S = 0;
    int M = 0;

private:
    // Each of these takes over one family of methods from visit() and returns its result: false as
    // soon as one parameter stays unsettled.
    bool interpolation(NodeCommandPretreatInterpolate* node);
    bool variableSelection(NodeCommandVarSel* node);
    bool model(NodeBase* node);

    // May be null. After the constructor only interpolation() reads it, for the smallest and
    // largest x.
    NodeMatrix* m_data;
};

// The stored preferences, from which the proposed values are drawn. The instance is dereferenced
// without a test, so it must exist before a batch is checked.
NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// Size of the largest cross-validation group, as int so that S - G - 1 can fall below zero instead
// of wrapping around. With 20 samples and a largest group of 4, the smallest calibration set has
// 16 samples and the limit becomes 15 components.
int G(const arma::Col<unsigned int>& cvIndex)
{
    return int(CommonOPAboutBatch::getLargestCVGroupSize(cvIndex));
}

// Labels shared by several methods, kept as marked source text because check() translates them.
// Some checks below spell a label with a blank before the bracket; that is a separate translation
// key, so the two cannot be merged without touching the translations.
const char* const kWindowL = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Left Window Size(");
const char* const kWindowR = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Right Window Size(");
const char* const kDegree = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Degree(");
const char* const kGap = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Gap(");
const char* const kSegment = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Segment(");
const char* const kMaxPC = QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Maximum Number of PCs(");

// Smoothings whose setter takes only the two windows.
template<typename Node, typename Record>
bool twoWindows(RangeWalk& w, Node* n, const Record& d)
{
    // Each setter call passes the other window back as it is at that moment, so a reset of the
    // left window survives a later reset of the right one. The && skips the right window once the
    // left one is refused. A window of 0 is accepted here.
    return w.check(n, kWindowL, n->getWndSize_L(), 0, w.V, Form::D, d.getWndSize_LDefaultPara(), w.V,
                   [n](double v) { n->setParm(int(v), n->getWndSize_R()); })
           && w.check(n, kWindowR, n->getWndSize_R(), 0, w.V, Form::D, d.getWndSize_RDefaultPara(), w.V,
                      [n](double v) { n->setParm(n->getWndSize_L(), int(v)); });
}

// Tests both ends against the x values of the data and then against each other. The start may
// equal the smallest x but not the largest, the end the largest but not the smallest.
bool RangeWalk::interpolation(NodeCommandPretreatInterpolate* n)
{
    const auto& d = store().getInterpolate();
    const arma::Mat<double>* x = m_data ? m_data->getX() : nullptr;
    // With no data there are no bounds: every value is out of range.
    const bool empty = !x || x->is_empty();
    // The empty case must be settled first, as min() and max() of a matrix without elements raise
    // an error in Armadillo. The NaN bounds then fail every comparison in inRange(), for the
    // stored preference too, so the fallback is what gets proposed.
    const double lo = empty ? qQNaN() : x->min();
    const double hi = empty ? qQNaN() : x->max();
    // With a largest x of 2500 the fallbacks are 2499 and 2500. Without data both are 0, so even
    // when both resets are accepted the comparison of the two ends below stops the batch.
    const double fallbackStart = empty ? 0.0 : hi - 1.0;
    const double fallbackEnd = empty ? 0.0 : hi;
    // The closing false marks the value as a real number, so the prompt shows its decimals.
    if (!check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter(x New Start) ("), n->getxNewStart(), lo, hi,
               Form::B, d.getNewStartDefaultPara(), fallbackStart,
               [n](double v) { n->setParm(n->getxOldName(), v, n->getxNewInterp(), n->getxNewEnd()); }, false))
        return false;
    if (!check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter(x New End) ("), n->getxNewEnd(), lo, hi,
               Form::C, d.getNewEndDefaultPara(), fallbackEnd,
               [n](double v) { n->setParm(n->getxOldName(), n->getxNewStart(), n->getxNewInterp(), v); }, false))
        return false;
    // Both ends can lie in range and still be in the wrong order, such as 900 and 800 within 400
    // to 2500. No value is proposed for this; the user is only told, and the batch stops until one
    // of them is changed.
    if (n->getxNewStart() >= n->getxNewEnd()) {
        Prompt::information(nullptr, CommonOPAboutBatch::tr("Information"),
                            CommonOPAboutBatch::tr("Pretreat(") + n->GetName()
                                + CommonOPAboutBatch::tr("): Parameter xNewEnd is Less than (or Equal to) xNewStart, "
                                                         "Please Re-set it."));
        return false;
    }
    return true;
}

// True if the node is of one of the listed classes or derived from one, since qobject_cast accepts
// both. The fold stops at the first match.
template<typename... Classes>
bool isAnyOf(const NodeBase* node)
{
    return ((qobject_cast<const Classes*>(node) != nullptr) || ...);
}

// The maximum number of variables is checked for every selection, then the number of components by
// family. A class that no branch knows passes with the first check alone.
bool RangeWalk::variableSelection(NodeCommandVarSel* n)
{
    // No preference is stored for this number, hence std::nullopt: the proposal is V, the full
    // count of columns.
    if (!check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Maximum Number of Variable("),
               n->getMaxSelVarNum(), 1, V, Form::D, std::nullopt, V, [n](double v) {
                   n->setParm0(n->getThredShold(), int(v), n->getForcInclude(), n->getForcExclude());
               }))
        return false;
    NodeDefultValue& s = store();
    // The list and the chain below belong together: the last else takes whatever is left of the
    // list as the PLS2DA variant. A class added to the list needs its own branch, or it is offered
    // that variant's preference.
    if (isAnyOf<NodeCommandVarSelOPLSUVE, NodeCommandVarSelOPLSDAUVE, NodeCommandVarSelPCRUVE,
                NodeCommandVarSelPLSUVE, NodeCommandVarSelPLSDAUVE, NodeCommandVarSelPLS2UVE,
                NodeCommandVarSelPLS2DAUVE>(n)) {
        // Used without a test for null, so each class in the list has to derive from
        // NodeCommandVarSelUVE.
        auto* u = qobject_cast<NodeCommandVarSelUVE*>(n);
        std::optional<int> preferred;
        if (qobject_cast<NodeCommandVarSelOPLSUVE*>(n))
            preferred = s.getVarSelOPLSUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelOPLSDAUVE*>(n))
            preferred = s.getVarSelOPLSDAUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPCRUVE*>(n))
            preferred = s.getVarSelPCRUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPLSUVE*>(n))
            preferred = s.getVarSelPLSUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPLSDAUVE*>(n))
            preferred = s.getVarSelPLSDAUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPLS2UVE*>(n))
            preferred = s.getVarSelPLS2UVE().getMaxPC();
        else
            preferred = s.getVarSelPLS2DAUVE().getMaxPC();
        // Cross-validation holds back one group at a time, so the limit follows from the samples
        // left without the largest group, less one. The setter takes the full set of parameters;
        // all but the component count are handed back as read.
        return check(u, kMaxPC, u->getMaxPC(), 1, S - G(u->getCVIndex()) - 1, Form::D, preferred,
                     S - G(u->getCVIndex()) - 1, [u](double v) {
                         u->setParm(u->getAlgorithm(), u->getCVType(), u->getCVYOrder(), u->getFold(), int(v),
                                    u->getStartIndex(), u->getCVIndex(), u->getNoisVarNum(), u->getXWeights(),
                                    u->getYWeights(), u->getCenterMethod(), u->getScaleMethod());
                     });
    }
    // No cross-validation groups enter this limit: it is one less than the smaller of rows and
    // columns, so 30 samples with 12 variables allow 11 components. A subclass outside the chain
    // returns true unchecked.
    if (auto* u = qobject_cast<NodeCommandVarSelMCUVE*>(n)) {
        std::optional<int> preferred;
        if (qobject_cast<NodeCommandVarSelOPLSMCUVE*>(n))
            preferred = s.getVarSelOPLSMCUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelOPLSDAMCUVE*>(n))
            preferred = s.getVarSelOPLSDAMCUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPCRMCUVE*>(n))
            preferred = s.getVarSelPCRMCUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPLSMCUVE*>(n))
            preferred = s.getVarSelPLSMCUVE().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelPLSDAMCUVE*>(n))
            preferred = s.getVarSelPLSDAMCUVE().getMaxPC();
        else
            return true;
        return check(u, kMaxPC, u->getMaxPC(), 1, M - 1, Form::D, preferred, M - 1, [u](double v) {
            u->setParm(u->getAlgorithm(), int(v), u->getTimes(), u->getRatio(), u->getNoisVarNum(), u->getXWeights(),
                       u->getYWeights(), u->getCenterMethod(), u->getScaleMethod());
        });
    }
    // The VIP, SR and S-plot selections share one setter, so a single check serves them and the
    // chain only picks whose stored preference is proposed. The limit is M - 1, and a subclass not
    // named here passes.
    if (auto* p = qobject_cast<NodeCommandVarSelPlsFit*>(n)) {
        std::optional<int> preferred;
        if (qobject_cast<NodeCommandVarSelVIPOPLS*>(n))
            preferred = s.getVarSelVIP_OPLS().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelVIPOPLSDA*>(n))
            preferred = s.getVarSelVIP_OPLSDA().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelVIPPCR*>(n))
            preferred = s.getVarSelVIP_PCR().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelVIPPLS*>(n))
            preferred = s.getVarSelVIP_PLS().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelVIPPLSDA*>(n))
            preferred = s.getVarSelVIP_PLSDA().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelSROPLS*>(n))
            preferred = s.getVarSelSR_OPLS().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelSROPLSDA*>(n))
            preferred = s.getVarSelSR_OPLSDA().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelSRPCR*>(n))
            preferred = s.getVarSelSR_PCR().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelSRPLS*>(n))
            preferred = s.getVarSelSR_PLS().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelSRPLSDA*>(n))
            preferred = s.getVarSelSR_PLSDA().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelOplsSPlot*>(n))
            preferred = s.getVarSelSplot_OPLS().getMaxPC();
        else if (qobject_cast<NodeCommandVarSelOplsDASPlot*>(n))
            preferred = s.getVarSelSplot_OPLSDA().getMaxPC();
        else
            return true;
        return check(p, kMaxPC, p->getMaxPC(), 1, M - 1, Form::D, preferred, M - 1, [p](double v) {
            p->setParm(VLT::PLS1::PLS_Algorithm(p->getAlgorithm()), int(v), p->getXWeights(), p->getYWeights(),
                       p->getCenterMethod(), p->getScaleMethod());
        });
    }
    // The limit is computed once, before the check; the reset hands the same groups back, so it
    // stays valid afterwards.
    if (auto* c = qobject_cast<NodeCommandVarSelCarsPLS*>(n)) {
        const int hi = S - G(c->getCVIndex()) - 1;
        return check(c, kMaxPC, c->getMaxPC(), 1, hi, Form::D, s.getVarSelCarsPLS().getMaxPC(), hi, [c](double v) {
            c->setParm(c->getAlgorithm(), c->getCVType(), c->getCVYOrder(), c->getFold(), int(v), c->getStartIndex(),
                       c->getCVIndex(), c->getMaxRunTimes(), c->getRandSampling(), c->getRatio(), c->getXWeights(),
                       c->getYWeights(), c->getCenterMethod(), c->getScaleMethod());
        });
    }
    // Anything but the PLSDA variant is offered the preference of the PLS one.
    if (auto* f = qobject_cast<NodeCommandVarSelRandomfrog*>(n)) {
        const int hi = S - G(f->getCVIndex()) - 1;
        const int preferred = qobject_cast<NodeCommandVarSelRandomfrogPLSDA*>(n)
                                  ? s.getVarSelRandomfrogPLSDA().getMaxPC()
                                  : s.getVarSelRandomfrogPLS().getMaxPC();
        return check(f, kMaxPC, f->getMaxPC(), 1, hi, Form::D, preferred, hi, [f](double v) {
            f->setParm(f->getAlgorithm(), f->getCVType(), f->getCVYOrder(), f->getFold(), int(v), f->getStartIndex(),
                       f->getCVIndex(), f->getRunTimes(), f->getInitVarNum(), f->getRegcoefSr(), f->getXWeights(),
                       f->getYWeights(), f->getCenterMethod(), f->getScaleMethod());
        });
    }
    // The window has two rules, its range and being odd, and is settled before the components
    // because their limit depends on it.
    if (auto* mw = qobject_cast<NodeCommandVarSelMWPLS*>(n)) {
        int preferredWindow = s.getVarSelMWPLS().getWndSize();
        // The range test in check() does not look at parity, so an even preference is made odd
        // beforehand: 10 becomes 9.
        if (preferredWindow % 2 == 0)
            --preferredWindow;
        const int window = mw->getWndSize();
        // Tested here as well as in check() to tell the two cases apart: out of range leads to a
        // reset to the odd preference or to 7, in range leads on to the parity test. V / 2 is an
        // integer division, so 101 variables allow 50.
        if (!inRange(window, 7, V / 2, Form::D)) {
            if (!check(mw, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Window Size("), window, 7, V / 2,
                       Form::D, preferredWindow, 7, [mw](double v) {
                           mw->setParm(mw->getMaxPC(), int(v), mw->getAlgorithm(), mw->getCenterMethod(),
                                       mw->getScaleMethod());
                       }))
                return false;
        } else if (window % 2 == 0) {
            // Going down by one stays in range: the smallest even window that gets here is 8,
            // which becomes 7. The wording differs from the range prompts, so askYes() is called
            // directly.
            if (!askYes(CommonOPAboutBatch::tr("Parameter Window Size of Variable Selection should be Odd, Do you "
                                               "Want to Re-set it to %1")
                            .arg(window - 1)))
                return false;
            mw->setParm(mw->getMaxPC(), window - 1, mw->getAlgorithm(), mw->getCenterMethod(), mw->getScaleMethod());
        }
        // Read from the node again, not from the earlier local, so that a window just reset
        // counts. A window reduced from 10 to 9 allows 8 components, not 9.
        const int hi = mw->getWndSize() - 1;
        return check(mw, kMaxPC, mw->getMaxPC(), 1, hi, Form::D, s.getVarSelMWPLS().getMaxPC(), hi, [mw](double v) {
            mw->setParm(int(v), mw->getWndSize(), mw->getAlgorithm(), mw->getCenterMethod(), mw->getScaleMethod());
        });
    }
    return true;
}

// For regression models whose setter takes weights for y. The cast is not tested, so the caller
// must already know that the node is a Node, as model() does before each call.
template<typename Node>
bool latentModel(RangeWalk& w, NodeBase* node, int preferred)
{
    auto* m = qobject_cast<Node*>(node);
    const int hi = w.S - G(m->getCVIndex()) - 1;
    return w.check(m, kMaxPC, m->getMaxPC(), 1, hi, Form::D, preferred, hi, [m](double v) {
        m->setParm(m->getAlgorithm(), m->getCVType(), m->getCVYOrder(), m->getFold(), int(v), m->getStartIndex(),
                   m->getCVIndex(), m->getXWeights(), m->getYWeights(), m->getCenterMethod(), m->getScaleMethod());
    });
}

// Differs from latentModel only in the setter, which has no weights for y; range and fallback are
// the same. A new model goes with the template whose argument list its setter matches.
template<typename Node>
bool discriminantModel(RangeWalk& w, NodeBase* node, int preferred)
{
    auto* m = qobject_cast<Node*>(node);
    const int hi = w.S - G(m->getCVIndex()) - 1;
    return w.check(m, kMaxPC, m->getMaxPC(), 1, hi, Form::D, preferred, hi, [m](double v) {
        m->setParm(m->getAlgorithm(), m->getCVType(), m->getCVYOrder(), m->getFold(), int(v), m->getStartIndex(),
                   m->getCVIndex(), m->getXWeights(), m->getCenterMethod(), m->getScaleMethod());
    });
}

// Last stop of visit(): a method that matches nothing here has no range to check and passes.
bool RangeWalk::model(NodeBase* node)
{
    NodeDefultValue& s = store();
    if (auto* k = qobject_cast<NodeCommandModelKMeans*>(node)) {
        // The stored model may be null. Its value is read only when it exists; otherwise nothing
        // is preferred and S is proposed, one cluster per sample. The range starts at 2 clusters.
        NodeCommandModelKMeans* stored = s.getModelKMeans();
        return check(k, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter K-class of Model("), k->getKclass(), 2, S,
                     Form::D, stored ? std::optional<double>(stored->getKclass()) : std::nullopt, S, [k](double v) {
                         k->setParm(k->getXWeights(), int(v), k->getMaxIter(), k->getOverclustering(),
                                    k->getInitialCentroidGuess(), k->getInitCentroids(), k->getAllowEmptyClusters(),
                                    k->getRefinedStart(), k->getSamplings(), k->getPercentage(),
                                    k->getAssignmentsInit(), k->getDistanceType(), k->getDistanceTypeParm(),
                                    k->getCenterMethod(), k->getScaleMethod());
                     });
    }
    if (auto* k = qobject_cast<NodeCommandModelKNN*>(node)) {
        NodeCommandModelKNN* stored = s.getModelKNN();
        // Same handling of a missing stored model as for K-means, but here the range starts at 1.
        return check(k, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Maximum Number K-class("), k->getMaxK(), 1,
                     S, Form::D, stored ? std::optional<double>(stored->getMaxK()) : std::nullopt, S, [k](double v) {
                         k->setParm(k->getXWeights(), int(v), k->getDistanceWeight(), k->getSampleWeight(),
                                    k->getDistanceType(), k->getDistanceTypeParm(), k->getCVIndex(), k->getCVType(),
                                    k->getCVYOrder(), k->getFold(), k->getStartIndex(), k->getCenterMethod(),
                                    k->getScaleMethod());
                     });
    }
    // Has its own call because this setter takes its arguments in another order, with the
    // component count third. The limit is the one the two templates use.
    if (auto* p = qobject_cast<NodeCommandModelPCA*>(node)) {
        const int hi = S - G(p->getCVIndex()) - 1;
        return check(p, kMaxPC, p->getMaxPC(), 1, hi, Form::D, s.getModelPCA().getMaxPCPara(), hi, [p](double v) {
            p->setParm(p->getXWeights(), p->getCVIndex(), int(v), p->getCVType(), p->getFold(), p->getStartIndex(),
                       p->getAlgorithm(), p->getCenterMethod(), p->getScaleMethod());
        });
    }
    if (qobject_cast<NodeCommandModelPCAMD*>(node))
        return discriminantModel<NodeCommandModelPCAMD>(*this, node, s.getModelPCAMD().getMaxPCPara());
    if (qobject_cast<NodeCommandModelPLSDA*>(node))
        return discriminantModel<NodeCommandModelPLSDA>(*this, node, s.getModelPLSDA().getMaxPCPara());
    if (qobject_cast<NodeCommandModelPLS2DA*>(node))
        return discriminantModel<NodeCommandModelPLS2DA>(*this, node, s.getModelPLS2DA().getMaxPCPara());
    if (qobject_cast<NodeCommandModelOPLSDA*>(node))
        return discriminantModel<NodeCommandModelOPLSDA>(*this, node, s.getModelOPLSDA().getMaxPCPara());
    if (qobject_cast<NodeCommandModelPCR*>(node))
        return latentModel<NodeCommandModelPCR>(*this, node, s.getModelPCR().getMaxPCPara());
    if (qobject_cast<NodeCommandModelPLS*>(node))
        return latentModel<NodeCommandModelPLS>(*this, node, s.getModelPLS().getMaxPCPara());
    if (qobject_cast<NodeCommandModelPLS2*>(node))
        return latentModel<NodeCommandModelPLS2>(*this, node, s.getModelPLS2().getMaxPCPara());
    if (qobject_cast<NodeCommandModelOPLS*>(node))
        return latentModel<NodeCommandModelOPLS>(*this, node, s.getModelOPLS().getMaxPCPara());
    return true;
}

// The first matching branch decides, and qobject_cast also matches derived classes, so a class
// placed after one of its bases would not be reached. Order matters when a branch is added.
bool RangeWalk::visit(NodeBase* method)
{
    NodeDefultValue& s = store();
    // The factor runs from 2 to half the columns, rounded down: 9 columns allow 4. This is the one
    // check that uses the wording of Form::A.
    if (auto* n = qobject_cast<NodeCommandPretreatReduceAverage*>(method))
        return check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Reduce Factor ("), n->getReduceFactor(), 2,
                     V / 2, Form::A, s.getReduceAverage().getReduceFactorDefaultPara(), V / 2,
                     [n](double v) { n->setParm(n->getReduceRowColType(), int(v)); });
    if (auto* n = qobject_cast<NodeCommandPretreatInterpolate*>(method))
        return interpolation(n);
    // The index runs from 1 to V, so 0 is out of range and the last column is included.
    if (auto* n = qobject_cast<NodeCommandPretreatNormalizePeakNorm*>(method))
        return check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter PeakIndex ("), n->getPeakIndex(), 1, V,
                     Form::D, s.getPeakNorm().getPara(), V, [n](double v) { n->setParm(int(v)); });
    if (auto* n = qobject_cast<NodeCommandPretreatSmoothingMoveAverage*>(method))
        return twoWindows(*this, n, s.getMoveAverage());
    // Written out instead of using twoWindows: the setter also takes the standard deviation, which
    // has to be handed back, and the getters of the stored preferences have other names.
    if (auto* n = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(method)) {
        const auto& d = s.getGaussiaFilter();
        return check(n, kWindowL, n->getWndSize_L(), 0, V, Form::D, d.getWndSize_LDefaultPar(), V,
                     [n](double v) { n->setParm(int(v), n->getWndSize_R(), n->getSTD()); })
               && check(n, kWindowR, n->getWndSize_R(), 0, V, Form::D, d.getWndSize_RDefaultPar(), V,
                        [n](double v) { n->setParm(n->getWndSize_L(), int(v), n->getSTD()); });
    }
    if (auto* n = qobject_cast<NodeCommandPretreatSmoothingMedianFilter*>(method))
        return twoWindows(*this, n, s.getMedianFilter());
    // The degree comes last because its limit is built from both windows. The arguments of a later
    // check are evaluated only after the earlier ones have passed, so the limit sees windows
    // already reset: 5 and 5 allow a degree up to 9.
    if (auto* n = qobject_cast<NodeCommandPretreatSmoothingSG*>(method)) {
        const auto& d = s.getSmoothingSG();
        return check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Left Window Size ("), n->getWndSize_L(), 0,
                     V, Form::D, d.getWndSize_LDefaultPara(), V,
                     [n](double v) { n->setParm(int(v), n->getWndSize_R(), n->getDegree()); })
               && check(n, kWindowR, n->getWndSize_R(), 0, V, Form::D, d.getWndSize_RDefaultPara(), V,
                        [n](double v) { n->setParm(n->getWndSize_L(), int(v), n->getDegree()); })
               && check(n, kDegree, n->getDegree(), 1, n->getWndSize_L() + n->getWndSize_R() - 1, Form::D,
                        d.getDegreeDefaultPara(), n->getWndSize_L() + n->getWndSize_R() - 1,
                        [n](double v) { n->setParm(n->getWndSize_L(), n->getWndSize_R(), int(v)); });
    }
    if (auto* n = qobject_cast<NodeCommandPretreatSmoothingPLS*>(method))
        return check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter DiffOrder("), n->getDiffOrder(), 1, V - 1,
                     Form::D, s.getSmoothingPLS().getDiffOrder(), V - 1,
                     [n](double v) { n->setParm(n->getLambda(), int(v)); });
    // Both parameters go through one setter, so each write hands back the other two values as they
    // stand; a segment reset just before is kept when the gap is written.
    if (auto* n = qobject_cast<NodeCommandPretreatDerivativeGapSeg*>(method)) {
        const auto& d = s.getGapSeg();
        return check(n, kSegment, n->getSeg(), 1, V - 1, Form::D, d.getSegDefaultPara(), V - 1,
                     [n](double v) { n->setParm(int(v), n->getGap(), n->getDerivative()); })
               && check(n, kGap, n->getGap(), 1, V - 1, Form::D, d.getGapDefaultPara(), V - 1,
                        [n](double v) { n->setParm(n->getSeg(), int(v), n->getDerivative()); });
    }
    if (auto* n = qobject_cast<NodeCommandPretreatDerivativeGap*>(method))
        return check(n, kGap, n->getGap(), 1, V - 1, Form::D, s.getGap().getGapDefaultPara(), V - 1,
                     [n](double v) { n->setParm(int(v), n->getDerivative()); });
    if (auto* n = qobject_cast<NodeCommandPretreatDerivativeSG*>(method)) {
        const auto& d = s.getDerivativeSG();
        // The checks below capture by reference, which holds because check() calls the writer
        // before it returns and keeps no copy.
        auto write = [n](int l, int r, int degree, int order) { n->setParm(l, r, degree, order); };
        // The order follows the dependencies: windows, then the degree limited by them, then the
        // derivative limited by the degree. Windows of 2 and 2 allow a degree up to 3, and a
        // degree reset to 3 then limits the derivative to 3. The windows start at 1 here, so the
        // range of the degree holds at least the value 1.
        return check(n, kWindowL, n->getWndSize_L(), 1, V, Form::D, d.getWndSize_LDefaultPara(), V,
                     [&](double v) { write(int(v), n->getWndSize_R(), n->getDegree(), n->getDerivative()); })
               && check(n, kWindowR, n->getWndSize_R(), 1, V, Form::D, d.getWndSize_RDefaultPara(), V,
                        [&](double v) { write(n->getWndSize_L(), int(v), n->getDegree(), n->getDerivative()); })
               && check(n, kDegree, n->getDegree(), 1, n->getWndSize_L() + n->getWndSize_R() - 1, Form::D,
                        d.getDegreeDefaultPara(), n->getWndSize_L() + n->getWndSize_R() - 1,
                        [&](double v) { write(n->getWndSize_L(), n->getWndSize_R(), int(v), n->getDerivative()); })
               && check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Derivative("), n->getDerivative(), 1,
                        n->getDegree(), Form::D, d.getDerivativeDefaultPara(), n->getDegree(),
                        [&](double v) { write(n->getWndSize_L(), n->getWndSize_R(), n->getDegree(), int(v)); });
    }
    if (auto* n = qobject_cast<NodeCommandPretreatDerivativeDiff*>(method))
        return check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter Order("), n->getOrder(), 1, V - 1, Form::D,
                     s.getDerivativeDiff().getOrder(), V - 1, [n](double v) { n->setParm(int(v)); });
    // The segment is measured in columns and starts at 5, while the standard index picks a sample
    // and is therefore limited by S, not V. The setter takes the index first and the segment
    // second, the reverse of the order of the checks.
    if (auto* n = qobject_cast<NodeCommandPretreatAlimentCOW*>(method)) {
        const auto& d = s.getCOWAliment();
        return check(n, kSegment, n->getSeg(), 5, V - 1, Form::D, d.getSegDefaultPara(), V - 1,
                     [n](double v) { n->setParm(n->getStandardIndex(), int(v), n->getSlack(), n->getOptions()); })
               && check(n, QT_TRANSLATE_NOOP("CommonOPAboutBatch", "Parameter StandardIndex("), n->getStandardIndex(),
                        1, S, Form::D, d.getStandardIndexDefaultPara(), S,
                        [n](double v) { n->setParm(int(v), n->getSeg(), n->getSlack(), n->getOptions()); });
    }
    // The component count is limited by the columns alone; the number of samples does not enter.
    if (auto* n = qobject_cast<NodeCommandPretreatOSC*>(method))
        return check(n, kMaxPC, n->getComp(), 1, V - 1, Form::D, int(s.getOSC().getCompDefaultPara()), V - 1,
                     [n](double v) { n->setParm(int(v)); });
    if (auto* n = qobject_cast<NodeCommandVarSel*>(method))
        return variableSelection(n);
    return model(method);
}

} // namespace

// Entry point. False means that a reset was refused or an interpolation has its ends in the wrong
// order; the rest of the batch is then not looked at. Resets accepted before that stay written in
// their methods, so a false result does not mean an unchanged batch. A null batch passes.
bool CommonOPAboutBatch::checkParameterRanges(NodeMatrix* data, NodeBase* batch)
{
    if (!batch)
        return true;
    RangeWalk walk(data);
    // Visits the direct children in their order and does not go down into children of their own.
    for (NodeBase* method : batch->GetChildren())
        if (!walk.visit(method))
            return false;
    return true;
}
