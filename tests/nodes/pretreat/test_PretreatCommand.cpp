/*
 * Checks the steps around a pretreatment computation, with SNV as the example: new data, matrix
 * name, history, messages and return codes. Apply2Matrix returns 0 on success, -1 when a command
 * refuses, -2 for a null matrix and -3 when the caller has asked it to stop. SNV also keeps the
 * row means and standard deviations of its last successful run, and the last test follows these
 * through saving, loading and cloning.
 */
#include "core/NodeFactrory.h"
#include "core/ProjectFileState.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreatSNV.h"

#include <QDomDocument>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Collects copies of the messages a node sends. The connected lambda holds this object's address,
// so the log has to stay where it was built.
struct MessageLog
{
    explicit MessageLog(NodeBase& node)
    {
        QObject::connect(&node, &NodeBase::reportMsg, &context,
                         [this](QSharedPointer<Msg> m) { messages.append(*m); });
    }
    QList<Msg> messages;
    // Serves as the receiver of the connection, which ends when it is destroyed. Being declared
    // last it is destroyed first, so no message can reach a list that is already gone.
    QObject context;
};

// Two samples whose SNV is worked out by hand: row (1 2 3) has mean 2 and
// standard deviation 1; row (2 4 6) mean 4 and standard deviation 2.
arma::Mat<double> twoSamples() { return arma::Mat<double>{{1, 2, 3}, {2, 4, 6}}; }

} // namespace

TEST(PretreatCommand, SnvRunFrameChangesDataNameHistoryAndReports)
{
    NodeMatrix m("M1", twoSamples(), true, true);
    const QStringList rowGUIDs = m.getRowGUIDs();
    NodeCommandPretreatSNV snv;
    EXPECT_EQ(snv.GetName(), "SNV Transformation");
    EXPECT_EQ(int(snv.GetNodeType()), 0x10500);
    EXPECT_TRUE(snv.GetDescription().isEmpty());
    MessageLog log(snv);
    VLT_VeltraneDLL_Control_Data control;

    ASSERT_EQ(snv.Apply2Matrix(&m, {}, false, control), 0);
    // Both rows end up the same: (2 4 6) less 4 and divided by 2 is (-1 0 1), just like (1 2 3)
    // less 2 and divided by 1.
    const arma::Mat<double> expected{{-1, 0, 1}, {-1, 0, 1}};
    EXPECT_TRUE(arma::approx_equal(*m.getMat(), expected, "absdiff", 1e-12));
    // vectorise() makes a column of the statistics, so the check depends on their values and
    // order, not on whether they are stored as a row or a column.
    EXPECT_TRUE(arma::approx_equal(arma::vectorise(snv.getMean()), arma::vec{2, 4}, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(arma::vectorise(snv.getSTD()), arma::vec{1, 2}, "absdiff", 1e-12));
    EXPECT_EQ(m.getRowGUIDs(), rowGUIDs);
    ASSERT_EQ(log.messages.size(), 2);
    EXPECT_EQ(log.messages[0].text, "Start SNV to MatrixM1");
    EXPECT_EQ(log.messages[0].operation, 0x10500);
    EXPECT_EQ(log.messages[1].text, "End of SNV to MatrixM1");
    EXPECT_EQ(log.messages[1].state, 0);

    // A second run on the same matrix adds to what the first one left: another suffix on the name,
    // another history line and another clone under the same history node.
    ASSERT_EQ(snv.Apply2Matrix(&m, {}, true, control), 0);
    EXPECT_EQ(m.GetName(), "M1_SNV_SNV");
    ASSERT_EQ(m.GetChildren().size(), 1);
    NodeBase* history = m.GetChildren().first();
    EXPECT_EQ(int(history->GetNodeType()), 0x1005);
    EXPECT_EQ(history->GetName(), "Batch Processing Methods");
    ASSERT_EQ(history->GetChildren().size(), 2);
    auto* clone = qobject_cast<NodeCommandPretreatSNV*>(history->GetChildren().first());
    ASSERT_TRUE(clone);
    // The first clone still has the means 2 and 4, although the rows of the second run have mean
    // 0. Each history entry therefore keeps the statistics of its own run.
    EXPECT_TRUE(arma::approx_equal(arma::vectorise(clone->getMean()), arma::vec{2, 4}, "absdiff", 1e-12));
    ASSERT_EQ(m.getAdditionalInfo().size(), 2);
    EXPECT_TRUE(m.getAdditionalInfo().first().contains("Pretreat:SNV\n"));
}

TEST(PretreatCommand, RefusedNameFailureGroupBasesAndStop)
{
    VLT_VeltraneDLL_Control_Data control;
    NodeBase parent("p");
    auto* m = new NodeMatrix("A", twoSamples(), true, true, &parent);
    // Takes the name that the run would give the matrix. The run still succeeds and records its
    // history; only the renaming is skipped.
    new NodeBase("A_SNV", &parent);
    NodeCommandPretreatSNV snv;
    ASSERT_EQ(snv.Apply2Matrix(m, {}, false, control), 0);
    EXPECT_EQ(m->GetName(), "A");  // a sibling has the new name
    EXPECT_EQ(m->getAdditionalInfo().size(), 1);

    // One column: SNV refuses; nothing of the matrix or the statistics changes.
    NodeMatrix single("S", arma::Mat<double>(arma::vec{1.0, 2.0}), true, true);
    MessageLog log(snv);
    // A single value per row has no spread to divide by.
    EXPECT_EQ(snv.Apply2Matrix(&single, {}, false, control), -1);
    ASSERT_EQ(log.messages.size(), 2);
    EXPECT_EQ(log.messages[1].text, "Failed in SNV to MatrixS");
    EXPECT_EQ(log.messages[1].state, 2);
    EXPECT_TRUE(arma::approx_equal(*single.getMat(), arma::Mat<double>(arma::vec{1.0, 2.0}), "absdiff", 0.0));
    EXPECT_TRUE(single.GetChildren().isEmpty());
    // These are the two means from the run on A; a failed run does not replace them.
    EXPECT_EQ(snv.getMean().n_elem, 2u);

    // The caller's stop ends a step before it touches the matrix.
    NodeMatrix stopped("T", twoSamples(), true, true);
    control.stop = true;
    EXPECT_EQ(snv.Apply2Matrix(&stopped, {}, false, control), -3);
    EXPECT_TRUE(arma::approx_equal(*stopped.getMat(), twoSamples(), "absdiff", 0.0));
    EXPECT_EQ(stopped.GetName(), "T");
    // The same control object serves the calls below, which would otherwise be stopped before
    // giving the codes expected of them.
    control.stop = false;
    EXPECT_EQ(snv.Apply2Matrix(nullptr, {}, false, control), -2);

    // The factory can build these types, but they compute nothing. They return -1 without a
    // message, whereas the failed SNV run sent a start and a failure.
    for (int code : {0x1001, 0x10100, 0x10300, 0x11600}) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(code)));
        auto* base = qobject_cast<NodeCommandPretreat*>(node.get());
        ASSERT_TRUE(base) << std::hex << code;
        EXPECT_EQ(int(base->GetNodeType()), code);
        MessageLog quiet(*base);
        EXPECT_EQ(base->Apply2Matrix(&stopped, {}, false, control), -1);
        EXPECT_TRUE(quiet.messages.isEmpty());
    }
    std::unique_ptr<NodeBase> frame(NodeFactrory::CreateNode(NodeBase::NodeType(0x1001)));
    EXPECT_EQ(frame->GetName(), "Methods Selection for Data Pre-processing.");
    EXPECT_TRUE(arma::approx_equal(*stopped.getMat(), twoSamples(), "absdiff", 0.0));
}

TEST(PretreatCommand, SnvStatisticsSurviveSaveAndCopies)
{
    QTemporaryFile file;
    file.open();
    // One file serves for writing and reading, so the load finds what the save put there. Both
    // pointers have to be set before Save2XML.
    ptr_globleMatrixWFile = &file;
    ptr_globleMatrixRFile = &file;
    NodeCommandPretreatSNV snv;
    // Both matrices have two elements, but one is a column and the other a row; the shapes must
    // agree, not just the counts.
    EXPECT_FALSE(snv.setParm(arma::Mat<double>(2, 1), arma::Mat<double>(1, 2)));
    ASSERT_TRUE(snv.setParm(arma::Mat<double>(arma::vec{2.0, 4.0}), arma::Mat<double>(arma::vec{1.0, 2.0})));

    QDomDocument doc;
    QDomElement e = doc.createElement("Node");
    doc.appendChild(e);
    snv.Save2XML(doc, e);
    const QDomElement p = e.firstChildElement("PretreatSNV");
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.firstChildElement().tagName(), "vMean");
    EXPECT_EQ(p.lastChildElement().tagName(), "vSTD");

    std::unique_ptr<NodeBase> back(NodeFactrory::CreateNode(NodeBase::NodeType(0x10500)));
    back->ReadFromXML(e);
    auto* r = qobject_cast<NodeCommandPretreatSNV*>(back.get());
    ASSERT_TRUE(r);
    EXPECT_TRUE(arma::approx_equal(r->getSTD(), snv.getSTD(), "absdiff", 0.0));
    // The file is a local object, so the globals must not go on pointing to it once the test ends.
    ptr_globleMatrixWFile = nullptr;
    ptr_globleMatrixRFile = nullptr;

    std::unique_ptr<NodeBase> copy(snv.Clone());
    EXPECT_TRUE(arma::approx_equal(qobject_cast<NodeCommandPretreatSNV*>(copy.get())->getMean(), snv.getMean(),
                                   "absdiff", 0.0));

    QDomDocument bare;
    bare.setContent(QString("<Node Name=\"SNV\" NodeType=\"66816\"/>"));
    QDomElement b = bare.documentElement();
    NodeCommandPretreatSNV fresh;
    fresh.ReadFromXML(b);
    // Without a PretreatSNV element the read succeeds quietly and leaves the statistics empty.
    EXPECT_TRUE(fresh.getMean().is_empty());
}
