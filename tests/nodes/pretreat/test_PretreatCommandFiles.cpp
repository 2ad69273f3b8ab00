/*
 * Checks the pretreatment commands as a family. Configured commands are built under one root, then
 * saved and reopened, cloned and copied, and their parameters are compared as lists of written
 * attributes. Other tests load parameters that setParm would not store, throw from inside a
 * computation, and compare a batch with its steps run singly. In the failure tests a Snapshot
 * proves that the matrix is untouched and the messages show a start followed by a failure.
 */
#include "../commands/CommandFileHelpers.h"
#include "PretreatFixture.h"

#include "batch/NodeBatchTreatment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include <QDomDocument>

#include <climits>
#include <stdexcept>

using namespace pretreattest;

namespace {

// The parameter element of a node as attribute pairs, in written order.
QStringList parameterAttributes(NodeBase& node)
{
    QDomDocument doc;
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    node.Save2XML_Content(doc, e);
    QStringList pairs;
    for (QDomElement p = e.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        // Skips whatever else the node writes. A command without a parameter element yields an
        // empty list, and two such lists are equal, so the callers compare the class as well.
        if (!p.tagName().startsWith("Pretreat"))
            continue;
        // The tag goes into the list too, so equal attributes under different elements do not pass
        // as equal.
        pairs << p.tagName();
        const QDomNamedNodeMap attributes = p.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            pairs << attributes.item(i).nodeName() + "=" + attributes.item(i).nodeValue();
    }
    return pairs;
}

// Every command of this family with parameters away from their defaults.
std::vector<NodeBase*> allCommands(NodeBase* parent)
{
    // Passing the parent makes each command its next child, so the order of creation is the order
    // in the project. The first test relies on it: it picks the Gaussian filter at index 1 and the
    // quantile command at index 15, and a command inserted in between shifts them.
    auto* average = new NodeCommandPretreatSmoothingMoveAverage(parent);
    average->setParm(2, 3);
    auto* gauss = new NodeCommandPretreatSmoothingGaussiaFilter(parent);
    // Nine digits are more than the six that QString::number keeps by default, so a width written
    // with default precision would come back changed.
    gauss->setParm(4, 2, 0.123456789);
    auto* median = new NodeCommandPretreatSmoothingMedianFilter(parent);
    median->setParm(1, 6);
    auto* sg = new NodeCommandPretreatSmoothingSG(parent);
    sg->setParm(3, 4, 3);
    auto* pls = new NodeCommandPretreatSmoothingPLS(parent);
    pls->setParm(2.5e4, 2);
    auto* gap = new NodeCommandPretreatDerivativeGap(parent);
    gap->setParm(7, 3);
    auto* gapSeg = new NodeCommandPretreatDerivativeGapSeg(parent);
    gapSeg->setParm(3, 5, 2);
    auto* dsg = new NodeCommandPretreatDerivativeSG(parent);
    dsg->setParm(6, 4, 3, 2);
    auto* diff = new NodeCommandPretreatDerivativeDiff(parent);
    diff->setParm(3);
    auto* air = new NodeCommandPretreatBaseLineRemoveAirPLS(parent);
    air->setParm(1e5, 0.05, 0.01, 1, 0.2, 30);
    new NodeCommandPretreatBaseLineRemoveOffset(parent);
    auto* trend = new NodeCommandPretreatDeTrending(parent);
    trend->setParm(2);
    new NodeCommandPretreatNormalizeAreaNorm(parent);
    new NodeCommandPretreatNormalizeRangeNorm(parent);
    auto* peak = new NodeCommandPretreatNormalizePeakNorm(parent);
    peak->setParm(17);
    auto* quantile = new NodeCommandPretreatQuantileNorm(parent);
    quantile->setParm(VLT::CDataPretreat::QuantileNorm_Median);
    // Only the pointers are copied; the nodes remain children of the parent, which has to outlive
    // the vector.
    const QList<NodeBase*>& children = parent->GetChildren();
    return std::vector<NodeBase*>(children.begin(), children.end());
}

// Throws from its computation, as the coefficient routine does on impossible windows.
class ThrowingCommand : public NodeCommandPretreat
{
public:
    ThrowingCommand() : NodeCommandPretreat("Throwing", nullptr) { }
    int Apply2Matrix(NodeMatrix* matrix, QStringList, bool, const VLT_VeltraneDLL_Control_Data& control) override
    {
        // The matrix name is put after the start and failure texts, so a run on M reports "Start
        // M" and then "Failed M". The end text must not appear, because the computation never
        // finishes.
        const RunTexts texts{"Start ", "End ", "Failed ", "_T", "T\n"};
        return runFrame(
            matrix, texts,
            [](const arma::Mat<double>&, arma::Mat<double>&) -> int { throw std::runtime_error("bad args in savgol"); },
            control);
    }
};

} // namespace

TEST(PretreatCommandFiles, ClonesAndProjectFilesKeepEveryParameter)
{
    NodeBase root("Project");
    const std::vector<NodeBase*> commands = allCommands(&root);
    // Stops the test early if a command is added or lost, before the fixed indices below are used.
    ASSERT_EQ(commands.size(), 16u);

    std::unique_ptr<NodeBase> back = cmdtest::saveAndOpen(root);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetChildren().size(), int(commands.size()));
    for (size_t i = 0; i < commands.size(); ++i) {
        NodeBase* original = commands[i];
        NodeBase* reopened = back->GetChildren()[int(i)];
        // Equal meta-objects mean that the very same class came back, not a base class that
        // happens to write the same attributes.
        EXPECT_EQ(reopened->metaObject(), original->metaObject()) << original->GetName().toStdString();
        EXPECT_EQ(parameterAttributes(*reopened), parameterAttributes(*original));
        EXPECT_EQ(reopened->GetDescription(), original->GetDescription());

        std::unique_ptr<NodeBase> copy(original->Clone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->metaObject(), original->metaObject());
        EXPECT_EQ(parameterAttributes(*copy), parameterAttributes(*original));
        EXPECT_EQ(copy->GetDescription(), original->GetDescription());

        // The third way to copy: the target already exists with its default parameters, and
        // CloneFrom has to replace all of them.
        std::unique_ptr<NodeBase> into(NodeFactrory::CreateNode(original->GetNodeType()));
        into->CloneFrom(*original);
        EXPECT_EQ(parameterAttributes(*into), parameterAttributes(*original));
    }
    // Doubles keep their digits through the file.
    auto* gauss = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(back->GetChildren()[1]);
    ASSERT_TRUE(gauss);
    // Comparing written attributes would not show a loss of digits if both sides were rounded
    // alike, so the number itself is compared.
    EXPECT_EQ(gauss->getSTD(), 0.123456789);
    auto* quantile = qobject_cast<NodeCommandPretreatQuantileNorm*>(back->GetChildren()[15]);
    ASSERT_TRUE(quantile);
    EXPECT_EQ(quantile->getMethod(), VLT::CDataPretreat::QuantileNorm_Median);
}

// Each element is loaded as if from a project file, which bypasses setParm, and the run itself has
// to turn it down.
TEST(PretreatCommandFiles, CraftedParametersFailWithoutTouchingTheMatrix)
{
    // Values no setParm would store: negative windows and degrees, windows
    // whose length overflows an int.
    struct Case
    {
        int code;
        const char* element;
    };
    const QString big = QString::number(INT_MAX);
    // A window spans left + right + 1 points, which passes INT_MAX for 2147483647 with 1 just as
    // it does for that number twice. One row has no extreme value at all: it asks the
    // Savitzky-Golay command for a second derivative of a fit of degree 1.
    const Case cases[] = {
        {0x10101, "<PretreatSmoothingMoveAverage WndSize_L=\"-3\" WndSize_R=\"2\"/>"},
        {0x10101, "<PretreatSmoothingMoveAverage WndSize_L=\"2147483647\" WndSize_R=\"2147483647\"/>"},
        {0x10102, "<PretreatSmoothingGaussiaFilter nWndSize_L=\"2\" nWndSize_R=\"-9\" fSTD=\"2\"/>"},
        {0x10102, "<PretreatSmoothingGaussiaFilter nWndSize_L=\"2147483647\" nWndSize_R=\"1\" fSTD=\"2\"/>"},
        {0x10103, "<PretreatSmoothingMedianFilter nWndSize_L=\"-1\" nWndSize_R=\"-1\"/>"},
        {0x10104, "<PretreatSmoothingSG nWndSize_L=\"2\" nWndSize_R=\"2\" nDegree=\"-1\"/>"},
        {0x10104, "<PretreatSmoothingSG nWndSize_L=\"-2\" nWndSize_R=\"4\" nDegree=\"1\"/>"},
        {0x10104, "<PretreatSmoothingSG nWndSize_L=\"2147483647\" nWndSize_R=\"2147483647\" nDegree=\"2\"/>"},
        {0x10105, "<PretreatSmoothingPLS dLambda=\"-4\" nDiffOrder=\"-2\"/>"},
        {0x10301, "<PretreatDerivativeGap nGap=\"-3\" nDerivative=\"1\"/>"},
        {0x10302, "<PretreatDerivativeGapSeg nSeg=\"-1\" nGap=\"-1\" nDerivative=\"-2\"/>"},
        {0x10303, "<PretreatDerivativeSG nWndSize_L=\"2\" nWndSize_R=\"2\" nDegree=\"-2\" nDerivative=\"-1\"/>"},
        {0x10303, "<PretreatDerivativeSG nWndSize_L=\"2\" nWndSize_R=\"2\" nDegree=\"1\" nDerivative=\"2\"/>"},
        {0x10304, "<PretreatDerivativeDiff nOrder=\"-4\"/>"},
        {0x10401,
         "<PretreatBaseLineRemoveAirPLS dLambdal=\"5\" dWEP=\"0.1\" dP=\"0.05\" nDiffOrder=\"-2\" "
         "dNoiseLeve=\"0\" nMaxIter=\"10\"/>"},
        {0x10600, "<PretreatDeTrending nPolyOrder=\"-1\"/>"},
        {0x11000, "<PretreatQuantileNorm QuantileNormMethod=\"-1\"/>"},
    };
    // Filled column by column, so the first row is 1, 3, 5 and so on up to 23. The data are
    // ordinary and 12 columns wide, so a failure comes from the parameters.
    const arma::Mat<double> data = arma::reshape(arma::regspace<arma::vec>(1, 24), 2, 12);
    for (const Case& c : cases) {
        QDomDocument doc;
        // arg() prints the type code in decimal, so 0x10101 goes into the attribute as 65793.
        ASSERT_TRUE(doc.setContent(QString("<Node Name=\"c\" NodeType=\"%1\">%2</Node>").arg(c.code).arg(c.element)));
        QDomElement e = doc.documentElement();
        std::unique_ptr<NodeBase> node = cmdtest::XmlScope::load(e);
        auto* command = qobject_cast<NodeCommandPretreat*>(node.get());
        ASSERT_TRUE(command) << c.element;
        auto m = labelled("M", data);
        const Snapshot before(*m);
        Messages log(*command);
        EXPECT_EQ(run(*command, *m), -1) << c.element;
        // Two messages mean that the run was announced before it was refused. The loop relies on
        // the second one being there.
        ASSERT_EQ(log.list.size(), 2) << c.element;
        EXPECT_EQ(log.list[1].state, 2);
        EXPECT_TRUE(log.list[1].text.startsWith("Failed in")) << c.element;
        before.expectUnchanged(*m);
    }
}

TEST(PretreatCommandFiles, AnExceptionFromTheComputationIsAFailure)
{
    ThrowingCommand command;
    auto m = labelled("M", arma::Mat<double>{{1, 2, 3}});
    const Snapshot before(*m);
    Messages log(command);
    // The exception has to end inside runFrame and come out as the ordinary failure code; if it
    // escaped, the test itself would fail.
    EXPECT_EQ(run(command, *m), -1);
    EXPECT_EQ(log.texts(), QStringList({"Start M", "Failed M"}));
    EXPECT_EQ(log.list[1].state, 2);
    before.expectUnchanged(*m);
}

// The expected matrices come from running the batch's own step nodes singly, so both sides use the
// same parameters and differ only in who drives the steps.
TEST(PretreatCommandFiles, BatchOfThreeEqualsApplyingThemOneByOne)
{
    // A fixed seed repeats the same numbers on each run of the test. Adding 1 puts them between 1
    // and 2.
    arma::arma_rng::set_seed(7);
    const arma::Mat<double> cal = arma::randu<arma::Mat<double>>(4, 15) + 1.0;
    const arma::Mat<double> val = arma::randu<arma::Mat<double>>(3, 15) + 1.0;

    // The steps become children of the batch in the order they are created here: smoothing, first
    // derivative, unit vector. That is also the order of the suffixes checked at the end.
    NodeBatchTreatment batch("Recipe");
    auto* smooth = new NodeCommandPretreatSmoothingSG(&batch);
    smooth->setParm(2, 2, 2);
    auto* derivative = new NodeCommandPretreatDerivativeSG(&batch);
    derivative->setParm(3, 3, 2, 1);
    new NodeCommandPretreatNormalizeUnitVector(&batch);

    auto byHand = [&](const arma::Mat<double>& data, const QString& name) {
        auto m = labelled(name, data);
        // Each step works on the result of the one before, so a different order would give other
        // data and another name.
        for (NodeBase* step : batch.GetChildren())
            EXPECT_EQ(run(*qobject_cast<NodeCommandPretreat*>(step), *m), 0);
        return m;
    };
    const auto calByHand = byHand(cal, "Cal");
    const auto valByHand = byHand(val, "Val");

    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    // release() gives both matrices up as raw pointers, so the test keeps no handle on them and
    // looks at the results only through the children of the output node.
    ASSERT_EQ(batch.Apply2Matrix(output, labelled("Cal", cal).release(), false, nullptr, nullptr,
                                 labelled("Val", val).release(), nullptr, {}, control),
              0);
    // Takes ownership of the output at once, so it is freed even if a later ASSERT leaves the
    // test.
    std::unique_ptr<NodeBase> result(output);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetChildren().size(), 2);
    // Child 0 comes from the first matrix passed in and child 1 from the second, and each has its
    // own expected result.
    for (int i = 0; i < 2; ++i) {
        auto* m = qobject_cast<NodeMatrix*>(result->GetChildren()[i]);
        const NodeMatrix& expected = i == 0 ? *calByHand : *valByHand;
        ASSERT_TRUE(m);
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), *expected.getMat(), "absdiff", 1e-12));
        EXPECT_EQ(m->GetName(), expected.GetName());
        EXPECT_EQ(m->getAdditionalInfo(), expected.getAdditionalInfo());
        // The name is also spelled out, since comparing the two ways with each other would not
        // reveal a suffix that is wrong in both.
        EXPECT_EQ(m->GetName(),
                  (i == 0 ? QString("Cal") : QString("Val"))
                      + "_Smoothing(Savitzky-Solay)_Derivative(SG)_UnitVectorNormalized");
        const NodeBase* history = m->GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
        ASSERT_TRUE(history);
        // One entry for each of the three steps, held under a single history node of the matrix.
        EXPECT_EQ(history->GetChildren().size(), 3);
    }
}
