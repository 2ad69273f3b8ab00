/*
 * Runs checkParameterRanges on a matrix and a batch of method nodes, and checks which prompts come
 * up, what is returned and what is left in the nodes. Table rows give a factory for the node, the
 * data size, the answers and the expected texts. For each row the default store is reset, the
 * factory builds the node, and a responder answers and records the boxes while the check runs.
 * Then the node is read again. Accepting a prompt resets the parameter and lets the check go on;
 * declining one ends in false.
 */
#include "batch/CommonOPAboutBatch.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelPLS.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "varsel/NodeCommandVarSelMW.h"

#include <QDomDocument>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace VLT::Interfaces;
using Rules = CommonOPAboutBatch;

namespace {

using D = NodeDefultValue;

// A fresh store whose defaults a case may change; gone with the case.
struct FreshStore
{
    FreshStore() { D::releaseInstance(); }
    ~FreshStore() { D::releaseInstance(); }
};

// Values rise evenly from 0.1 to 2.5, filling column by column, so the smallest and largest stay
// the same for every shape used here. The interpolation texts can therefore quote 0.1 and 2.5.
arma::mat data(arma::uword rows, arma::uword columns)
{
    return arma::reshape(arma::linspace(0.1, 2.5, rows * columns), rows, columns);
}

// Deals the samples out in turn to groups numbered from 1: groups(3, 10) gives 1, 2, 3, 1, 2, 3
// and so on over 30 entries, each number ten times.
arma::Col<unsigned int> groups(unsigned count, unsigned size)
{
    arma::Col<unsigned int> index(count * size);
    for (arma::uword i = 0; i < index.n_elem; ++i)
        index(i) = unsigned(i % count) + 1;
    return index;
}

// Sets the name that the expected texts carry in brackets. The concrete type is returned so that
// the factories can still call setParm on it.
template<typename Node>
Node* named(Node* node)
{
    node->SetName(QStringLiteral("m"));
    return node;
}

// One row of the range table. The node comes from a factory because building it may change the
// defaults, which has to happen after the store was reset for that row.
struct Case
{
    const char* what;
    std::function<NodeBase*()> step;
    arma::mat x;
    // Used from the front, one per dialog. Once they run out the responder returns Ok, so an
    // unexpected prompt is still answered and shows up in the count.
    QList<QMessageBox::StandardButton> answers;
    QStringList prompts;  // each shown text starts with the listed one, in order
    // False in the rows that decline a prompt, true where all are accepted or none comes up.
    bool result;
    std::function<bool(NodeBase*)> after;
};

// The label brings its own opening bracket. "Parameter Degree(", "[1  3]" and "2" give "Parameter
// Degree(m) is out of Range( [1  3] ), Do you Want to Re-set it to 2". Rows with another wording
// spell it out in full.
QString outOfRange(const char* label, const char* range, const char* proposal)
{
    return QString::fromLatin1(label) + QStringLiteral("m) is out of Range( ") + QString::fromLatin1(range)
           + QStringLiteral(" ), Do you Want to Re-set it to ") + QString::fromLatin1(proposal);
}

} // namespace

TEST(BatchRangeChecks, ParametersOutOfRangeAreOfferedOneByOne)
{
    const auto yes = QMessageBox::Yes;
    const auto no = QMessageBox::No;
    const std::vector<Case> cases = {
        {"reduce factor on 11 variables",
         [] {
             // Half of 11 columns, rounded down, is 5, so 9 is out and the default 5 is offered.
             // In the next row 3 columns give an upper limit of 1, below the lower limit of 2: no
             // factor fits, and 1 is proposed.
             D::Instance()->getReduceAverage().m_nReduceFactor = 5;
             auto* n = named(new NodeCommandPretreatReduceAverage());
             n->setParm(n->getReduceRowColType(), 9);
             return n;
         },
         data(4, 11), {yes},
         {"Parameter Reduce Factor (m) is out of the Range( [2  5] ), Do You Want to Reset it to 5"}, true,
         [](NodeBase* n) { return qobject_cast<NodeCommandPretreatReduceAverage*>(n)->getReduceFactor() == 5; }},
        {"reduce factor on 3 variables",
         [] { return named(new NodeCommandPretreatReduceAverage()); }, data(4, 3), {yes},
         {"Parameter Reduce Factor (m) is out of the Range( [2  1] ), Do You Want to Reset it to 1"}, true, nullptr},
        {"smallest smoothing windows",
         [] {
             auto* n = named(new NodeCommandPretreatSmoothingMoveAverage());
             n->setParm(0, 0);
             return n;
         },
         data(4, 10), {}, {}, true, nullptr},
        {"Savitzky-Golay degree 3 on windows 2 and 2",
         [] {
             // Windows of 2 and 2 allow degrees up to 3, so this one sits on the limit and passes
             // without a prompt.
             auto* n = named(new NodeCommandPretreatSmoothingSG());
             n->setParm(2, 2, 3);
             return n;
         },
         data(4, 10), {}, {}, true, nullptr},
        {"Savitzky-Golay degree 4 on windows 2 and 2",
         [] {
             // One above the limit. The default is set to 2 so that the proposal can be told apart
             // from the limit of 3.
             D::Instance()->getSmoothingSG().m_nDegree = 2;
             auto* n = named(new NodeCommandPretreatSmoothingSG());
             n->setParm(2, 2, 4);
             return n;
         },
         data(4, 10), {yes}, {outOfRange("Parameter Degree(", "[1  3]", "2")}, true,
         [](NodeBase* n) { return qobject_cast<NodeCommandPretreatSmoothingSG*>(n)->getDegree() == 2; }},
        {"declining the second prompt",
         [] {
             // Both windows are too wide for 10 columns. The yes resets the left one to the
             // default 3; the no makes the check return false but does not undo that, so the node
             // ends with 3 and 14.
             D::Instance()->getSmoothingSG().m_nWndSize_L = 3;
             auto* n = named(new NodeCommandPretreatSmoothingSG());
             n->setParm(12, 14, 2);
             return n;
         },
         data(4, 10), {yes, no},
         {"Parameter Left Window Size (m) is out of Range( [0  10] ), Do you Want to Re-set it to 3",
          "Parameter Right Window Size(m) is out of Range( [0  10] )"},
         false,
         [](NodeBase* n) {
             auto* sg = qobject_cast<NodeCommandPretreatSmoothingSG*>(n);
             return sg->getWndSize_L() == 3 && sg->getWndSize_R() == 14;
         }},
        {"COW segment below 5",
         [] {
             // Segment 4 is below the low end of 5. The default 6 lies inside the range and is
             // proposed as it is.
             D::Instance()->getCOWAliment().m_nSeg = 6;
             auto* n = named(new NodeCommandPretreatAlimentCOW());
             n->setParm(1, 4, n->getSlack(), n->getOptions());
             return n;
         },
         data(4, 10), {yes}, {outOfRange("Parameter Segment(", "[5  9]", "6")}, true,
         [](NodeBase* n) { return qobject_cast<NodeCommandPretreatAlimentCOW*>(n)->getSeg() == 6; }},
        {"COW standard index up to S",
         [] {
             // The data has 4 rows, and an index equal to that number is still accepted.
             auto* n = named(new NodeCommandPretreatAlimentCOW());
             n->setParm(4, 6, n->getSlack(), n->getOptions());
             return n;
         },
         data(4, 10), {}, {}, true, nullptr},
        {"moving-window PLS with a window beyond V/2",
         [] {
             // The upper end of 20 is half of the 40 columns, so a window of 25 is out.
             auto* n = named(new NodeCommandVarSelMWPLS());
             n->setParm(3, 25, n->getAlgorithm(), n->getCenterMethod(), n->getScaleMethod());
             n->setParm0(n->getThredShold(), 5, n->getForcInclude(), n->getForcExclude());
             return n;
         },
         data(4, 40), {yes}, {outOfRange("Parameter Window Size(", "[7  20]", "7")}, true,
         [](NodeBase* n) { return qobject_cast<NodeCommandVarSelMWPLS*>(n)->getWndSize() == 7; }},
        {"PLS on three groups of 10",
         [] {
             // Leaving out one group of 10 keeps 20 of the 30 samples, and one less than that is
             // the limit of 19. So 25 is out and the default 8 fits. The 5 columns do not lower
             // the limit.
             D::Instance()->getModelPLS().m_nMaxPC = 8;
             auto* n = named(new NodeCommandModelPLS());
             n->setParm(n->getAlgorithm(), VLT::CV_Custom, n->getCVYOrder(), 3, 25, 1, groups(3, 10),
                        arma::Row<double>(), arma::Row<double>(), n->getCenterMethod(), n->getScaleMethod());
             return n;
         },
         data(30, 5), {yes}, {outOfRange("Parameter Maximum Number of PCs(", "[1  19]", "8")}, true,
         [](NodeBase* n) { return qobject_cast<NodeCommandModelPLS*>(n)->getMaxPC() == 8; }},
        {"PLS without an index vector",
         [] {
             // With an empty index vector the limit is 30 samples less one. The default 40 is
             // itself above 29, so the limit is proposed in its place.
             D::Instance()->getModelPLS().m_nMaxPC = 40;
             auto* n = named(new NodeCommandModelPLS());
             n->setParm(n->getAlgorithm(), n->getCVType(), n->getCVYOrder(), n->getFold(), 35, 1,
                        arma::Col<unsigned int>(), arma::Row<double>(), arma::Row<double>(), n->getCenterMethod(),
                        n->getScaleMethod());
             return n;
         },
         data(30, 5), {yes}, {outOfRange("Parameter Maximum Number of PCs(", "[1  29]", "29")}, true, nullptr},
        {"K-means with one cluster",
         [] {
             // The number of clusters may run from 2 up to the number of samples, here 6.
             auto* n = named(new NodeCommandModelKMeans());
             n->setParm(n->getXWeights(), 1, n->getMaxIter(), n->getOverclustering(), n->getInitialCentroidGuess(),
                        n->getInitCentroids(), n->getAllowEmptyClusters(), n->getRefinedStart(), n->getSamplings(),
                        n->getPercentage(), n->getAssignmentsInit(), n->getDistanceType(), n->getDistanceTypeParm(),
                        n->getCenterMethod(), n->getScaleMethod());
             return n;
         },
         data(6, 4), {no}, {"Parameter K-class of Model(m) is out of Range( [2  6] )"}, false, nullptr},
        {"KNN with more neighbours than samples",
         [] {
             auto* n = named(new NodeCommandModelKNN());
             n->setParm(n->getXWeights(), 9, n->getDistanceWeight(), n->getSampleWeight(), n->getDistanceType(),
                        n->getDistanceTypeParm(), n->getCVIndex(), n->getCVType(), n->getCVYOrder(), n->getFold(),
                        n->getStartIndex(), n->getCenterMethod(), n->getScaleMethod());
             return n;
         },
         data(6, 4), {no}, {"Parameter Maximum Number K-class(m) is out of Range( [1  6] )"}, false, nullptr},
        {"interpolation start beyond the data",
         [] {
             auto* n = named(new NodeCommandPretreatInterpolate());
             n->setParm(QStringLiteral("WL"), 1000, 0.1, 2.0);
             return n;
         },
         data(5, 5), {yes, yes},
         // The setter moved the end past the start, so the end is offered too.
         {"Parameter(x New Start) (m) is out of the Range( [0.1  2.5) ), Do you Want to Reset it to 1.5",
          "Parameter(x New End) (m) is out of Range( (0.1  2.5] ), Do you Want to Reset it to 2.5"},
         true,
         [](NodeBase* n) { return qobject_cast<NodeCommandPretreatInterpolate*>(n)->getxNewStart() == 1.5; }},
        {"interpolation start at the largest value",
         [] {
             // The range for the start is open at the top: 2.5 is already out as a start, while
             // the range for the end includes it.
             auto* n = named(new NodeCommandPretreatInterpolate());
             n->setParm(QStringLiteral("WL"), 2.5, 0.1, 2.5);
             return n;
         },
         data(5, 5), {no}, {"Parameter(x New Start) (m) is out of the Range( [0.1  2.5) )"}, false, nullptr},
        {"a method with no ranges",
         [] { return named(new NodeCommandPretreatCenterScale()); }, data(2, 2), {}, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the factory call below: releasing the store after it would drop the
        // defaults the row has set.
        FreshStore store;
        QStringList shown;
        QList<QMessageBox::StandardButton> answers = c.answers;
        Prompt::setResponder([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                shown << box->text();
            return int(answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst());
        });
        NodeBatchTreatment batch(QStringLiteral("b"));
        // The pointer is kept so that the parameters can be read once the check is done.
        NodeBase* step = c.step();
        batch.PushBackChildNode(step);
        // The axis runs over the same span as the data, so interpolations take their bounds from it.
        NodeMatrix matrix(QStringLiteral("X"));
        matrix.setMatData(c.x, arma::linspace<arma::rowvec>(0.1, 2.5, c.x.n_cols), {}, {});
        EXPECT_EQ(Rules::checkParameterRanges(&matrix, &batch), c.result);
        EXPECT_EQ(shown.size(), c.prompts.size()) << shown.join(QLatin1Char('\n')).toStdString();
        // The count check above does not stop the test, so the loop keeps to the shorter list.
        // Comparing only the start lets the declined rows leave out the proposed value.
        for (int i = 0; i < std::min(shown.size(), c.prompts.size()); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.prompts[i])) << shown[i].toStdString();
        if (c.after) {
            EXPECT_TRUE(c.after(step));
        }
        // The responder refers to locals of this round, so it is removed before they go out of
        // scope.
        Prompt::setResponder({});
    }
}

// A factor of 300 is within half of the 700 columns and would leave only two or three variables. A
// left window of 600 fits 700 but not that remainder, so limits taken from the reduced data would
// raise a prompt here.
TEST(BatchRangeChecks, CountsComeFromTheDataAsPassed)
{
    FreshStore store;
    QStringList shown;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            shown << box->text();
        // Declining makes an unexpected prompt turn the result to false as well as leave its text
        // in the list.
        return int(QMessageBox::No);
    });
    NodeBatchTreatment batch(QStringLiteral("b"));
    auto* reduce = new NodeCommandPretreatReduceAverage();
    reduce->setParm(reduce->getReduceRowColType(), 300);
    batch.PushBackChildNode(reduce);
    auto* smoothing = new NodeCommandPretreatSmoothingSG();
    smoothing->setParm(600, 50, 2);
    batch.PushBackChildNode(smoothing);
    NodeMatrix matrix(QStringLiteral("X"), data(3, 700), true, true);
    // The reduction would leave fewer variables; the smoothing is still held against 700.
    EXPECT_TRUE(Rules::checkParameterRanges(&matrix, &batch));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    Prompt::setResponder({});
}

// The two rules that are no ranges: an interpolation that ends where it starts
// is refused with an OK box and nothing proposed; an even moving window in range
// is offered the odd window below it, by a box that names no method.
TEST(BatchRangeChecks, InterpolationOrderAndOddWindowRules)
{
    struct Case
    {
        const char* what;
        std::function<NodeBase*()> step;
        arma::uword columns;
        QMessageBox::StandardButton answer;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool result;
        std::function<bool(NodeBase*)> after;
    };
    const QString odd = QStringLiteral("Parameter Window Size of Variable Selection should be Odd, Do you Want to "
                                       "Re-set it to 7");
    // The setter makes every window odd: an even one comes only from a file.
    auto mwpls = [](int window) {
        // The window is captured by value because the factory runs later, when its row is reached.
        return [window] {
            QDomDocument doc;
            QDomElement node = doc.createElement(QStringLiteral("Node"));
            QDomElement own = doc.createElement(QStringLiteral("VarSelMWPLS"));
            own.setAttribute(QStringLiteral("nMaxPC"), 3);
            own.setAttribute(QStringLiteral("nWndSize"), window);
            own.setAttribute(QStringLiteral("PLS_Algorithm"), 1);
            node.appendChild(own);
            auto* n = new NodeCommandVarSelMWPLS();
            // Reading the node from XML goes round setParm, so the window stays at 8. That is
            // inside the range for 40 columns, which leaves the odd rule as the only one to
            // prompt.
            n->ReadFromXML_Content(node);
            return static_cast<NodeBase*>(named(n));
        };
    };
    auto window = [](NodeBase* n) { return qobject_cast<NodeCommandVarSelMWPLS*>(n)->getWndSize(); };
    const Case cases[] = {
        {"interpolation ending at its start",
         [] {
             // Both ends come to lie at 1.0, inside the span of 0.1 to 2.5, so no range prompt
             // appears before the order is checked.
             auto* n = named(new NodeCommandPretreatInterpolate());
             // A step longer than the span leaves one point: the end falls on the start.
             n->setParm(QStringLiteral("WL"), 1.0, 5.0, 2.0);
             return static_cast<NodeBase*>(n);
         },
         5, QMessageBox::Ok,
         QStringLiteral("Pretreat(m): Parameter xNewEnd is Less than (or Equal to) xNewStart, Please Re-set it."),
         QMessageBox::Ok, false,
         [](NodeBase* n) {
             auto* i = qobject_cast<NodeCommandPretreatInterpolate*>(n);
             return i->getxNewStart() == 1.0 && i->getxNewEnd() == 1.0;
         }},
        {"even window, yes", mwpls(8), 40, QMessageBox::Yes, odd, QMessageBox::Yes | QMessageBox::No, true,
         [window](NodeBase* n) { return window(n) == 7; }},
        {"even window, no", mwpls(8), 40, QMessageBox::No, odd, QMessageBox::Yes | QMessageBox::No, false,
         [window](NodeBase* n) { return window(n) == 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore store;
        QStringList shown;
        QList<QMessageBox::StandardButtons> buttons;
        Prompt::setResponder([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                shown << box->windowTitle() + QLatin1Char('|') + box->text();
                buttons << box->standardButtons();
            }
            return int(c.answer);
        });
        NodeBatchTreatment batch(QStringLiteral("b"));
        NodeBase* step = c.step();
        batch.PushBackChildNode(step);
        NodeMatrix matrix(QStringLiteral("X"));
        matrix.setMatData(data(5, c.columns), arma::linspace<arma::rowvec>(0.1, 2.5, c.columns), {}, {});
        EXPECT_EQ(Rules::checkParameterRanges(&matrix, &batch), c.result);
        // Title, text and number of boxes must all match exactly here, unlike the comparison by
        // prefix in the range table.
        EXPECT_EQ(shown, QStringList{QStringLiteral("Information|") + c.text});
        EXPECT_EQ(buttons, QList<QMessageBox::StandardButtons>{c.buttons});
        // Each row sets this function, so it is called without a null test. For the even window it
        // tells the 7 after a yes from the 8 kept after a no.
        EXPECT_TRUE(c.after(step));
        Prompt::setResponder({});
    }
}
