/*
 * Runs the pretreatment commands that work value by value, plus noise, alignment and commands
 * loaded from XML, and checks results, messages, names and history. Most tests follow one path:
 * make or load a command, build a labelled matrix, take a Snapshot, attach Messages, run, compare.
 * Parameters reach a command through setParm, which may clamp them, or through a file, which can
 * bring in values that setParm would change. The tests of loaded commands therefore look at what
 * happens when such a command is cloned or applied.
 */
#include "../commands/CommandFileHelpers.h"
#include "PretreatFixture.h"

#include "commands/NodeCommandPredict.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatCalculate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatTranspose.h"

#include <cmath>
#include <limits>

using namespace pretreattest;

namespace {

// NaN is unequal even to itself, so expected values holding it have to go through same() and not
// ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Equal, NaN matching NaN; zeros compare with their sign.
bool same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // -0.0 == 0.0 is true, so only the sign bit tells a function that clears the sign of zero from
    // one that keeps it.
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

TEST(PretreatElementwise, ElementFunctions)
{
    struct Case
    {
        NodeBase::NodeType type;
        // One word serves as command name, as part of both messages and as the suffix of the
        // matrix name.
        const char* word;
        std::vector<double> in, out;
    };
    // Values outside a function's domain are not failures: the log of 0 gives minus infinity, the
    // root of -4 gives NaN, and the run still returns 0. Round takes halves away from zero. Its
    // two long inputs rule out floor(x + 0.5): just below 0.5 that sum rounds up to 1, and at 2^52
    // + 1 it rounds to the next even number. Sign turns NaN into 0, while Abs keeps NaN.
    const std::vector<Case> cases = {
        {NodeBase::NT_NodeCommandPretreatCalculateLog, "Log", {1, 0, -1}, {0, -kInf, kNaN}},
        {NodeBase::NT_NodeCommandPretreatCalculateLog10, "Log10", {100, 0, -1}, {2, -kInf, kNaN}},
        {NodeBase::NT_NodeCommandPretreatCalculateLog2, "Log2", {1, 0.5}, {0, -1}},
        {NodeBase::NT_NodeCommandPretreatCalculateExp, "Exp", {0, 1000}, {1, kInf}},
        {NodeBase::NT_NodeCommandPretreatCalculateExp2, "Exp2", {3, -1}, {8, 0.5}},
        {NodeBase::NT_NodeCommandPretreatCalculateExp10, "Exp10", {2, -1}, {100, 0.1}},
        {NodeBase::NT_NodeCommandPretreatCalculatePow, "Power", {-3, 0.5}, {9, 0.25}},
        {NodeBase::NT_NodeCommandPretreatCalculateSqrt, "Sqrt", {16, -4}, {4, kNaN}},
        {NodeBase::NT_NodeCommandPretreatCalculateSquare, "Square", {-3, 1e200}, {9, kInf}},
        {NodeBase::NT_NodeCommandPretreatCalculateFloor, "Floor", {-2.5, 2.5, kNaN}, {-3, 2, kNaN}},
        {NodeBase::NT_NodeCommandPretreatCalculateCeil, "Ceil", {-2.5, 2.5}, {-2, 3}},
        {NodeBase::NT_NodeCommandPretreatCalculateRound, "Round",
         {2.5, -2.5, 0.4, 0.49999999999999994, 4503599627370497.0, kNaN},
         {3, -3, 0, 0, 4503599627370497.0, kNaN}},
        {NodeBase::NT_NodeCommandPretreatCalculateSign, "Sign", {-0.0, kNaN, 7, -7}, {0, 0, 1, -1}},
        {NodeBase::NT_NodeCommandPretreatCalculateAbs, "Abs", {-0.0, -2, kNaN}, {0.0, 2, kNaN}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(c.type));
        auto* command = qobject_cast<NodeCommandPretreat*>(node.get());
        ASSERT_TRUE(command) << c.word;
        EXPECT_EQ(command->GetName(), c.word);
        auto m = labelled("Data", arma::Mat<double>(arma::Row<double>(c.in)));
        const Snapshot before(*m);
        Messages log(*command);
        ASSERT_EQ(run(*command, *m), 0) << c.word;
        EXPECT_EQ(log.texts(), QStringList({QString("Start %1 to MatrixData").arg(c.word),
                                            QString("End of %1 to MatrixData").arg(c.word)}));
        for (size_t i = 0; i < c.in.size(); ++i)
            EXPECT_TRUE(same((*m->getMat())(0, i), c.out[i]))
                << c.word << "(" << c.in[i] << ") = " << (*m->getMat())(0, i) << ", not " << c.out[i];
        EXPECT_EQ(m->GetName(), QString("Data_") + c.word);
        before.expectFrameKept(*m);
        // A successful run files one command under the batch treatment node, whether or not it
        // writes a history line.
        const NodeBase* history = m->GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
        ASSERT_TRUE(history);
        EXPECT_EQ(history->GetChildren().size(), 1);
        // Only Power writes a history line.
        const bool power = c.type == NodeBase::NT_NodeCommandPretreatCalculatePow;
        EXPECT_EQ(m->getAdditionalInfo().size(), before.info.size() + (power ? 1 : 0)) << c.word;
        if (power) {
            EXPECT_EQ(lastHistory(*m).trimmed(), "Power\n1  Power = 2");
        }
    }
}

TEST(PretreatElementwise, PowerExponentCloneAndFile)
{
    NodeCommandPretreatCalculatePow power;
    // The exponent defaults to 2, which is also what the Power row of the table above relies on.
    EXPECT_EQ(power.getPower(), 2.0);
    EXPECT_EQ(power.GetDescription(), "1  Power = 2\n");
    power.setParm(0.5);
    auto m = labelled("M", arma::Mat<double>{{-1, 4}});
    ASSERT_EQ(run(power, *m), 0);
    // The square root of -1 becomes NaN in its own cell; the run succeeds and the neighbouring 4
    // still becomes 2.
    EXPECT_TRUE(std::isnan((*m->getMat())(0, 0)));
    EXPECT_EQ((*m->getMat())(0, 1), 2.0);

    power.setParm(3);
    std::unique_ptr<NodeBase> copy(power.Clone());
    auto* cloned = qobject_cast<NodeCommandPretreatCalculatePow*>(copy.get());
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->getPower(), 3.0);
    EXPECT_EQ(cloned->GetDescription(), "1  Power = 3\n");

    cmdtest::XmlScope scope;
    QDomElement saved = scope.save(power);
    // The exponent is stored in a child element of its own, apart from the summary text.
    EXPECT_EQ(saved.firstChildElement("PretreatCalculatePow").attribute("dPow"), "3");
    EXPECT_EQ(qobject_cast<NodeCommandPretreatCalculatePow*>(cmdtest::XmlScope::load(saved).get())->getPower(), 3.0);
    // Files written before the exponent was kept load with 2.
    saved.removeChild(saved.firstChildElement("PretreatCalculatePow"));
    std::unique_ptr<NodeBase> old = cmdtest::XmlScope::load(saved);
    EXPECT_EQ(qobject_cast<NodeCommandPretreatCalculatePow*>(old.get())->getPower(), 2.0);
    // The summary is read back as saved and not rebuilt from the exponent, so here the text says 3
    // while the exponent is 2.
    EXPECT_EQ(old->GetDescription(), "1  Power = 3\n");
}

TEST(PretreatElementwise, CommandsThatDoNothingFailQuietly)
{
    // These types can be created and run, but a run returns -1 without sending even a start
    // message, and the matrix stays as it was.
    const NodeBase::NodeType silent[] = {
        NodeBase::NT_NodeCommandPretreatCalculate,          NodeBase::NT_NodeCommandPretreatCalculateAdd,
        NodeBase::NT_NodeCommandPretreatCalculateSub,       NodeBase::NT_NodeCommandPretreatCalculateDevide,
        NodeBase::NT_NodeCommandPretreatCalculateMultiply,  NodeBase::NT_NodeCommandPretreatDeresolve,
        NodeBase::NT_NodeCommandPretreatWeights,            NodeBase::NT_NodeCommandPretreatFillMissingValue,
        NodeBase::NT_NodeCommandPretreatFillZeroValue,      NodeBase::NT_NodeCommandPretreatZeroSet,
        NodeBase::NT_NodeCommandPretreatAliment,            NodeBase::NT_NodeCommandPretreatAlimentManual,
    };
    for (NodeBase::NodeType type : silent) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(type));
        auto* command = qobject_cast<NodeCommandPretreat*>(node.get());
        ASSERT_TRUE(command) << std::hex << int(type);
        auto m = labelled("M", arma::Mat<double>{{1, 2, 3}});
        const Snapshot before(*m);
        Messages log(*command);
        EXPECT_EQ(run(*command, *m), -1);
        EXPECT_TRUE(log.list.isEmpty());
        before.expectUnchanged(*m);
    }
    // A matrix without elements fails with the message.
    NodeCommandPretreatCalculateSquare square;
    // This failure is different from the silent ones: the command starts, finds nothing to work on
    // and reports it with state 2. Nothing is filed under the batch treatment node.
    auto empty = std::make_unique<NodeMatrix>("E");
    Messages log(square);
    EXPECT_EQ(run(square, *empty), -1);
    EXPECT_EQ(log.texts(), QStringList({"Start Square to MatrixE", "Failed in Square to MatrixE"}));
    EXPECT_EQ(log.list[1].state, 2);
    EXPECT_FALSE(empty->GetSubNode(NodeBase::NT_NodeBatchTreatment, false));

    // The predict command is not made by the factory and clones to nothing.
    NodeCommandPredict predict("Predict", nullptr);
    EXPECT_EQ(predict.GetNodeType(), NodeBase::NT_NodeCommandPredict);
    std::unique_ptr<NodeBase> copy(predict.Clone());
    EXPECT_FALSE(copy);
}

TEST(PretreatElementwise, NoiseLevels)
{
    NodeCommandPretreatNoise noise;
    EXPECT_EQ(noise.GetName(), "Add Noise");
    // The proportional level is held as a fraction and shown as a percentage, so 0.03 reads 3%;
    // the additive level is shown as it is.
    EXPECT_EQ(noise.GetDescription(),
              "1  Proportional noise = 3%\n2  Standard deviation of the additive noise = 0.003");
    // 1.5 is cut to 1.0, the upper end of the fraction, and a negative deviation is raised to 0.
    noise.setParm(1.5, -1);
    EXPECT_EQ(noise.getProportional(), 1.0);
    EXPECT_EQ(noise.getSTD(), 0.0);
    EXPECT_EQ(noise.GetDescription(), "1  Proportional noise = 100%\n2  Standard deviation of the additive noise = 0");

    // A file keeps what it holds until a clone clamps it.
    cmdtest::XmlScope scope;
    QDomElement saved = scope.save(noise);
    // Loading does not go through the clamp: the 2 survives in the loaded command and becomes 1.0
    // only in its clone.
    saved.firstChildElement("PretreatNoise").setAttribute("fProportional", 2);
    std::unique_ptr<NodeBase> read = cmdtest::XmlScope::load(saved);
    EXPECT_EQ(qobject_cast<NodeCommandPretreatNoise*>(read.get())->getProportional(), 2.0);
    std::unique_ptr<NodeBase> copy(read->Clone());
    EXPECT_EQ(qobject_cast<NodeCommandPretreatNoise*>(copy.get())->getProportional(), 1.0);
}

TEST(PretreatElementwise, NoiseSpreads)
{
    // 1000 rows of 250 repeats of 1, 2, 3, 4 make a million cells. The noise is random, so the
    // size matters: with 999,000 nonzero cells the measured spread strays by about 0.0007, far
    // inside the 0.02 allowed below.
    const arma::uword n = 1000;
    // Values 1..4 across the columns, zeros in the first row.
    arma::Mat<double> x = arma::repmat(arma::regspace<arma::Row<double>>(1, 4), n, n / 4);
    // Proportional noise scales with the value, so a row of zeros must come out as exact zeros.
    x.row(0).zeros();

    NodeCommandPretreatNoise proportional;
    proportional.setParm(0.05, 0.0);
    auto m = labelled("M", x);
    ASSERT_EQ(run(proportional, *m), 0);
    // Dividing the added noise by 0.05 times the value must leave a spread of 1 whatever the value
    // was. The zero row is left out because 0 / 0 would put NaN into the mean and the deviation.
    const arma::Mat<double> relative = (*m->getMat() - x).eval().rows(1, n - 1) / (0.05 * x.rows(1, n - 1));
    EXPECT_NEAR(arma::stddev(arma::vectorise(relative)), 1.0, 0.02);
    EXPECT_NEAR(arma::mean(arma::vectorise(relative)), 0.0, 0.01);
    EXPECT_EQ(arma::accu(m->getMat()->row(0) != 0.0), 0u);
    EXPECT_EQ(m->GetName(), "M_Noised");

    NodeCommandPretreatNoise additive(0.0, 0.2);
    // Equal data run twice through one command must differ afterwards, which shows that the random
    // sequence does not start again with each run.
    auto a = labelled("A", x);
    auto b = labelled("B", x);
    ASSERT_EQ(run(additive, *a), 0);
    ASSERT_EQ(run(additive, *b), 0);
    // Additive noise does not depend on the value, so the zero row counts here too.
    const arma::vec added = arma::vectorise(*a->getMat() - x);
    EXPECT_NEAR(arma::stddev(added), 0.2, 0.2 * 0.02);
    EXPECT_FALSE(arma::approx_equal(*a->getMat(), *b->getMat(), "absdiff", 0.0));

    NodeCommandPretreatNoise none(0.0, 0.0);
    auto c = labelled("C", x);
    // With both levels at 0 the values stay exactly equal, but the run still succeeds, renames the
    // matrix and writes its history.
    ASSERT_EQ(run(none, *c), 0);
    EXPECT_TRUE(arma::approx_equal(*c->getMat(), x, "absdiff", 0.0));
    EXPECT_EQ(c->GetName(), "C_Noised");
    EXPECT_TRUE(lastHistory(*c).trimmed().startsWith("Noise\n1  Proportional noise = 0%"));
}

TEST(PretreatElementwise, CowAlignsToTheReferenceSample)
{
    NodeCommandPretreatAlimentCOW cow;
    EXPECT_EQ(cow.GetDescription(), "1 Standard Index1\n2 nSeg5\n3 nSlack1\n");
    EXPECT_EQ(cow.getOptions().n_elem, 5u);

    // Identical samples are already aligned.
    const arma::Row<double> points = arma::regspace<arma::Row<double>>(0, 29);
    const arma::Row<double> peak = arma::exp(-arma::square(points - 14.0) / 8.0);
    auto m = labelled("M", arma::repmat(peak, 3, 1));
    Messages log(cow);
    ASSERT_EQ(run(cow, *m), 0);
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), arma::repmat(peak, 3, 1), "absdiff", 1e-12));
    EXPECT_EQ(m->GetName(), "M_Aliment(COW)");
    EXPECT_EQ(log.texts().value(1), "End of Alignment (using COW) to MatrixM");
    // The command filed by the run has to be of the same class and carry the same summary, so that
    // the treatment can be read back from the matrix.
    auto* clone = qobject_cast<NodeCommandPretreatAlimentCOW*>(
        m->GetSubNode(NodeBase::NT_NodeBatchTreatment, false)->GetChildren().value(0));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetDescription(), cow.GetDescription());

    // The reference index must name a sample.
    cow.setParm(2, 5, 1, NodeCommandPretreatAlimentCOW::defaultOptions());
    auto two = labelled("T", arma::repmat(peak, 2, 1));
    const Snapshot before(*two);
    Messages refused(cow);
    EXPECT_EQ(run(cow, *two), -1);
    EXPECT_EQ(refused.texts().value(1), "Failed of Alignment (using COW) to MatrixT");
    before.expectUnchanged(*two);
}

// Spectra that differ by whole-point shifts, aligned onto the sample that
// StandardIndex names: a shift within the slack moves every segment boundary
// by the shift, so the segments between the peaks' ends equal the reference
// point for point (linear interpolation at whole points is exact).
TEST(PretreatElementwise, CowAlignsEveryRowOntoTheStandardSample)
{
    // Three peaks on a slow wave, 201 points, shifted right by `shift`.
    auto spectrum = [](double shift) {
        arma::Row<double> x(201);
        for (arma::uword i = 0; i < x.n_elem; ++i) {
            // Subtracting the shift moves the curve to the right: with a shift of 3 the peak
            // centred at 50 appears at column 53.
            const double t = double(i) - shift;
            // A bell curve with centre c, height h and width s.
            auto g = [t](double c, double h, double s) { return h * std::exp(-0.5 * (t - c) * (t - c) / (s * s)); };
            // The sine gives the stretches between the peaks some shape; a flat stretch would
            // match the reference equally well at any shift and leave the segment boundaries there
            // undetermined.
            x[i] = g(50, 1.0, 4) + g(95, 0.5, 6) + g(140, 0.8, 3) + 0.1 * std::sin(t / 13.0) + 0.2;
        }
        return x;
    };
    const arma::Row<double> reference = spectrum(0.0);
    // The reference lies in row 1, the index passed to setParm below, between a row shifted 3
    // points right and one shifted 3 points left. A command that always took row 0 would fail.
    const arma::Mat<double> rows = arma::join_cols(spectrum(3.0), reference, spectrum(-3.0));
    NodeCommandPretreatAlimentCOW cow;
    // The slack of 4 leaves room for the shift of 3.
    cow.setParm(1, 20, 4, NodeCommandPretreatAlimentCOW::defaultOptions());
    auto m = labelled("R", rows);
    ASSERT_EQ(run(cow, *m), 0);
    const arma::Mat<double>& out = *m->getMat();
    ASSERT_EQ(out.n_rows, 3u);
    ASSERT_EQ(out.n_cols, 201u);
    // The values are of order 1 and come from at most a few roundings.
    const double tolerance = 16 * std::numeric_limits<double>::epsilon();
    // The reference row is warped onto itself and must come back unchanged but for rounding.
    EXPECT_LT(arma::abs(out.row(1) - reference).max(), tolerance);
    for (arma::uword r : {0u, 2u}) {
        SCOPED_TRACE(r);
        // Guards the test itself: before the run the shifted rows must be clearly off, or the
        // match afterwards would prove nothing.
        EXPECT_GT(arma::abs(rows.row(r) - reference).max(), 0.3);
        // Only the inner columns are compared, since the outer segments have to stretch or shrink
        // to take up the 3 points.
        EXPECT_LT(arma::abs(out.row(r).cols(38, 133) - reference.cols(38, 133)).max(), tolerance);
        // The tallest peak, near column 50, must land on the same column as in the reference.
        EXPECT_EQ(out.row(r).index_max(), reference.index_max());
    }
}

TEST(PretreatElementwise, CraftedFilesFailCleanly)
{
    struct Case
    {
        int code;
        const char* element;
    };
    // Each element holds a value that makes the work impossible, such as a reduction factor of 0
    // or -5, a segment of 0, a negative slack or index, or 0 new points. Loading accepts them, so
    // the command has to check again when it is applied.
    const Case cases[] = {
        {0x10a00, "<PretreatReduceAverage nReduceFactor=\"0\" ReduceRowColType=\"1\"/>"},
        {0x10a00, "<PretreatReduceAverage nReduceFactor=\"-5\" ReduceRowColType=\"0\"/>"},
        {0x11602, "<PretreatAlimentCOW StandardIndex=\"0\" Seg=\"0\" Slack=\"1\"/>"},
        {0x11602, "<PretreatAlimentCOW StandardIndex=\"0\" Seg=\"5\" Slack=\"-1\"/>"},
        {0x11602, "<PretreatAlimentCOW StandardIndex=\"-1\" Seg=\"5\" Slack=\"1\"/>"},
        {0x10d00, "<PretreatInterpolate xOldName=\"WL\" xNewStart=\"1\" xNewInterp=\"1\" xNewEnd=\"3\" "
                  "xNewPointNum=\"0\"/>"},
        {0x10800, "<PretreatOSC nComp=\"0\" OSCMethod=\"0\"/>"},
    };
    // Two samples of 12 variables, filled column by column: the first row reads 1, 3, 5 and so on.
    const arma::Mat<double> data = arma::reshape(arma::regspace<arma::vec>(1, 24), 2, 12);
    for (const Case& c : cases) {
        QDomDocument doc;
        // The file carries the type as a decimal number, so 0x10a00 is written as 68096.
        ASSERT_TRUE(doc.setContent(QString("<Node Name=\"c\" NodeType=\"%1\">%2</Node>").arg(c.code).arg(c.element)));
        QDomElement e = doc.documentElement();
        std::unique_ptr<NodeBase> node = cmdtest::XmlScope::load(e);
        auto* command = qobject_cast<NodeCommandPretreat*>(node.get());
        ASSERT_TRUE(command) << c.element;
        auto m = labelled("M", data);
        const Snapshot before(*m);
        Messages log(*command);
        EXPECT_EQ(command->Apply2Matrix(m.get(), {"Y1"}, false, VLT_VeltraneDLL_Control_Data()), -1) << c.element;
        // Stops here unless there are exactly two messages, start and failure, so that reading
        // entry 1 below stays within the list.
        ASSERT_EQ(log.list.size(), 2) << c.element;
        EXPECT_EQ(log.list[1].state, 2);
        before.expectUnchanged(*m);
    }

    // A reference spectrum of another length, kept in the file's data block.
    {
        cmdtest::XmlScope scope;
        NodeCommandPretreatMSC source;
        // The reference has 3 values and the data 12 columns. Saving and loading keep the
        // reference as it is; the mismatch shows only when the command meets the matrix.
        source.setParm(arma::Mat<double>{{1, 2, 3}}, 2.0, {}, {}, VLT::CDataPretreat::MSC_Full);
        QDomElement saved = scope.save(source);
        std::unique_ptr<NodeBase> node = cmdtest::XmlScope::load(saved);
        auto* msc = qobject_cast<NodeCommandPretreatMSC*>(node.get());
        ASSERT_TRUE(msc);
        EXPECT_EQ(msc->getmMean().n_elem, 3u);
        auto m = labelled("M", data);
        const Snapshot before(*m);
        Messages log(*msc);
        EXPECT_EQ(msc->Apply2Matrix(m.get(), {}, true, VLT_VeltraneDLL_Control_Data()), -1);
        EXPECT_EQ(log.texts().value(1), "Failed in MSC to MatrixM");
        before.expectUnchanged(*m);
    }

    // A COW element without its options warps with the defaults.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString("<Node Name=\"c\" NodeType=\"%1\">"
                                       "<PretreatAlimentCOW StandardIndex=\"0\" Seg=\"5\" Slack=\"1\"/></Node>")
                                   .arg(0x11602)));
    QDomElement e = doc.documentElement();
    std::unique_ptr<NodeBase> node = cmdtest::XmlScope::load(e);
    auto* cow = qobject_cast<NodeCommandPretreatAlimentCOW*>(node.get());
    ASSERT_TRUE(cow);
    // The options stay empty after loading, and the run below still succeeds, so code that reads
    // getOptions() on a loaded command has to expect an empty result.
    EXPECT_TRUE(cow->getOptions().is_empty());
    auto m = labelled("M", arma::repmat(arma::regspace<arma::Row<double>>(1, 30), 2, 1));
    EXPECT_EQ(run(*cow, *m), 0);
}
