/*
 * Tests the airPLS and offset baseline commands and de-trending on small labelled matrices. A
 * Snapshot taken before a run shows what the run must leave alone, and a Messages object connected
 * to the command collects its reports. Parameters have two ways in with different rules: setParm
 * moves bad values into range, while ReadFromXML stores them as they stand and leaves the refusal
 * to the run.
 */
#include "PretreatFixture.h"

#include "core/NodeFactrory.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"

#include <QDomDocument>

using namespace pretreattest;

TEST(PretreatBaseline, AirPlsAndDetrendingSetParm)
{
    NodeCommandPretreatBaseLineRemoveAirPLS air;
    EXPECT_EQ(air.GetName(), "airPLS");
    EXPECT_EQ(air.GetDescription(),
              "1  Lambda = 5\n2  WEP = 0.1\n3  P = 0.05\n4  DiffOrder = 2\n5  NoiseLever = 0\n"
              "6  MaxIter = 100");
    // The first six fields are passed to setParm; those with an s in front hold what the getters
    // must return afterwards.
    struct Case
    {
        double lambda, wep, p;
        int order;
        double noise;
        int iter;
        double sLambda, sWep, sP;
        int sOrder;
        double sNoise;
        int sIter;
    };
    // Row one lies below the limits: lambda 0 becomes 1, WEP 0 becomes 0.01, P 0 becomes 0.05 and
    // noise -1 becomes 0. Row two holds the largest WEP and P that pass unchanged, 0.49 and 1. Row
    // three goes past them, so 0.5 falls to 0.49 and 1.5 to 1.
    const Case cases[] = {
        {0, 0, 0, 0, -1, 0, 1, 0.01, 0.05, 1, 0, 1},
        {-3, 0.49, 1, 3, 0.5, 7, 1, 0.49, 1, 3, 0.5, 7},
        {250, 0.5, 1.5, 2, 0, 40, 250, 0.49, 1, 2, 0, 40},
    };
    for (const Case& c : cases) {
        // The result is true even when values were adjusted, so a caller learns the stored ones
        // only from the getters.
        EXPECT_TRUE(air.setParm(c.lambda, c.wep, c.p, c.order, c.noise, c.iter));
        EXPECT_EQ(air.getLambdal(), c.sLambda);
        EXPECT_EQ(air.getWEP(), c.sWep);
        EXPECT_EQ(air.getP(), c.sP);
        EXPECT_EQ(air.getDiffOrde(), c.sOrder);
        EXPECT_EQ(air.getNoiseLeve(), c.sNoise);
        EXPECT_EQ(air.getMaxIter(), c.sIter);
        EXPECT_EQ(
            air.GetDescription(),
            QString("1  Lambda = %1\n2  WEP = %2\n3  P = %3\n4  DiffOrder = %4\n5  NoiseLever = %5\n6  MaxIter = %6")
                .arg(c.sLambda)
                .arg(c.sWep)
                .arg(c.sP)
                .arg(c.sOrder)
                .arg(c.sNoise)
                .arg(c.sIter));
    }

    NodeCommandPretreatDeTrending trend;
    EXPECT_EQ(trend.GetName(), "De-trending");
    EXPECT_EQ(int(trend.GetNodeType()), 0x10600);
    EXPECT_EQ(trend.GetDescription(), "1  PolyOrder = 1\n");
    // Order 0 is raised to 1, again with a result of true.
    EXPECT_TRUE(trend.setParm(0));
    EXPECT_EQ(trend.getPolyOrder(), 1);
    EXPECT_TRUE(trend.setParm(3));
    EXPECT_EQ(trend.GetDescription(), "1  PolyOrder = 3\n");
}

TEST(PretreatBaseline, OffsetRunAndPlaceholders)
{
    auto m = labelled("Raw", arma::Mat<double>{{1, 3, 2}, {5, 5, 5}});
    const Snapshot before(*m);
    NodeCommandPretreatBaseLineRemoveOffset offset;
    EXPECT_EQ(offset.GetName(), "Offset");
    EXPECT_TRUE(offset.GetDescription().isEmpty());
    Messages log(offset);
    ASSERT_EQ(run(offset, *m), 0);
    // Each row loses its own minimum: (1 3 2) less 1 gives (0 2 1), and the flat row of fives
    // becomes zeros.
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), arma::Mat<double>{{0, 2, 1}, {0, 0, 0}}, "absdiff", 0.0));
    before.expectFrameKept(*m);
    EXPECT_EQ(m->GetName(), "Raw_BaseLineRemove(Offset)");
    EXPECT_EQ(lastHistory(*m), "BaseLineRemoveOffset\n");
    EXPECT_EQ(log.texts(),
              QStringList({"Start BaseLineRemove(Offset) to MatrixRaw", "End of BaseLineRemove(Offset) to MatrixRaw"}));
    EXPECT_EQ(log.list[0].operation, 0x10403);

    NodeMatrix empty("E");
    // A matrix without data is refused, but the command still reports the failure, unlike the two
    // entries tested below.
    EXPECT_EQ(run(offset, empty), -1);
    EXPECT_EQ(log.list.last().text, "Failed in Baseline Removal(Offset) to MatrixE");

    // The group and the manual entry compute nothing and say nothing.
    for (int code : {0x10400, 0x10402}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(code)));
        auto* command = qobject_cast<NodeCommandPretreatBaseLineRemove*>(node.get());
        ASSERT_TRUE(command) << std::hex << code;
        EXPECT_EQ(command->GetName(), code == 0x10400 ? "Remove Baseline" : "Manual");
        auto n = labelled("N", arma::Mat<double>{{1, 3, 2}});
        const Snapshot kept(*n);
        Messages quiet(*command);
        EXPECT_EQ(run(*command, *n), -1);
        EXPECT_TRUE(quiet.list.isEmpty());
        kept.expectUnchanged(*n);
    }
}

TEST(PretreatBaseline, AirPlsAndDetrendingRuns)
{
    // A line under three narrow peaks: both commands take the line away.
    const arma::Row<double> t = arma::regspace<arma::Row<double>>(0, 59);
    arma::Row<double> peaks(60, arma::fill::zeros);
    peaks(15) = 4.0;
    peaks(30) = 6.0;
    peaks(45) = 5.0;
    // join_cols stacks the two rows into a 2 x 60 matrix, one with a rising line and one with a
    // falling line. At t = 30 the first row holds 10 + 6 + 6 = 22.
    const arma::Mat<double> data = arma::join_cols(10.0 + 0.2 * t + peaks, 2.0 - 0.1 * t + peaks);

    auto m = labelled("Raw", data);
    const Snapshot before(*m);
    NodeCommandPretreatBaseLineRemoveAirPLS air;
    air.setParm(100, 0.1, 0.05, 2, 0, 100);
    ASSERT_EQ(run(air, *m), 0);
    before.expectFrameKept(*m);
    EXPECT_EQ(m->GetName(), "Raw_BaseLineRemove(airPLS)");
    EXPECT_TRUE(lastHistory(*m).startsWith("BaseLineRemoveAirPLS\n1  Lambda = 100\n"));
    // Between the peaks little is left of the line; the peaks stand out.
    EXPECT_LT(arma::abs(m->getMat()->cols(20, 25)).max(), 0.5);
    // Of the 22 at this point, 16 belong to the line and 6 to the peak, so a result above 5 means
    // that the peak was not taken for baseline.
    EXPECT_GT((*m->getMat())(0, 30), 5.0);

    auto d = labelled("Raw", data);
    NodeCommandPretreatDeTrending trend;
    Messages log(trend);
    ASSERT_EQ(run(trend, *d), 0);
    EXPECT_EQ(d->GetName(), "Raw_Detrending");
    EXPECT_EQ(lastHistory(*d), "DeTrending\n1  PolyOrder = 1\n");
    // Residuals of a least-squares line sum to zero in every row.
    EXPECT_TRUE(arma::approx_equal(arma::sum(*d->getMat(), 1), arma::vec(2, arma::fill::zeros), "absdiff", 1e-9));
    EXPECT_EQ(log.list[0].text, "Start De-trending to MatrixRaw");

    // One column: both refuse; the matrix keeps data and name.
    auto single = labelled("One", arma::Mat<double>(3, 1, arma::fill::ones));
    const Snapshot kept(*single);
    Messages airLog(air);
    EXPECT_EQ(run(air, *single), -1);
    // value(1) gives a default message when the list is too short, where an index would be out of
    // range.
    EXPECT_EQ(airLog.list.value(1).text, "Failed in Baseline Removal(airPLS) to MatrixOne");
    EXPECT_EQ(run(trend, *single), -1);
    EXPECT_EQ(log.list.last().text, "Failed in De-trending to MatrixOne");
    kept.expectUnchanged(*single);
}

TEST(PretreatBaseline, FileValuesAreStoredUnchecked)
{
    QDomDocument doc;
    doc.setContent(QString("<Node Name=\"airPLS\" NodeType=\"66561\"><PretreatBaseLineRemoveAirPLS dLambdal=\"5\" "
                           "dWEP=\"0.7\" dP=\"0.05\" nDiffOrder=\"2\" dNoiseLeve=\"0\" nMaxIter=\"100\"/></Node>"));
    QDomElement e = doc.documentElement();
    NodeCommandPretreatBaseLineRemoveAirPLS air;
    air.ReadFromXML(e);
    // setParm would have cut 0.7 to 0.49. Read from a file it stays, and the run then returns -1
    // without touching the matrix.
    EXPECT_EQ(air.getWEP(), 0.7);
    auto m = labelled("M", arma::Mat<double>(2, 20, arma::fill::randu));
    const Snapshot before(*m);
    EXPECT_EQ(run(air, *m), -1);
    before.expectUnchanged(*m);

    QDomDocument noOrder;
    noOrder.setContent(QString("<Node Name=\"De-trending\" NodeType=\"67072\"><PretreatDeTrending/></Node>"));
    QDomElement t = noOrder.documentElement();
    NodeCommandPretreatDeTrending trend;
    trend.ReadFromXML(t);
    // The parameter element is there but lacks its attribute, which gives 0, an order that setParm
    // would never store.
    EXPECT_EQ(trend.getPolyOrder(), 0);

    QDomDocument bare;
    bare.setContent(QString("<Node Name=\"De-trending\" NodeType=\"67072\"/>"));
    QDomElement b = bare.documentElement();
    NodeCommandPretreatDeTrending kept;
    kept.setParm(4);
    kept.ReadFromXML(b);
    // Here the whole parameter element is missing, so the order set before the read stays.
    EXPECT_EQ(kept.getPolyOrder(), 4);
}
