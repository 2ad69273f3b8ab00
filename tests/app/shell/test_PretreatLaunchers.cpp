/*
 * Starts the pretreatments from the main window in the three ways it offers: applying a command
 * directly, the quick slots with fixed parameters, and the entries that open dialogs or manual
 * windows. The fixture clears the settings, builds the window on the demo folder and answers
 * prompts. A successful run adds a treated copy to the project's roots, so most tests compare the
 * number of roots and look at the last one. The command kept in that copy's history tells which
 * step ran and with what parameters. Tests of dialogs put in a responder of their own that plays
 * the user.
 */
#include "DemoFolder.h"

#include "pretreat/Aliment_Manual.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/PretreatBaseDialog.h"
#include "pretreat/TestBaseLine_airPLS.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCalculate.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "pretreat/NodeCommandPretreatTranspose.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

using namespace VLT::Interfaces;

namespace {

// Notes the informative text of message boxes, or the window title of other dialogs, so an empty
// list means that nothing was asked or reported. Tests may replace the responder; the destructor
// clears whichever one is set.
struct Answers
{
    QStringList boxes;
    QString file;
    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            boxes << (box ? box->informativeText() : d.windowTitle());
            return int(QMessageBox::Ok);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Answers()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
};

// Returns a value so that it can initialise a member and thereby run ahead of the members after
// it.
bool clearSettings()
{
    UserSettings::open().clear();
    return true;
}

// A window that starts with an empty project and then reads the program's own demo files.
struct DemoWindow
{
    // The order of the members matters: settings are cleared before the window is built, and the
    // responders come last. Destruction goes the other way, so the responders are removed while
    // the window still stands.
    bool cleared = clearSettings();
    MainWindow window;
    DemoFolder folder{shippedDemoFolder()};
    Answers answers;

    // A snapshot of the list, so it has to be asked for again after each step that adds a node.
    QList<NodeBase*> roots() { return window.getProject()->GetChildren(); }
    // Needs at least one root; a last root that is no matrix gives null.
    NodeMatrix* last() { return qobject_cast<NodeMatrix*>(roots().last()); }
};

// The command clone a pretreatment left in the matrix's history.
template<typename Command>
Command* lastStep(NodeMatrix* matrix)
{
    // No matrix, no history, an empty history and a last step of another class all end in null, so
    // callers need just one check.
    NodeBase* history = matrix ? matrix->GetSubNode(NodeBase::NT_NodeBatchTreatment, false) : nullptr;
    if (history == nullptr || history->GetChildren().isEmpty())
        return nullptr;
    return qobject_cast<Command*>(history->GetChildren().last());
}

} // namespace

TEST(PretreatLaunchers, ApplyRefusesAMissingMatrixOrCommand)
{
    DemoWindow demo;
    NodeCommandPretreatSNV snv(nullptr);
    EXPECT_FALSE(demo.window.applayPretreat(nullptr, &snv));
    EXPECT_FALSE(demo.window.applayPretreat(demo.window.loadDemoCornM5(), nullptr));
    // The one root is the corn matrix loaded for the second call; neither refusal added anything.
    EXPECT_EQ(demo.roots().size(), 1);
}

TEST(PretreatLaunchers, ApplyAppendsATreatedCopyAndLeavesTheSourceAlone)
{
    DemoWindow demo;
    NodeMatrix* source = demo.window.loadDemoCornM5();
    ASSERT_NE(source, nullptr);
    // A copy of the values, not a reference, so that a change to the source would show in the
    // comparison below.
    const arma::mat before = *source->getMat();
    NodeCommandPretreatSNV snv(nullptr);
    ASSERT_TRUE(demo.window.applayPretreat(source, &snv));

    ASSERT_EQ(demo.roots().size(), 2);
    NodeMatrix* copy = demo.last();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->GetName(), "m5specNIR_SNV");
    EXPECT_EQ(source->GetName(), "m5specNIR");
    EXPECT_TRUE(arma::approx_equal(*source->getMat(), before, "absdiff", 0.0));
    // Each treated spectrum: mean 0, sample standard deviation 1.
    const arma::mat& treated = *copy->getMat();
    ASSERT_EQ(treated.n_rows, before.n_rows);
    // A sample of the rows is enough: with 80 spectra these are 0, 13, 26, 39, 52, 65 and 78, each
    // compared at column 5.
    for (arma::uword i = 0; i < treated.n_rows; i += 13) {
        const arma::rowvec r = before.row(i);
        const double mean = arma::accu(r) / r.n_elem;
        // Divides by n - 1; dividing by n would shift the expected values by far more than the
        // tolerance of 1e-10.
        const double sd = std::sqrt(arma::accu(arma::square(r - mean)) / (r.n_elem - 1));
        EXPECT_NEAR(treated(i, 5), (r(5) - mean) / sd, 1e-10);
    }
    EXPECT_NE(lastStep<NodeCommandPretreatSNV>(copy), nullptr);
    EXPECT_EQ(snv.GetParent(), nullptr); // the command stays the caller's
}

TEST(PretreatLaunchers, FailingCommandLeavesTheProjectFileAsItWas)
{
    DemoWindow demo;
    QTemporaryDir dir;
    // Set before saving, as the file chooser opened by saveProjectAs() is answered with it.
    demo.answers.file = dir.filePath("Demo.vlt");
    NodeMatrix* source = demo.window.loadDemoCornM5();
    ASSERT_EQ(demo.window.saveProjectAs(), QMessageBox::Ok);
    QFile file(demo.answers.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes of the project before the failing step. Saving again afterwards must give the same
    // ones, which shows that nothing of the failed treatment stayed in the project, not even in a
    // part the root count does not cover.
    const QByteArray saved = file.readAll();
    file.close();

    NodeCommandPretreatNormalizePeakNorm peak(nullptr);
    peak.setParm(700); // one past the last variable
    EXPECT_FALSE(demo.window.applayPretreat(source, &peak));
    EXPECT_EQ(demo.roots().size(), 1);
    ASSERT_EQ(demo.window.saveProject(), QMessageBox::Ok);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    EXPECT_TRUE(demo.answers.boxes.isEmpty());
}

TEST(PretreatLaunchers, EachQuickApplyAddsItsMatrixWithItsParameters)
{
    DemoWindow demo;
    MainWindow& w = demo.window;
    // One quick slot: its name for failure messages, the call that starts it, and a check on the
    // matrix it added. The checks first test the step for null, so a wrong command makes them
    // false instead of being dereferenced.
    struct Case
    {
        const char* slot;
        std::function<void()> run;
        std::function<bool(NodeMatrix*)> parameters;
    };
    const Case cases[] = {
        {"MoveAverage", [&] { w.test_Pretreat_Smoothing_MoveAverage(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatSmoothingMoveAverage>(m);
             return c && c->getWndSize_L() == 25 && c->getWndSize_R() == 25;
         }},
        {"GaussiaFilter", [&] { w.test_Pretreat_Smoothing_GaussiaFilter(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatSmoothingGaussiaFilter>(m);
             // The doubles in these checks are compared exactly, since the parameters are handed
             // on as set and not computed.
             return c && c->getWndSize_L() == 25 && c->getWndSize_R() == 25 && c->getSTD() == 4.0;
         }},
        {"MedianFilter", [&] { w.test_Pretreat_Smoothing_MedianFilter(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatSmoothingMedianFilter>(m);
             return c && c->getWndSize_L() == 25 && c->getWndSize_R() == 25;
         }},
        {"SmoothingSG", [&] { w.test_Pretreat_Smoothing_SG(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatSmoothingSG>(m);
             return c && c->getWndSize_L() == 25 && c->getWndSize_R() == 25 && c->getDegree() == 3;
         }},
        {"SmoothingPLS", [&] { w.test_Pretreat_Smoothing_PLS(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatSmoothingPLS>(m);
             return c && c->getLambda() == 100.0 && c->getDiffOrder() == 1;
         }},
        {"AreaNorm", [&] { w.test_Pretreat_Normalize_AreaNorm(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatNormalizeAreaNorm>(m) != nullptr; }},
        {"UnitVector", [&] { w.test_Pretreat_Normalize_UnitVector(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatNormalizeUnitVector>(m) != nullptr; }},
        {"MeanNorm", [&] { w.test_Pretreat_Normalize_MeanNorm(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatNormalizeMeanNorm>(m) != nullptr; }},
        {"MaxNorm", [&] { w.test_Pretreat_Normalize_MaxNorm(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatNormalizeMaxNorm>(m) != nullptr; }},
        {"RangeNorm", [&] { w.test_Pretreat_Normalize_RangeNorm(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatNormalizeRangeNorm>(m) != nullptr; }},
        {"PeakNorm", [&] { w.test_Pretreat_Normalize_PeakNorm(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatNormalizePeakNorm>(m);
             // Well inside the corn matrix's 700 variables, unlike the index 700 that the failing
             // test uses.
             return c && c->getPeakIndex() == 100;
         }},
        {"Gap", [&] { w.test_Pretreat_Derivative_Gap(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatDerivativeGap>(m);
             return c && c->getGap() == 7 && c->getDerivative() == 2;
         }},
        {"GapSeg", [&] { w.test_Pretreat_Derivative_GapSeg(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatDerivativeGapSeg>(m);
             return c && c->getSeg() == 7 && c->getGap() == 7 && c->getDerivative() == 2;
         }},
        {"DerivativeSG", [&] { w.test_Pretreat_Derivative_SG(); },
         [](NodeMatrix* m) {
             // A Savitzky-Golay derivative needs a polynomial at least as high as its order; here
             // degree 3 serves the second derivative.
             auto* c = lastStep<NodeCommandPretreatDerivativeSG>(m);
             return c && c->getWndSize_L() == 7 && c->getWndSize_R() == 7 && c->getDegree() == 3
                    && c->getDerivative() == 2;
         }},
        {"Diff", [&] { w.test_Pretreat_Derivative_Diff(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatDerivativeDiff>(m);
             return c && c->getOrder() == 1;
         }},
        {"airPLS", [&] { w.test_Pretreat_BaseLineRemove_airPLS(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatBaseLineRemoveAirPLS>(m);
             return c && c->getLambdal() == 1e7 && c->getWEP() == 0.1 && c->getP() == 0.1 && c->getDiffOrde() == 2
                    && c->getNoiseLeve() == 0.0 && c->getMaxIter() == 100;
         }},
        {"SNV", [&] { w.test_Pretreat_SNV(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatSNV>(m) != nullptr; }},
        {"DeTrending", [&] { w.test_Pretreat_DeTrending(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatDeTrending>(m);
             // Order 1 takes a straight line out of each spectrum.
             return c && c->getPolyOrder() == 1;
         }},
        {"MSC", [&] { w.test_Pretreat_MSC(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatMSC>(m);
             return c && c->getdMSCMethod() == 0;
         }},
        // Without a response OSC fails: its copy shows that "y_1" was passed.
        {"OSC", [&] { w.test_Pretreat_OSC(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatOSC>(m);
             return c && c->getComp() == 5 && m->GetName() == "m5specNIR_OSC";
         }},
        {"Transpose", [&] { w.test_Pretreat_Transpose(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatTranspose>(m) && m->getMat()->n_rows == 700; }},
        {"Noise", [&] { w.test_Pretreat_Noise(); },
         [](NodeMatrix* m) {
             // The parameters alone are checked here, not the values the noise leaves in the
             // matrix.
             auto* c = lastStep<NodeCommandPretreatNoise>(m);
             return c && c->getProportional() == 0.03 && c->getSTD() == 0.003;
         }},
        {"Interpolate", [&] { w.test_Pretreat_Interpolate(); },
         [](NodeMatrix* m) {
             // The new axis makes 466 steps of 3 from 1100, and 1398 / 3 leaves no remainder, so
             // 2498 is itself the last of the 467 points.
             auto* c = lastStep<NodeCommandPretreatInterpolate>(m);
             // 1100, 1103, ... 2498: 467 points.
             return c && c->getxOldName() == "WL" && c->getxNewStart() == 1100.0 && c->getxNewInterp() == 3.0
                    && m->getMat()->n_cols == 467;
         }},
        {"CenterScale", [&] { w.test_Pretreat_Center_Scale(); },
         [](NodeMatrix* m) {
             // Centring and scaling are chosen separately, each by its own number, so both are
             // checked.
             auto* c = lastStep<NodeCommandPretreatCenterScale>(m);
             return c && c->getCenterMethod() == 0 && c->getScaleMethod() == 1;
         }},
        {"QuantileNorm", [&] { w.test_Pretreat_Quantile_Norm(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatQuantileNorm>(m);
             return c && c->getMethod() == 1;
         }},
        {"Pow", [&] { w.test_Pretreat_Calculate_Pow(); },
         [](NodeMatrix* m) {
             auto* c = lastStep<NodeCommandPretreatCalculatePow>(m);
             return c && c->getPower() == 3.0;
         }},
        {"Log10", [&] { w.test_Pretreat_Calculate_Log10(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateLog10>(m) != nullptr; }},
        {"Log2", [&] { w.test_Pretreat_Calculate_Log2(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateLog2>(m) != nullptr; }},
        {"Log", [&] { w.test_Pretreat_Calculate_Log(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateLog>(m) != nullptr; }},
        {"Exp", [&] { w.test_Pretreat_Calculate_Exp(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateExp>(m) != nullptr; }},
        {"Exp2", [&] { w.test_Pretreat_Calculate_Exp2(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateExp2>(m) != nullptr; }},
        {"Exp10", [&] { w.test_Pretreat_Calculate_Exp10(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateExp10>(m) != nullptr; }},
        {"Sqrt", [&] { w.test_Pretreat_Calculate_Sqrt(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateSqrt>(m) != nullptr; }},
        {"Square", [&] { w.test_Pretreat_Calculate_Square(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateSquare>(m) != nullptr; }},
        {"Floor", [&] { w.test_Pretreat_Calculate_Floor(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateFloor>(m) != nullptr; }},
        {"Ceil", [&] { w.test_Pretreat_Calculate_Ceil(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateCeil>(m) != nullptr; }},
        {"Round", [&] { w.test_Pretreat_Calculate_Round(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateRound>(m) != nullptr; }},
        {"Sign", [&] { w.test_Pretreat_Calculate_Sign(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateSign>(m) != nullptr; }},
        {"Abs", [&] { w.test_Pretreat_Calculate_Abs(); },
         [](NodeMatrix* m) { return lastStep<NodeCommandPretreatCalculateAbs>(m) != nullptr; }},
        {"COW", [&] { w.test_Pretreat_Aliment_COW(); },
         [](NodeMatrix* m) {
             // The comparison of the options gives one flag per element, and arma::all joins them
             // into a single answer. The name shows that the treated matrix is the alignment demo
             // set and not the corn matrix loaded before.
             auto* c = lastStep<NodeCommandPretreatAlimentCOW>(m);
             return c && c->getStandardIndex() == 0 && c->getSeg() == 10 && c->getSlack() == 1
                    && arma::all(c->getOptions() == arma::Col<unsigned int>{0, 1, 0, 0, 0})
                    && m->GetName().startsWith("GC-Aliment-testset");
         }},
    };
    // Loaded once for the whole table. The cases share one project, and the sizes and names they
    // expect show that each starts from this matrix and not from the previous result:
    // interpolation gives 467 columns even though it runs after the transposition.
    ASSERT_NE(w.loadDemoCornM5(), nullptr);
    for (const Case& c : cases) {
        // Counted anew for each case, because the results of the earlier ones stay in the project.
        const int before = demo.roots().size();
        c.run();
        // COW's demo set joins the project with its treated copy.
        const int added = QString(c.slot) == "COW" ? 2 : 1;
        // Stops the test on a wrong count, since the last root would then belong to another case
        // and the check below would mislead.
        ASSERT_EQ(demo.roots().size(), before + added) << c.slot;
        EXPECT_TRUE(c.parameters(demo.last())) << c.slot;
    }
    // No slot of the whole table may have shown a box.
    EXPECT_TRUE(demo.answers.boxes.isEmpty());
}

TEST(PretreatLaunchers, ReduceAverageAddsFourInOrderAndSNVTwiceTwoOfOneName)
{
    DemoWindow demo;
    ASSERT_NE(demo.window.loadDemoCornM5(), nullptr);
    demo.window.test_Pretreat_ReduceAverage();
    ASSERT_EQ(demo.roots().size(), 5);
    // Groups of k, the last one shorter: ceil(700 / k) variables or ceil(80 / k) samples.
    const int expected[4][4] = {{0, 3, 80, 234}, {0, 4, 80, 175}, {1, 3, 27, 700}, {1, 4, 20, 700}};
    // Root 0 is the corn matrix, so result i stands at i + 1. Type 0 reduces variables: factor 3
    // makes 233 full groups of the 700 and one of a single variable, 234 in all. Type 1 reduces
    // samples: factor 3 makes 26 full groups of the 80 and one of two, 27 in all.
    for (int i = 0; i < 4; ++i) {
        auto* m = qobject_cast<NodeMatrix*>(demo.roots().at(i + 1));
        ASSERT_NE(m, nullptr);
        auto* c = lastStep<NodeCommandPretreatReduceAverage>(m);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(int(c->getReduceRowColType()), expected[i][0]) << i;
        EXPECT_EQ(c->getReduceFactor(), expected[i][1]) << i;
        EXPECT_EQ(int(m->getMat()->n_rows), expected[i][2]) << i;
        EXPECT_EQ(int(m->getMat()->n_cols), expected[i][3]) << i;
    }

    demo.window.test_Pretreat_SNV();
    demo.window.test_Pretreat_SNV();
    const QList<NodeBase*> roots = demo.roots();
    // The corn matrix, four averages and two SNV copies.
    ASSERT_EQ(roots.size(), 7);
    EXPECT_EQ(roots.at(5)->GetName(), "m5specNIR_SNV");
    EXPECT_EQ(roots.at(6)->GetName(), "m5specNIR_SNV");
    // Equal names are allowed among the roots: the second run neither renames nor replaces the
    // first copy, so a name does not identify a matrix.
    EXPECT_NE(roots.at(5), roots.at(6));
}

TEST(PretreatLaunchers, UnbuiltPretreatmentsShowTheNoticeAndChangeNothing)
{
    DemoWindow demo;
    const std::function<void()> unbuilt[] = {
        [&] { demo.window.test_Pretreat_Deresolve(); },     [&] { demo.window.test_Pretreat_Weights(); },
        [&] { demo.window.test_Pretreat_FillMissingValue(); }, [&] { demo.window.test_Pretreat_FillZeroValue(); },
        [&] { demo.window.test_Pretreat_ZeroSet(); },       [&] { demo.window.test_Pretreat_Calculate_Add(); },
        [&] { demo.window.test_Pretreat_Calculate_Sub(); }, [&] { demo.window.test_Pretreat_Calculate_Devide(); },
        [&] { demo.window.test_Pretreat_Calculate_Multiply(); }, [&] { demo.window.test_Model_MCR(); },
        [&] { demo.window.test_Model_KMedians(); },         [&] { demo.window.test_Model_ANN(); },
        [&] { demo.window.test_Model_O2PLS(); },            [&] { demo.window.test_Model_LPLS(); },
        [&] { demo.window.test_Model_O2PLSDA(); },          [&] { demo.window.test_Model_LDA(); },
    };
    // No matrix is loaded beforehand, so the notice has to come without any data, and the project
    // must still be empty at the end.
    for (const auto& slot : unbuilt)
        slot();
    // One notice for each of the 16 slots above; the count has to follow when a slot is added to
    // or taken from that list.
    EXPECT_EQ(demo.answers.boxes, QStringList(QVector<QString>(16, "Not yet Implemented.").toList()));
    EXPECT_TRUE(demo.roots().isEmpty());
}

TEST(PretreatLaunchers, EveryPretreatmentEntryOpensItsDialog)
{
    DemoWindow demo;
    QStringList opened;
    // Replaces the fixture's responder. Rejecting each dialog keeps the project empty, and a
    // message box would appear in the list under its own class name and break the comparison.
    Prompt::setResponder([&opened](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // The manual entries have windows of their own.
    const QStringList elsewhere = {"Manual", "airPLS with Manual Operation"};
    for (QObject* entry : demo.window.getPretreatActionList()) {
        QList<QAction*> actions;
        // An entry is either a menu, whose actions are taken one level down, or a plain action.
        // Anything else leaves the list empty and is passed over.
        if (auto* menu = qobject_cast<QMenu*>(entry))
            actions = menu->actions();
        else if (auto* action = qobject_cast<QAction*>(entry))
            actions << action;
        for (QAction* action : actions)
            if (!elsewhere.contains(action->text()))
                action->trigger();
    }
    // Opened by a direct call after the walk through the entries, which is why its dialog is
    // expected last.
    demo.window.pop_NoiseDialog();
    // The order counts as well as the names: dialogs appear in the order of the entries and of the
    // actions in each menu.
    EXPECT_EQ(opened, QStringList({"ReduceAverageDialog", "InterpolateDialog", "TransposeDlg", "NormalizeDlg",
                                   "CenterScaleDialog", "SNVDlg", "QuantileNormDialog", "MoveAverageDlg",
                                   "GaussiaFilterDlg", "MedianFilterDlg", "SGDlg", "SmoothPLSDlg", "DeriDiffDlg",
                                   "GapDlg", "GapSegDlg", "DeriSGDlg", "BaseLineRemove_Offset",
                                   "BaseLineRemove_airPLSDialog", "Aliment_COWDialg", "MSCDialog", "OSCDialog",
                                   "DeTrendingDialog", "PretreatDialog_Calculate", "NoiseDialog"}));
    EXPECT_TRUE(demo.roots().isEmpty());
}

TEST(PretreatLaunchers, TheTreesNodeIsChosenAtOnceExceptForSavitzkyGolaySmoothing)
{
    DemoWindow demo;
    NodeMatrix* corn = demo.window.loadDemoCornM5();
    ASSERT_NE(corn, nullptr);
    // The corn matrix is the first root. Making it current is followed by the slot for a click in
    // the project panel, so that the tree counts as used last when the dialogs open.
    demo.window.projectTreePan()->m_treeView->setCurrentIndex(demo.window.projectTreeModel()->index(0, 0));
    demo.window.slot_projectPanClicked();
    QList<int> chosen;
    Prompt::setResponder([&chosen](QDialog& d) {
        auto* dialog = qobject_cast<PretreatBaseDialog*>(&d);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Taken before OK is clicked, so it counts what the dialog had chosen by itself when it
        // opened.
        chosen << dialog->chosenGUIDs().size();
        dialog->okButton()->click();
        return dialog->result();
    });
    demo.window.pop_SNVDialog();
    demo.window.pop_SGDialog();
    // SNV starts with the tree's matrix chosen and the smoothing dialog with none, so OK in the
    // latter treats nothing and the project grows by one matrix, not two.
    EXPECT_EQ(chosen, QList<int>({1, 0}));
    ASSERT_EQ(demo.roots().size(), 2);
    EXPECT_EQ(demo.last()->GetName(), "m5specNIR_SNV");
}

TEST(PretreatLaunchers, ManualBaselineEntriesOpenTheManualWindowAndAddItsResult)
{
    DemoWindow demo;
    NodeMatrix* corn = demo.window.loadDemoCornM5();
    ASSERT_NE(corn, nullptr);
    QStringList opened;
    // Captured by reference, so the test can change the answer to the automatic step between runs
    // without setting a new responder.
    int firstStep = QDialog::Rejected;
    Prompt::setResponder([&](QDialog& d) {
        opened << d.windowTitle();
        // The automatic step gets the corn matrix whatever the answer will be, so a later lack of
        // a result comes from the rejection and not from an empty choice.
        if (auto* automatic = qobject_cast<PretreatBaseDialog*>(&d)) {
            automatic->setCurrentTreeIndex(demo.window.projectTreeModel()->index(0, 0));
            automatic->addMatrix(true);
            return firstStep;
        }
        if (auto* manual = qobject_cast<BaseLineRemove_Manual*>(&d)) {
            // A visible tree means that the window was opened on its own and needs a matrix
            // chosen. Started after the automatic step it hides the tree and works on what that
            // step handed over.
            if (!manual->treeView()->isHidden()) {
                manual->treeView()->setCurrentIndex(demo.window.projectTreeModel()->index(0, 0));
                manual->addMatrix();
            }
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });

    // Cancel in the automatic step opens no manual window.
    demo.window.test_Pretreat_BaseLineRemove_airPLSAndManual();
    // A single title shows that the chain ended with the first dialog.
    EXPECT_EQ(opened, QStringList({"airPLS with Manual Operation for Baseline Correction"}));
    EXPECT_EQ(demo.roots().size(), 1);

    // From the ribbon: the manual window alone, accepted without anchors.
    QAction* manual = nullptr;
    QAction* chained = nullptr;
    // Entries called "Manual" exist in more than one menu, so the right menu is found by its
    // airPLS entry and the manual one is then taken from among its siblings.
    for (QObject* entry : demo.window.getPretreatActionList())
        if (auto* menu = qobject_cast<QMenu*>(entry))
            for (QAction* action : menu->actions())
                if (action->text() == "airPLS with Manual Operation") {
                    chained = action;
                    for (QAction* sibling : menu->actions())
                        if (sibling->text() == "Manual")
                            manual = sibling;
                }
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(chained, nullptr);
    opened.clear();
    manual->trigger();
    EXPECT_EQ(opened, QStringList({"Manual Operation for Baseline Correction"}));
    ASSERT_EQ(demo.roots().size(), 2);
    EXPECT_EQ(demo.last()->GetName(), "m5specNIR_BaseLineRemove(Polynomial_fitting)");
    // Without anchors there is no baseline to subtract, so the copy must equal the source exactly.
    EXPECT_TRUE(arma::approx_equal(*demo.last()->getMat(), *corn->getMat(), "absdiff", 0.0));

    // OK in the automatic step, then the manual window on its treated matrix.
    firstStep = QDialog::Accepted;
    opened.clear();
    chained->trigger();
    // The title appears twice because the manual window opened by the chain bears the title of the
    // automatic step.
    EXPECT_EQ(opened, QStringList({"airPLS with Manual Operation for Baseline Correction",
                                   "airPLS with Manual Operation for Baseline Correction"}));
    // One more root than before: the matrix treated by the automatic step is passed on without
    // becoming a root of its own.
    ASSERT_EQ(demo.roots().size(), 3);
    EXPECT_TRUE(demo.last()->GetName().endsWith("_BaseLineRemove(Polynomial_fitting)_1"));
    // The manual step without anchors changes nothing, as shown above, so this difference comes
    // from airPLS and proves that its result was handed on.
    EXPECT_FALSE(arma::approx_equal(*demo.last()->getMat(), *corn->getMat(), "absdiff", 1e-9));
}

TEST(PretreatLaunchers, ManualAlignmentOpensFromTheRibbonAndAfterCOW)
{
    DemoWindow demo;
    NodeMatrix* corn = demo.window.loadDemoCornM5();
    ASSERT_NE(corn, nullptr);
    QStringList opened;
    int firstStep = QDialog::Rejected;
    // Plays the same part as in the baseline test: the automatic dialog gets the corn matrix and
    // the current answer, and the manual window gets one only if its tree is visible.
    Prompt::setResponder([&](QDialog& d) {
        opened << d.windowTitle();
        if (auto* automatic = qobject_cast<PretreatBaseDialog*>(&d)) {
            automatic->setCurrentTreeIndex(demo.window.projectTreeModel()->index(0, 0));
            automatic->addMatrix(true);
            return firstStep;
        }
        if (auto* manual = qobject_cast<Aliment_Manual*>(&d)) {
            if (!manual->treeView()->isHidden()) {
                manual->treeView()->setCurrentIndex(demo.window.projectTreeModel()->index(0, 0));
                manual->addMatrix();
            }
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });

    // The first run is rejected in the automatic step, so neither the manual window nor a new
    // matrix may follow.
    demo.window.test_Pretreat_Aliment_COWwithManual();
    EXPECT_EQ(opened, QStringList({"COW with Manual Operation"}));
    EXPECT_EQ(demo.roots().size(), 1);

    QAction* manual = nullptr;
    // The alignment menu is recognised by its COW entry, since the text "Manual" alone would also
    // match the baseline menu.
    for (QObject* entry : demo.window.getPretreatActionList())
        if (auto* menu = qobject_cast<QMenu*>(entry))
            for (QAction* action : menu->actions())
                if (action->text() == "COW (Correlation Optimized Warping)")
                    for (QAction* sibling : menu->actions())
                        if (sibling->text() == "Manual")
                            manual = sibling;
    ASSERT_NE(manual, nullptr);
    opened.clear();
    manual->trigger();
    EXPECT_EQ(opened, QStringList({"Manual Operation for Alignment"}));
    ASSERT_EQ(demo.roots().size(), 2);
    EXPECT_EQ(demo.last()->GetName(), "m5specNIR_Aliment_Manual");
    // Accepted without any manual shift, the copy carries the source's values unchanged.
    EXPECT_TRUE(arma::approx_equal(*demo.last()->getMat(), *corn->getMat(), "absdiff", 0.0));

    firstStep = QDialog::Accepted;
    opened.clear();
    demo.window.test_Pretreat_Aliment_COWwithManual();
    EXPECT_EQ(opened, QStringList({"COW with Manual Operation", "COW with Manual Operation"}));
    // The chain adds its final matrix alone, and the COW result in between is not a root.
    ASSERT_EQ(demo.roots().size(), 3);
    EXPECT_TRUE(demo.last()->GetName().endsWith("_Aliment_Manual_1")) << demo.last()->GetName().toStdString();
}

TEST(PretreatLaunchers, TheAirPLSTestWindowOpensFromItsSlot)
{
    DemoWindow demo;
    QStringList opened;
    int spectra = 0;
    Prompt::setFileResponder([](const QString&, const QString&) {
        return QString(VELTRANE_TEST_DATA_DIR) + "/../../app/dataset/cornNIR.mat";
    });
    // Entered a second time while still running: loading the data opens the Matlab dialog, which
    // is accepted by the last return. The class name is noted on entry, so the outer window comes
    // first in the list.
    Prompt::setResponder([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        if (auto* window = qobject_cast<TestBaseLine_airPLS*>(&d)) {
            window->on_pushbut_LoadData_clicked();
            // Read while the window is still being answered, as the test holds no pointer to it
            // once the responder returns.
            spectra = window->findChild<QListWidget*>("m_listWidget_spList")->count();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    });
    demo.window.on_testBaseLineAirPLS();
    EXPECT_EQ(opened, QStringList({"TestBaseLine_airPLS", "LoadingMatlabDlg"}));
    EXPECT_GT(spectra, 0);
}

// An automatic step that made nothing still leads to the manual window, which
// then opens without a matrix; the manual baseline takes its mode from the
// entry that started it.
TEST(PretreatLaunchers, ChainedManualWindowsOpenWithoutAMatrixAndTakeTheEntrysMode)
{
    DemoWindow demo;
    ASSERT_NE(demo.window.loadDemoCornM5(), nullptr);
    QStringList opened;
    QList<int> modes;
    QList<bool> treeShown;
    Prompt::setResponder([&](QDialog& d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        if (qobject_cast<PretreatBaseDialog*>(&d) != nullptr)
            return int(QDialog::Accepted); // OK with nothing chosen: no treated matrix
        if (auto* baseline = qobject_cast<BaseLineRemove_Manual*>(&d)) {
            modes << baseline->method();
            // isHidden() tells whether the tree was hidden on purpose; isVisible() would also be
            // false merely because the window itself was not shown.
            treeShown << !baseline->treeView()->isHidden();
        } else if (auto* alignment = qobject_cast<Aliment_Manual*>(&d)) {
            treeShown << !alignment->treeView()->isHidden();
        }
        // The manual windows are rejected, so the project must end with the corn matrix alone.
        return int(QDialog::Rejected);
    });

    demo.window.test_Pretreat_BaseLineRemove_airPLSAndManual();
    demo.window.test_Pretreat_Aliment_COWwithManual();
    EXPECT_EQ(opened, QStringList({"BaseLineRemove_airPLSDialog", "BaseLineRemove_Manual", "Aliment_COWDialg",
                                   "Aliment_Manual"}));
    // Both trees stay hidden even though no matrix was handed over: a chained window does not fall
    // back to letting the user choose one.
    EXPECT_EQ(treeShown, QList<bool>({false, false}));

    QAction entry(QStringLiteral("Manual"));
    entry.setData(2);
    // The slot has to be reached through the signal here, so that it has a sending action whose
    // data, 2, can set the mode.
    QObject::connect(&entry, &QAction::triggered, &demo.window, &MainWindow::test_Pretreat_BaseLineRemove_Manual);
    // The chained baseline window above has already noted its mode.
    modes.clear();
    entry.trigger();
    // The same slot called directly has no sending action, and the window then opens in mode 0.
    demo.window.test_Pretreat_BaseLineRemove_Manual();
    EXPECT_EQ(modes, QList<int>({2, 0}));
    EXPECT_EQ(demo.roots().size(), 1);
    // The responder refers to the lists of this test, so it is removed before they go out of
    // scope.
    Prompt::setResponder({});
}
