// Clone, CloneFrom and the project file keep every member of the VIP, SR,
// S-plot and sub-set selection commands; the result plot stays with its command.

#include "VarSelFixture.h"

#include "core/NodeFactrory.h"
#include "plots/varsel/NodeVarSelPlots.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSelFromSubSet.h"
#include "varsel/NodeCommandVarSelPlsFit.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QDomDocument>

using namespace varseltest;

namespace {

// Both loops below run over these codes, so a command class is covered by the copy and the project
// test only when its code stands here. Each code has to create a node that casts to
// NodeCommandVarSelPlsFit, or make() hands back an empty pointer.
const int kTypes[] = {0x51105, 0x51200, 0x51201, 0x51202, 0x51203, 0x51000, 0x51100,
                      0x51101, 0x51102, 0x51103, 0x50600, 0x50700};

// The factory returns a plain node, and qobject_cast gives null when its class does not derive
// from NodeCommandVarSelPlsFit. The clone test asserts on the pointer before it uses it.
std::unique_ptr<NodeCommandVarSelPlsFit> make(int type)
{
    return std::unique_ptr<NodeCommandVarSelPlsFit>(
        qobject_cast<NodeCommandVarSelPlsFit*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

// Every member away from its default; the frame from a small matrix.
void fill(NodeCommandVarSelPlsFit& c)
{
    // The project test searches the saved XML for this threshold digit by digit, so the two
    // literals have to change together.
    c.setParm0(0.123456789012345, 4, idx({2, 0}), idx({1}));
    c.setParm(VLT::PLS1::PLS_KernelPLS, 5, arma::rowvec{0.5, 1.5, 2.5}, arma::rowvec{3.0},
              VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_IQR);
    // Discriminant commands also go through the overload that takes no response weights. Its other
    // arguments repeat the call above, so the expectations stay the same for both kinds.
    if (c.isDiscriminant())
        c.setParm(VLT::PLS1::PLS_KernelPLS, 5, arma::rowvec{0.5, 1.5, 2.5}, VLT::CDataPretreat::Center_Median,
                  VLT::CDataPretreat::Scale_IQR);
    // All five tables are filled in every class, also those the class does not save. Only so can
    // the project test show that the unsaved ones come back empty. Values such as 1/3, 1e-300 and
    // 1e10 are ones that a rounded or narrow number format would change.
    c.VIP = arma::mat{{0.1, 1.0 / 3.0, 2.0}, {4.0, 5.0, 6.0}};
    c.SR = arma::mat{{7.0, 8.5, 1e-300}};
    c.xLoading = arma::mat{{-0.25, 0.5, 1e10}};
    c.CovTX = arma::mat{{1.0, 2.0, 3.0}};
    c.CorrTX = arma::mat{{-1.0, 0.0, 1.0}};
    auto m = dataMatrix("Frame", arma::mat(2, 3, arma::fill::ones), arma::mat(2, 1, arma::fill::ones), {"Y"});
    // The qualified name runs the base version instead of an override. It records the titles,
    // names and GUIDs of the 2 x 3 matrix, which gives three column GUIDs.
    c.NodeCommandVarSel::Apply2Matrix(m.get(), {}, false, VLT_VeltraneDLL_Control_Data());
    // Set last, since a computing run clears the selection before it starts. The descending order
    // is deliberate input: a copy that sorted the indices would not match.
    c.setSelectedIndex(idx({2, 1}));
}

// Which tables a class keeps.
bool keeps(const NodeCommandVarSelPlsFit& c, const char* table)
{
    // The choice rests on the class name. "SPlot" is looked for first, then "VIP", and every
    // remaining name counts as an SR class, so a class of a new family would need its own branch.
    const QString cls = c.metaObject()->className();
    const QString t = table;
    if (cls.contains("SPlot"))
        return t == "xLoading" || t == "CovTX" || t == "CorrTX";
    return cls.contains("VIP") ? t == "VIP" : t == "SR";
}

// EXPECT rather than ASSERT, so one run reports every parameter that differs. The thresholds may
// differ by 4 units in the last place, as EXPECT_DOUBLE_EQ allows.
void expectSameParameters(const NodeCommandVarSelPlsFit& a, const NodeCommandVarSelPlsFit& b)
{
    EXPECT_DOUBLE_EQ(a.getThredShold(), b.getThredShold());
    EXPECT_EQ(a.getMaxSelVarNum(), b.getMaxSelVarNum());
    EXPECT_TRUE(same(a.getForcInclude(), b.getForcInclude()));
    EXPECT_TRUE(same(a.getForcExclude(), b.getForcExclude()));
    EXPECT_TRUE(same(a.getSelectedIndex(), b.getSelectedIndex()));
    EXPECT_EQ(a.getAlgorithm(), b.getAlgorithm());
    EXPECT_EQ(a.getMaxPC(), b.getMaxPC());
    EXPECT_EQ(a.getCenterMethod(), b.getCenterMethod());
    EXPECT_EQ(a.getScaleMethod(), b.getScaleMethod());
    EXPECT_TRUE(same(a.getXWeights(), b.getXWeights()));
    EXPECT_TRUE(same(a.getYWeights(), b.getYWeights()));
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetTag(), b.GetTag());
}

// With savedOnly false all five tables must agree. With true, a table the class does not keep must
// be empty in b although a has it filled: for a VIP class, VIP is compared and SR, xLoading, CovTX
// and CorrTX must be empty.
void expectSameTables(const NodeCommandVarSelPlsFit& a, const NodeCommandVarSelPlsFit& b, bool savedOnly)
{
    // Pointers to members let one loop read the same table from both commands; the name serves the
    // failure trace and the lookup in keeps().
    const std::pair<const char*, const arma::mat NodeCommandVarSelPlsFit::*> tables[] = {
        {"VIP", &NodeCommandVarSelPlsFit::VIP},
        {"SR", &NodeCommandVarSelPlsFit::SR},
        {"xLoading", &NodeCommandVarSelPlsFit::xLoading},
        {"CovTX", &NodeCommandVarSelPlsFit::CovTX},
        {"CorrTX", &NodeCommandVarSelPlsFit::CorrTX}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.first);
        if (!savedOnly || keeps(a, t.first))
            EXPECT_TRUE(same(a.*t.second, b.*t.second));
        else
            EXPECT_TRUE((b.*t.second).is_empty());
    }
}

void expectSameFrame(const NodeCommandVarSel& a, const NodeCommandVarSel& b)
{
    EXPECT_EQ(a.getXTitles(), b.getXTitles());
    EXPECT_EQ(a.getRowGuids(), b.getRowGuids());
    EXPECT_EQ(a.getColGuids(), b.getColGuids());
    EXPECT_EQ(a.getColNames(), b.getColNames());
    EXPECT_EQ(a.getColNamesTitles(), b.getColNamesTitles());
    EXPECT_EQ(a.getColNamesGuids(), b.getColNamesGuids());
}

} // namespace

TEST(VarSelPlsFitCopies, CloneAndCloneFromCopyEveryMember)
{
    for (const int type : kTypes) {
        SCOPED_TRACE(type);
        auto source = make(type);
        ASSERT_TRUE(source);
        fill(*source);
        // Gives Clone a node below the command to copy; the clone must then have exactly one
        // child.
        new NodeBase("child", source.get());
        // Guards the frame comparison below: two empty frames would also compare equal and prove
        // nothing.
        ASSERT_EQ(source->getColGuids().size(), 3);

        std::unique_ptr<NodeBase> copy(source->Clone());
        auto* clone = qobject_cast<NodeCommandVarSelPlsFit*>(copy.get());
        ASSERT_TRUE(clone);
        // The cast above would accept any derived class; equal meta objects show that the clone
        // has exactly the class of its source.
        EXPECT_EQ(clone->metaObject(), source->metaObject());
        expectSameParameters(*source, *clone);
        expectSameTables(*source, *clone, false);
        expectSameFrame(*source, *clone);
        EXPECT_EQ(clone->GetChildren().size(), 1);

        // CloneFrom leaves the target's recorded frame as it was.
        auto target = make(type);
        target->CloneFrom(*source);
        expectSameParameters(*source, *target);
        expectSameTables(*source, *target, false);
        EXPECT_TRUE(target->getColGuids().isEmpty());

        // From a command of another class only the shared members come over.
        auto other = make(type == 0x51105 ? 0x51000 : 0x51105);
        // fill() sets 5 components in the source, so the 9 set here must survive CloneFrom, while
        // the selection {2, 1} and the maximum 4 must arrive. The partner is 0x51105, or 0x51000
        // when the source itself is 0x51105, so the classes always differ.
        other->setParm(VLT::PLS1::PLS_SIMPLS, 9, {}, {}, VLT::CDataPretreat::Center_None,
                       VLT::CDataPretreat::Scale_None);
        other->CloneFrom(*source);
        EXPECT_EQ(other->getMaxPC(), 9);
        EXPECT_TRUE(same(other->getSelectedIndex(), idx({2, 1})));
        EXPECT_EQ(other->getMaxSelVarNum(), 4);
    }
}

TEST(VarSelPlsFitCopies, ProjectFileRestoresEveryMemberAndThePlotUnderItsCommand)
{
    NodeProject project("Project");
    auto* batch = new NodeBatchTreatment("Batch", &project);
    std::vector<NodeCommandVarSelPlsFit*> saved;
    for (const int type : kTypes) {
        auto command = make(type);
        fill(*command);
        // Every command gets the same plot type, SR and S-plot commands included, because only the
        // link between plot and parent is tested here.
        NodeBase* plot = NodeFactrory::CreateNode(NodeBase::NT_NodeVarSelPlot_VIP_PLS);
        ASSERT_TRUE(plot);
        command->PushBackChildNode(plot);
        // The pointer has to be noted before release() empties the unique_ptr. It stays usable
        // because the batch holds the command until the test ends.
        saved.push_back(command.get());
        batch->PushBackChildNode(command.release());
    }
    auto* fromSubSet = new NodeCommandVarSelFromSubSet(batch);
    fromSubSet->setSelectedIndex(idx({7, 2, 4}));
    fromSubSet->setParm0(2.5, 3, idx({1}), {});

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    for (NodeCommandVarSelPlsFit* s : saved) {
        SCOPED_TRACE(s->metaObject()->className());
        // The lookup goes by GUID, so it also fails when a command's GUID does not survive saving.
        auto* loaded = qobject_cast<NodeCommandVarSelPlsFit*>(back->FindNodeInThatNotdeAndChildTree(s->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->metaObject(), s->metaObject());
        expectSameParameters(*s, *loaded);
        expectSameTables(*s, *loaded, true);
        expectSameFrame(*s, *loaded);
        // The window finds the command as the plot's parent.
        ASSERT_EQ(loaded->GetChildren().size(), 1);
        auto* plot = qobject_cast<NodeVarSelPlotBase*>(loaded->GetChildren().first());
        ASSERT_TRUE(plot);
        EXPECT_EQ(qobject_cast<NodeCommandVarSel*>(plot->GetParent()), loaded);
    }
    auto* sub = qobject_cast<NodeCommandVarSelFromSubSet*>(back->FindNodeInThatNotdeAndChildTree(fromSubSet->GetGUID()));
    ASSERT_TRUE(sub);
    EXPECT_TRUE(same(sub->getSelectedIndex(), idx({7, 2, 4})));
    EXPECT_TRUE(same(sub->getForcInclude(), idx({1})));
    EXPECT_DOUBLE_EQ(sub->getThredShold(), 2.5);
    EXPECT_EQ(sub->GetDescription(), fromSubSet->GetDescription());

    // The class's element in the file holds its own items only.
    QDomDocument doc;
    const QDomElement root = matrixtest::projectXml(file, doc);
    ASSERT_FALSE(root.isNull());
    const QString xml = doc.toString();
    EXPECT_TRUE(xml.contains("<VarSelVIPPLSDA"));
    EXPECT_TRUE(xml.contains("<VarSelOplsDASPlot"));
    // All 15 decimals must appear in the attribute; a shorter default number format would cut
    // them.
    EXPECT_TRUE(xml.contains("fThreShold=\"0.123456789012345\""));
}

TEST(VarSelPlsFitCopies, ReadingTakesTheFileAsItStands)
{
    // A hand-made element: missing items read as 0 or empty; a maximum
    // below 1 becomes 1; the class element's absence keeps the defaults.
    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    node.setAttribute("NodeType", 0x51105);
    QDomElement varSel = doc.createElement("VarSel");
    varSel.setAttribute("nMaxSelVarNum", "0");
    node.appendChild(varSel);
    QDomElement own = doc.createElement("VarSelVIPPLS");
    own.setAttribute("nMaxPC", "-4");
    node.appendChild(own);

    NodeCommandVarSelVIPPLS command;
    // Every value starts away from 0 and empty, so a 0 or an empty list afterwards was put there
    // by reading and is not a leftover.
    command.setParm0(5.0, 3, idx({1}), idx({2}));
    command.setSelectedIndex(idx({0}));
    command.VIP = arma::mat(1, 1, arma::fill::value(1.0));
    command.ReadFromXML_Content(node);
    EXPECT_DOUBLE_EQ(command.getThredShold(), 0.0);
    EXPECT_EQ(command.getMaxSelVarNum(), 1);
    EXPECT_TRUE(command.getForcInclude().is_empty());
    EXPECT_TRUE(command.getSelectedIndex().is_empty());
    EXPECT_EQ(command.getMaxPC(), -4);  // as stored: the next fit refuses it
    // The class element is present but names no algorithm, so the item reads as 0 instead of
    // keeping its default.
    EXPECT_EQ(int(command.getAlgorithm()), 0);
    EXPECT_TRUE(command.VIP.is_empty());

    NodeCommandVarSelSRPLS sr;
    // Without a class element the fit settings are not touched, and the constructor's 7 components
    // and NIPALS remain.
    node.removeChild(own);
    node.setAttribute("NodeType", 0x51000);
    sr.ReadFromXML_Content(node);
    EXPECT_EQ(sr.getMaxPC(), 7);
    EXPECT_EQ(sr.getAlgorithm(), VLT::PLS1::PLS_NIPALS);
}
