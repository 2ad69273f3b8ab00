/*
 * Takes the smoothing commands from parameters to result: setters, the summary text built from
 * them, creation through the factory, a run on a matrix, cloning and XML. The setters correct low
 * values and still report success, so limits that depend on the data show up only when run()
 * returns -1. The run tests take a Snapshot and attach a Messages log first, because the command
 * changes the matrix in place and announces its start. Afterwards the matrix is compared with that
 * snapshot, and log and history with fixed texts.
 */
#include "PretreatFixture.h"

#include "core/NodeFactrory.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include <QDomDocument>

using namespace pretreattest;

TEST(PretreatSmoothing, SetParmClampsAndWritesTheSummary)
{
    struct Window
    {
        int left, right, storedLeft, storedRight;
    };
    // Sizes below 1 are stored as 1, so {0, -3} becomes {1, 1}; 100000 passes unchanged, as no
    // upper limit applies at this point.
    for (const Window& c : {Window{0, -3, 1, 1}, Window{4, 7, 4, 7}, Window{1, 100000, 1, 100000}}) {
        const QString summary
            = QString("1  Left Window Size = %1\n2  Right Window Size = %2\n").arg(c.storedLeft).arg(c.storedRight);
        NodeCommandPretreatSmoothingMoveAverage average;
        NodeCommandPretreatSmoothingMedianFilter median;
        EXPECT_TRUE(average.setParm(c.left, c.right));
        EXPECT_TRUE(median.setParm(c.left, c.right));
        EXPECT_EQ(average.getWndSize_L(), c.storedLeft);
        EXPECT_EQ(average.getWndSize_R(), c.storedRight);
        EXPECT_EQ(median.getWndSize_L(), c.storedLeft);
        EXPECT_EQ(median.getWndSize_R(), c.storedRight);
        EXPECT_EQ(average.GetDescription(), summary);
        EXPECT_EQ(median.GetDescription(), summary);
    }

    NodeCommandPretreatSmoothingGaussiaFilter gauss;
    struct Gauss
    {
        int left, right;
        double std;
        double stored;
        const char* summary;
    };
    for (const Gauss& c :
         {Gauss{0, 2, 0.0, 1.0, "1  Left Window Size = 1\n2  Right Window Size = 2\n3  Standard deviation = 1"},
          Gauss{3, 3, -2.5, 1.0, "1  Left Window Size = 3\n2  Right Window Size = 3\n3  Standard deviation = 1"},
          Gauss{3, 4, 0.25, 0.25, "1  Left Window Size = 3\n2  Right Window Size = 4\n3  Standard deviation = 0.25"}}) {
        // One command is reused for all rows, so each call has to replace all three values. A
        // deviation of 0 or -2.5 becomes 1, not the default of 2, while 0.25 stays: the correction
        // is for non-positive values, not for small ones.
        EXPECT_TRUE(gauss.setParm(c.left, c.right, c.std));
        EXPECT_EQ(gauss.getSTD(), c.stored);
        EXPECT_EQ(gauss.GetDescription(), c.summary);
    }

    NodeCommandPretreatSmoothingSG sg;
    EXPECT_TRUE(sg.setParm(-1, 0, -4));
    EXPECT_EQ(sg.getDegree(), 1);
    // No relation between degree and window is enforced here.
    EXPECT_TRUE(sg.setParm(2, 2, 9));
    // Degree 9 is stored although the window holds just 2 + 1 + 2 = 5 points; refusing such a
    // misfit is left to the run.
    EXPECT_EQ(sg.getDegree(), 9);
    EXPECT_EQ(sg.GetDescription(), "1  Left Window Size = 2\n2  Right Window Size = 2\n3  Degree = 9");

    NodeCommandPretreatSmoothingPLS pls;
    // Both arguments are out of range and both become 1, yet the call returns true, so a caller
    // cannot learn of the correction from the result.
    EXPECT_TRUE(pls.setParm(-5.0, 0));
    EXPECT_EQ(pls.getLambda(), 1.0);
    EXPECT_EQ(pls.getDiffOrder(), 1);
    EXPECT_EQ(pls.GetDescription(), "1  Lambda = 1\n2  DiffOrder = 1\n");
    EXPECT_TRUE(pls.setParm(1e6, 2));
    EXPECT_EQ(pls.GetDescription(), "1  Lambda = 1e+06\n2  DiffOrder = 2\n");
}

TEST(PretreatSmoothing, NewCommandsCarryNamesCodesAndDefaultSummaries)
{
    struct Case
    {
        int code;
        const char* name;
        const char* summary;
    };
    const Case cases[] = {
        {0x10101, "Moving Average", "1  Left Window Size = 5\n2  Right Window Size = 5\n"},
        {0x10102, "Gaussian Filter", "1  Left Window Size = 5\n2  Right Window Size = 5\n3  Standard deviation = 2"},
        {0x10103, "Median Filter", "1  Left Window Size = 5\n2  Right Window Size = 5\n"},
        {0x10104, "Savitzky-Golay", "1  Left Window Size = 5\n2  Right Window Size = 5\n3  Degree = 2"},
        {0x10105, "Penalized Least Squares", "1  Lambda = 100\n2  DiffOrder = 1\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        // The cast yields null for a null node as well as for a foreign class, so this one check
        // guards the dereferences below.
        ASSERT_TRUE(qobject_cast<NodeCommandPretreatSmoothing*>(node.get())) << std::hex << c.code;
        EXPECT_EQ(int(node->GetNodeType()), c.code);
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(node->GetTag(), c.name);
        EXPECT_EQ(node->GetDescription(), c.summary);
    }
}

TEST(PretreatSmoothing, MovingAverageRunChangesOnlyDataNameAndHistory)
{
    // Windows clipped at the ends: (1+2)/2, (1+2+3)/3, (2+3+10)/3, (3+10)/2.
    auto m = labelled("Raw", arma::Mat<double>{{1, 2, 3, 10}, {4, 4, 4, 4}});
    const Snapshot before(*m);
    NodeCommandPretreatSmoothingMoveAverage average;
    average.setParm(1, 1);
    Messages log(average);

    ASSERT_EQ(run(average, *m), 0);
    // The divisor shrinks with the clipped window, which is why the constant row stays at 4;
    // dividing by 3 at the ends would give 8/3 there.
    const arma::Mat<double> expected{{1.5, 2, 5, 6.5}, {4, 4, 4, 4}};
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12));
    before.expectFrameKept(*m);
    EXPECT_EQ(m->GetName(), "Raw_Smoothing(Moving Average)");
    // Both texts name the matrix Raw, the name it had before the suffix was added.
    EXPECT_EQ(
        log.texts(),
        QStringList({"Start Smoothing(Moving Average) to MatrixRaw", "End of Smoothing(Moving Average) to MatrixRaw"}));
    EXPECT_EQ(log.list[0].operation, 0x10101);
    EXPECT_EQ(lastHistory(*m), "Smoothing(Moving Average)\n1  Left Window Size = 1\n2  Right Window Size = 1\n");
    // The size check makes index 0 valid. value(0) gives null on an empty list, so a missing
    // command fails the assertion below instead of reading out of bounds.
    ASSERT_EQ(m->GetChildren().size(), 1);
    auto* kept = qobject_cast<NodeCommandPretreatSmoothingMoveAverage*>(m->GetChildren()[0]->GetChildren().value(0));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getWndSize_L(), 1);
    EXPECT_EQ(kept->getWndSize_R(), 1);
}

TEST(PretreatSmoothing, WindowsMustBeShorterThanTheSpectrum)
{
    const arma::Mat<double> data = arma::randu<arma::Mat<double>>(3, 11);
    NodeCommandPretreatSmoothingMoveAverage average;
    NodeCommandPretreatSmoothingMedianFilter median;
    NodeCommandPretreatSmoothingGaussiaFilter gauss;
    NodeCommandPretreatSmoothingSG sg;
    struct Case
    {
        NodeCommandPretreat* command;
        const char* failure;
        const char* suffix;
        // Hides the differing setParm signatures; the Gaussian and Savitzky rows add a fixed third
        // argument of 2.
        std::function<void(int, int)> windows;
    };
    const Case cases[] = {
        {&average, "Failed in Smoothing(Moving Average) to MatrixM", "_Smoothing(Moving Average)",
         [&](int l, int r) { average.setParm(l, r); }},
        {&median, "Failed in Smoothing(Median Filter) to MatrixM", "_Smoothing(Median Filter)",
         [&](int l, int r) { median.setParm(l, r); }},
        {&gauss, "Failed in Smoothing(Gaussian Filter) to MatrixM", "_Smoothing(Gaussian Filter)",
         [&](int l, int r) { gauss.setParm(l, r, 2.0); }},
        {&sg, "Failed in Smoothing(Savitzky-Solay) to MatrixM", "_Smoothing(Savitzky-Solay)",
         [&](int l, int r) { sg.setParm(l, r, 2); }},
    };
    for (const Case& c : cases) {
        auto m = labelled("M", data);
        const Snapshot before(*m);
        Messages log(*c.command);
        c.windows(5, 5);  // 11 points: as long as the spectrum
        EXPECT_EQ(run(*c.command, *m), -1) << c.failure;
        ASSERT_EQ(log.list.size(), 2);
        EXPECT_EQ(log.list[1].text, c.failure);
        EXPECT_EQ(log.list[1].state, 2);
        before.expectUnchanged(*m);

        // Ten points, 4 + 1 + 5, fit into 11. The matrix that was just refused is used again, so
        // the single suffix checked below also shows that the failed run did not rename it.
        c.windows(4, 5);
        EXPECT_EQ(run(*c.command, *m), 0) << c.failure;
        EXPECT_EQ(m->GetName(), QString("M") + c.suffix);
        before.expectFrameKept(*m);
    }

    // Degree 5 does not fit a window of five points.
    auto m = labelled("M", data);
    const Snapshot before(*m);
    // A polynomial through five points has degree 4 at most, so degree 5 is the first that cannot
    // be fitted. The setter takes it and the run returns -1.
    sg.setParm(2, 2, 5);
    EXPECT_EQ(run(sg, *m), -1);
    before.expectUnchanged(*m);
}

TEST(PretreatSmoothing, ClonesKeepParametersAndMovingAverageAttributesHaveNoPrefix)
{
    NodeCommandPretreatSmoothingGaussiaFilter gauss;
    gauss.setParm(3, 4, 0.75);
    std::unique_ptr<NodeBase> copy(gauss.Clone());
    auto* g = qobject_cast<NodeCommandPretreatSmoothingGaussiaFilter*>(copy.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getWndSize_L(), 3);
    EXPECT_EQ(g->getWndSize_R(), 4);
    EXPECT_EQ(g->getSTD(), 0.75);
    EXPECT_EQ(g->GetDescription(), gauss.GetDescription());

    // An element written with the other classes' "n" prefix reads both windows as 0.
    QDomDocument doc;
    // 65793 is 0x10101 in decimal, the moving average code.
    doc.setContent(QString("<Node Name=\"Moving Average\" NodeType=\"65793\">"
                           "<PretreatSmoothingMoveAverage nWndSize_L=\"3\" nWndSize_R=\"4\"/></Node>"));
    QDomElement e = doc.documentElement();
    NodeCommandPretreatSmoothingMoveAverage average;
    average.ReadFromXML(e);
    // The command started with windows of 5, so a missing attribute overwrites the default with 0
    // instead of leaving it alone.
    EXPECT_EQ(average.getWndSize_L(), 0);
    EXPECT_EQ(average.getWndSize_R(), 0);
    // Read values are not clamped; a run with them is judged by the algorithm.
    auto m = labelled("M", arma::Mat<double>{{1, 2, 3, 4}});
    const Snapshot before(*m);
    EXPECT_EQ(run(average, *m), -1);
    before.expectUnchanged(*m);

    QDomDocument out;
    QDomElement node = out.createElement("Node");
    out.appendChild(node);
    average.setParm(2, 3);
    // Saving adds a child element to the node passed in, with the unprefixed attribute names that
    // reading expects.
    average.Save2XML(out, node);
    const QDomElement p = node.firstChildElement("PretreatSmoothingMoveAverage");
    EXPECT_EQ(p.attribute("WndSize_L"), "2");
    EXPECT_EQ(p.attribute("WndSize_R"), "3");
}
