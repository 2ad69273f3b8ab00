/*
 * Checks the two support vector machine commands, SVC for classification and SVR for regression,
 * around the libsvm-style svm_parameter record they hold. Helpers build a record, hand it to a
 * command through setParm and split the resulting summary into lines. Other tests save, reload and
 * clone commands with class weights, where the record carries raw pointers and a count that must
 * agree. Each command keeps its own copy of those arrays, so the tests compare contents as well as
 * addresses and read copies after the source is gone.
 */
#include "CommandFileHelpers.h"

#include "commands/CommandXmlItems.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace cmdtest;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;

namespace {

const QString kDefaultSvc = "1  Cross-validation Y Order = Original\n"
                            "2  Cross-validation Method = Systematic 123123\n"
                            "3  K-fold = 7\n"
                            "4  Starting Sample for Cross-validation Division = 1\n"
                            "5  Centering Method = Mean\n"
                            "6  Scaling Method = None\n"
                            "7  SVM Parameter (SVM Type) = C-SVC\n"
                            "8  SVM Parameter (Kernel Type) = RBF\n"
                            "9  SVM Parameter (Gamma) = 0.07\n"
                            "10  SVM Parameter (coef0) =  = 0\n"
                            "11  SVM Parameter (Cache Size) = 100\n"
                            "12  SVM Parameter(eps) = 0.001\n"
                            "13  SVM Parameter(C) = 1\n"
                            "14  SVM Parameter(nr Weight) = 0\n"
                            "15  SVM Parameter(P) = 0.1\n"
                            "16  SVM Parameter(Shrinking) = 1\n"
                            "17  SVM Parameter(Probability) = 0\n";

// The text ends with a newline, so a plain split would add an empty last entry and spoil size()
// and last(). Entry i normally holds line i + 1, unless a line was left out.
QStringList lines(const QString& text)
{
    return text.split('\n', Qt::SkipEmptyParts);
}

// Starts from the classification defaults for regression types too, so the summaries compared
// below differ by type and kernel alone.
svm_parameter record(int svmType, int kernel)
{
    svm_parameter p = SvmCommandParameters::defaultRecord(SvmCommandParameters::Kind::Classification);
    p.svm_type = svmType;
    p.kernel_type = kernel;
    return p;
}

// Passes the same validation, centering and scaling values as a new command has, so record(0, 2)
// with Y order 10 gives kDefaultSvc.
QStringList svcLines(const svm_parameter& p, int cvYOrder = 10)
{
    NodeCommandModelSVC c;
    c.setParm(p, CV_Type(3), CV_Y_Order(cvYOrder), 7, 1, {}, {}, CenterMethod(0), ScaleMethod(-1));
    return lines(c.GetDescription());
}

// The regression setParm takes one more vector than the classification one, the Y weights, hence
// three empty lists here.
QStringList svrLines(const svm_parameter& p)
{
    NodeCommandModelSVR c;
    c.setParm(p, CV_Type(3), CV_Y_Order(10), 7, 1, {}, {}, {}, CenterMethod(0), ScaleMethod(-1));
    return lines(c.GetDescription());
}

// A classification command holding class weights for labels 1, -1 and 7.
void setWeighted(NodeCommandModelSVC& c)
{
    // These arrays end with this function while the record only points at them. The command has to
    // copy them during setParm, since the tests read the weights after this returns.
    int labels[] = {1, -1, 7};
    double weights[] = {2.0, 0.5, 0.125};
    svm_parameter p = record(0, 1);
    // Carries 15 significant digits, so writing it to a file with fewer, such as the usual six,
    // would break the parameter comparisons after loading.
    p.gamma = 0.123456789012345;
    p.C = 12.75;
    p.nr_weight = 3;
    p.weight_label = labels;
    p.weight = weights;
    c.setParm(p, CV_Type(4), CV_Y_Order(11), 3, 2, {1, 2, 3, 1}, {0.5, 1.5}, CenterMethod(1), ScaleMethod(2));
}

} // namespace

TEST(ModelCmdSvm, NewCommandsCarryTheDefaultSummaries)
{
    std::unique_ptr<NodeBase> svc(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandModelSVC));
    std::unique_ptr<NodeBase> svr(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandModelSVR));
    ASSERT_TRUE(svc && svr);
    EXPECT_EQ(svc->GetName(), "SVC");
    EXPECT_EQ(svr->GetName(), "SVR");
    EXPECT_EQ(svc->GetDescription(), kDefaultSvc);
    QStringList expected = lines(kDefaultSvc);
    // Index 6 is the seventh line, the one place where the two default summaries differ.
    expected[6] = "7  SVM Parameter (SVM Type) = Epsilon-SVR";
    EXPECT_EQ(lines(svr->GetDescription()), expected);

    const svm_parameter& p = qobject_cast<NodeCommandModelSVR*>(svr.get())->getSVMparameter();
    EXPECT_EQ(p.nr_weight, 0);
    EXPECT_EQ(p.weight_label, nullptr);
    EXPECT_EQ(p.weight, nullptr);
    EXPECT_EQ(p.nu, 0.5);
}

TEST(ModelCmdSvm, SummaryLinesFollowTypeAndKernel)
{
    // Linear: no degree, no gamma in classification; coef0 moves up to 9.
    QStringList l = svcLines(record(0, 0));
    // One fewer than the 17 default lines: the RBF text has a gamma line and the linear one has
    // not. Here the later lines are renumbered, so coef0 goes from 10 to 9 and the last line from
    // 17 to 16.
    EXPECT_EQ(l.size(), 16);
    EXPECT_EQ(l[8], "9  SVM Parameter (coef0) =  = 0");
    EXPECT_EQ(l.last(), "16  SVM Parameter(Probability) = 0");
    EXPECT_EQ(svrLines(record(3, 0))[8], "9  SVM Parameter (Gamma) = 0.07");

    // Polynomial: degree 9, gamma 10, ending at 18 in both commands.
    for (const QStringList& poly : {svcLines(record(0, 1)), svrLines(record(3, 1))}) {
        EXPECT_EQ(poly[8], "9  SVM Parameter(Degree) = 3");
        EXPECT_EQ(poly[9], "10  SVM Parameter (Gamma) = 0.07");
        EXPECT_EQ(poly.last(), "18  SVM Parameter(Probability) = 0");
    }

    // nu types swap C or P for nu.
    l = svcLines(record(1, 2));
    EXPECT_EQ(l.size(), 17);
    EXPECT_EQ(l[6], "7  SVM Parameter (SVM Type) = NU_SVC");
    EXPECT_FALSE(l.join('\n').contains("Parameter(C)"));
    EXPECT_EQ(l[13], "14  SVM Parameter(nu) = 0.5");
    l = svrLines(record(4, 2));
    EXPECT_EQ(l[6], "7  SVM Parameter (SVM Type) = nu-SVR");
    // In regression nu stands at 15, the number that P has in the default text.
    EXPECT_TRUE(l.join('\n').contains("15  SVM Parameter(nu) = 0.5"));
    EXPECT_FALSE(l.join('\n').contains("Parameter(P)"));

    // A type of the other command has no type line and drops its own type's lines.
    l = svcLines(record(2, 2));
    // Without a type line the kernel line moves to index 6 but is still labelled 8. A missing type
    // leaves a gap in the numbers, unlike a missing gamma line, which closes up.
    EXPECT_EQ(l[6], "8  SVM Parameter (Kernel Type) = RBF");
    EXPECT_FALSE(l.join('\n').contains("Parameter(C)"));
    EXPECT_FALSE(l.join('\n').contains("Parameter(nu)"));
    l = svrLines(record(0, 2));
    EXPECT_EQ(l[6], "8  SVM Parameter (Kernel Type) = RBF");
    EXPECT_FALSE(l.join('\n').contains("Parameter(nu)"));
    EXPECT_FALSE(l.join('\n').contains("Parameter(P)"));
    // Regression prints C even for a type that belongs to classification, whereas the nu and P
    // lines depend on the regression type.
    EXPECT_TRUE(l.join('\n').contains("Parameter(C)"));

    // Y order 1 has no text, so the summary begins with label 2.
    EXPECT_TRUE(svcLines(record(0, 2), 1).first().startsWith("2  Cross-validation Method"));
}

TEST(ModelCmdSvm, SetSvmParameterLeavesTheSummaryAndAResetReplacesIt)
{
    NodeCommandModelSVC c;
    setWeighted(c);
    const QString summary = c.GetDescription();
    EXPECT_TRUE(summary.contains("SVM Parameter(nr Weight) = 3\n"));
    // Replaces the record alone. The new one has no weights, so the old count of 3 drops to 0 and
    // the pointer becomes null, while the text still says nr Weight = 3 until the next setParm.
    c.setSVMparameter(record(1, 0));
    EXPECT_EQ(c.getSVMparameter().svm_type, 1);
    EXPECT_EQ(c.getSVMparameter().nr_weight, 0);
    EXPECT_EQ(c.getSVMparameter().weight, nullptr);
    EXPECT_EQ(c.GetDescription(), summary);
    c.setParm(record(0, 2), CV_Type(3), CV_Y_Order(10), 7, 1, {}, {}, CenterMethod(0), ScaleMethod(-1));
    EXPECT_EQ(c.GetDescription(), kDefaultSvc);
    // Handing the command its own record changes nothing.
    setWeighted(c);
    // The argument refers to the record being overwritten. Freeing the held arrays before copying
    // from the argument would read released memory.
    c.setSVMparameter(c.getSVMparameter());
    EXPECT_EQ(c.getSVMparameter().nr_weight, 3);
    EXPECT_EQ(c.getSVMparameter().weight_label[2], 7);
}

TEST(ModelCmdSvm, ClassWeightsAreWrittenAsLittleEndianBase64AndReadBack)
{
    XmlScope scope;
    NodeCommandModelSVC c;
    int labels[] = {1, -1};
    double weights[] = {2.0, 0.5};
    svm_parameter p = record(0, 2);
    p.nr_weight = 2;
    p.weight_label = labels;
    p.weight = weights;
    c.setParm(p, CV_Type(3), CV_Y_Order(10), 7, 1, {}, {}, CenterMethod(0), ScaleMethod(-1));
    QDomElement node = scope.save(c);
    QDomElement e = node.firstChildElement("NodeCommandModelSVC");
    // The labels are 32-bit integers, low byte first: 1 is 01000000 and -1 is FFFFFFFF.
    EXPECT_EQ(e.firstChildElement("weight_label").text(),
              QByteArray::fromHex("01000000FFFFFFFF").toBase64());
    // The weights are 8-byte IEEE doubles, low byte first: 2.0 is 0x4000000000000000, so its 40
    // comes last, and 0.5 is 0x3FE0000000000000, which ends in E03F.
    EXPECT_EQ(e.firstChildElement("weight").text(),
              QByteArray::fromHex("0000000000000040000000000000E03F").toBase64());
    QStringList children;
    for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        children << k.tagName();
    // The order of the children is part of the check: the two weight arrays sit between cvIndex
    // and xWeights, and a classification command writes no yWeights.
    EXPECT_EQ(children, QStringList({"cvIndex", "weight_label", "weight", "xWeights"}));

    std::unique_ptr<NodeBase> back = XmlScope::load(node);
    auto* svc = qobject_cast<NodeCommandModelSVC*>(back.get());
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->parameters(), c.parameters());
    // Equal parameters must not mean shared memory: the loaded command has its own array.
    EXPECT_NE(svc->getSVMparameter().weight, c.getSVMparameter().weight);
}

TEST(ModelCmdSvm, StoredWeightListsAreCutToWhatBothArraysHold)
{
    XmlScope scope;
    NodeCommandModelSVC c;
    setWeighted(c);
    QDomElement node = scope.save(c);

    // count replaces the stored number of weights, dropWeights removes the weight array, and
    // expected is the number left after loading. The saved node holds three of each.
    struct Case { const char* count; bool dropWeights; int expected; };
    const Case cases[] = {
        {"0", false, 0},   // a zero count ignores the arrays
        {"2", false, 2},   // fewer named than stored: the first two
        {"5", false, 3},   // more named than stored: what is there
        {"3", true, 0},    // one array missing: no weights
    };
    for (const Case& k : cases) {
        // Each case edits its own deep copy, so a changed count or removed array does not carry
        // over to the next case.
        QDomElement copy = node.cloneNode(true).toElement();
        QDomElement ce = copy.firstChildElement("NodeCommandModelSVC");
        ce.setAttribute("svm_parameter_nr_weight", k.count);
        if (k.dropWeights)
            ce.removeChild(ce.firstChildElement("weight"));
        std::unique_ptr<NodeBase> back = XmlScope::load(copy);
        const svm_parameter& p = qobject_cast<NodeCommandModelSVC*>(back.get())->getSVMparameter();
        EXPECT_EQ(p.nr_weight, k.expected) << k.count;
        // Count and pointers must agree: with no weights both pointers are null, not addresses of
        // empty arrays.
        EXPECT_EQ(p.weight_label == nullptr, k.expected == 0);
        EXPECT_EQ(p.weight == nullptr, k.expected == 0);
        // Runs over the count that was loaded, so with 0 the null pointers are not touched. For
        // "2" it compares labels 1 and -1 and leaves out 7.
        for (int i = 0; i < p.nr_weight; ++i) {
            EXPECT_EQ(p.weight_label[i], c.getSVMparameter().weight_label[i]);
            EXPECT_EQ(p.weight[i], c.getSVMparameter().weight[i]);
        }
    }
}

TEST(ModelCmdSvm, ReadingTakesMissingItemsAsZeroAndAMissingElementAsNoChange)
{
    XmlScope scope;
    NodeCommandModelSVR svr;
    QDomElement node = scope.save(svr);
    QDomElement untouched = node.cloneNode(true).toElement();
    untouched.removeChild(untouched.firstChildElement("NodeCommandModelSVR"));
    std::unique_ptr<NodeBase> kept = XmlScope::load(untouched);
    // Without the class element nothing is read, so the new command keeps its constructor values,
    // which are also those of the saved default command.
    EXPECT_EQ(qobject_cast<NodeCommandModelSVR*>(kept.get())->parameters(), svr.parameters());

    emptyClassElement(node, "NodeCommandModelSVR");
    std::unique_ptr<NodeBase> bare = XmlScope::load(node);
    SvmCommandParameters zero;
    // Sets these six members to 0 explicitly and leaves the others, including the SVM record, as
    // the default constructor made them. Together they are what an emptied element must read as.
    zero.CV_Type = zero.CV_Y_Order = zero.nFold = zero.nStartIndex = zero.CenterMethod = zero.ScaleMethod = 0;
    EXPECT_EQ(qobject_cast<NodeCommandModelSVR*>(bare.get())->parameters(), zero);
    // The summary is stored outside the class element, so it survives the emptying and still
    // describes the defaults.
    EXPECT_EQ(bare->GetDescription(), svr.GetDescription());
}

TEST(ModelCmdSvm, ClonesOwnTheirWeightArrays)
{
    auto source = std::make_unique<NodeCommandModelSVC>();
    setWeighted(*source);
    std::unique_ptr<NodeBase> copy(source->Clone());
    auto* svc = qobject_cast<NodeCommandModelSVC*>(copy.get());
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->parameters(), source->parameters());
    EXPECT_EQ(svc->GetDescription(), source->GetDescription());
    EXPECT_NE(svc->getSVMparameter().weight_label, source->getSVMparameter().weight_label);
    EXPECT_NE(svc->getSVMparameter().weight, source->getSVMparameter().weight);

    NodeCommandModelSVC into;
    into.CloneFrom(*source);
    EXPECT_EQ(into.parameters(), source->parameters());
    // Destroys the source before its copies are read. A clone that had merely copied the pointers
    // would now read freed memory.
    source.reset();
    EXPECT_EQ(svc->getSVMparameter().weight_label[1], -1);
    EXPECT_EQ(into.getSVMparameter().weight[2], 0.125);

    NodeCommandModelSVR svr;
    svm_parameter p = SvmCommandParameters::defaultRecord(SvmCommandParameters::Kind::Regression);
    svr.setParm(p, CV_Type(1), CV_Y_Order(11), 5, 3, {2, 1}, {1.0, 2.0}, {4.0}, CenterMethod(2), ScaleMethod(4));
    std::unique_ptr<NodeBase> svrCopy(svr.Clone());
    // The Y weights exist in regression only, so their copying is checked on an SVR command.
    EXPECT_TRUE(CommandXmlItems::same(qobject_cast<NodeCommandModelSVR*>(svrCopy.get())->getYWeights(),
                                      arma::Row<double>{4.0}));
    EXPECT_EQ(qobject_cast<NodeCommandModelSVR*>(svrCopy.get())->parameters(), svr.parameters());
}

// Run this one under AddressSanitizer as well: every cycle copies, writes,
// reads and frees the class-weight arrays.
TEST(ModelCmdSvm, WeightedCommandSurvivesTenCloneSaveLoadCycles)
{
    NodeCommandModelSVC original;
    setWeighted(original);
    NodeCommandModelSVR regression;
    svm_parameter p = SvmCommandParameters::defaultRecord(SvmCommandParameters::Kind::Regression);
    int labels[] = {4};
    double weights[] = {3.5};
    p.nr_weight = 1;
    p.weight_label = labels;
    p.weight = weights;
    regression.setParm(p, CV_Type(2), CV_Y_Order(10), 4, 1, {}, {2.0}, {0.5, 0.25}, CenterMethod(0), ScaleMethod(1));

    std::unique_ptr<NodeBase> svc(original.Clone());
    std::unique_ptr<NodeBase> svr(regression.Clone());
    // Each round starts from the commands loaded in the round before, so a small loss in one save
    // would carry on and add up over ten rounds.
    for (int cycle = 0; cycle < 10; ++cycle) {
        NodeBase root("Project");
        // The tree gets clones, which leaves svc and svr in charge of their own nodes until they
        // are replaced at the end of the round.
        root.PushBackChildNode(svc->Clone());
        root.PushBackChildNode(svr->Clone());
        std::unique_ptr<NodeBase> back = saveAndOpen(root);
        auto* svcBack = child<NodeCommandModelSVC>(back, 0);
        auto* svrBack = child<NodeCommandModelSVR>(back, 1);
        ASSERT_TRUE(svcBack && svrBack) << cycle;
        // Compares with the first commands and not with the previous round, so slow drift is
        // noticed too.
        ASSERT_EQ(svcBack->parameters(), original.parameters()) << cycle;
        ASSERT_EQ(svrBack->parameters(), regression.parameters()) << cycle;
        ASSERT_EQ(svcBack->GetDescription(), original.GetDescription());
        // The node must leave the loaded tree before svc takes it over, because back is destroyed
        // at the end of the round. The reset also frees the clone used in this round.
        svc.reset(back->takeChildNode(svcBack));
        svr.reset(back->takeChildNode(svrBack));
    }
}
