/*
 * Loads the demo data sets through a MainWindow and checks the node trees that result: names,
 * tags, values, class tables and index sets. A DemoFolder sets where a load reads from. Built
 * before the window, it lets start-up find the shipped sets; built after it, the project holds
 * only what the test loads itself. The helpers walk from a node to a named folder and then to a
 * set, passing null along, so a missing node shows up as a failed comparison. User settings and
 * the Prompt responder are shared state, so each test clears the settings first.
 */
#include "DemoFolder.h"

#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QSettings>

#include <algorithm>
#include <vector>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Answers every box with Ok and keeps "title|informative text".
struct Boxes
{
    QStringList shown;
    // The responder keeps a pointer to this object, so the object must stay where it was built.
    // Dialogs raised before it exists, such as during the construction of an earlier window, are
    // not recorded.
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            // Text and informative text are joined with nothing between them; a dialog that is no
            // message box leaves its title only.
            shown << (box ? box->windowTitle() + "|" + box->text() + box->informativeText() : d.windowTitle());
            return int(QMessageBox::Ok);
        });
    }
    // Takes the responder out before `shown` is destroyed; a later dialog would otherwise write
    // through a dangling pointer.
    ~Boxes() { Prompt::setResponder({}); }
};

// Keeps the order of the children, so comparisons check order as well as names. Null gives an
// empty list.
QStringList childNames(const NodeBase* node)
{
    QStringList out;
    if (node != nullptr)
        for (const NodeBase* child : node->GetChildren())
            out << child->GetName();
    return out;
}

// Returns the first direct child with that name. Null in gives null out, which lets calls be
// nested without a check at each level.
NodeBase* child(const NodeBase* node, const QString& name)
{
    if (node != nullptr)
        for (NodeBase* c : node->GetChildren())
            if (c->GetName() == name)
                return c;
    return nullptr;
}

// Sample (or variable) indices of the named set below the folder of the node.
std::vector<unsigned> setIndices(const NodeBase* node, const QString& folder, const QString& set, bool rows = true)
{
    auto* view = qobject_cast<NodeMatrixSubSet*>(child(child(node, folder), set));
    // A missing set must differ from an empty one, since the small fixture expects some sets to be
    // empty. 9999 lies beyond the indices expected here, so it matches none of the lists.
    if (view == nullptr)
        return {{9999u}};
    const arma::Col<unsigned int>& v = rows ? view->getvRowIndex_in_ParentMatrix()
                                            : view->getvColIndex_in_ParentMatrix();
    return std::vector<unsigned>(v.begin(), v.end());
}

// Half open: iota(26, 52) gives 26 ... 51, and equal ends give an empty list.
std::vector<unsigned> iota(unsigned begin, unsigned end)
{
    std::vector<unsigned> out;
    for (unsigned i = begin; i < end; ++i)
        out.push_back(i);
    return out;
}

void clearSettings()
{
    UserSettings::open().clear();
}

} // namespace

TEST(DemoData, CornSetIsBuiltOnceAndFoundByItsTagAfterARename)
{
    clearSettings();
    MainWindow window;
    DemoFolder folder(shippedDemoFolder());
    Boxes boxes;
    NodeMatrix* first = window.loadDemoCornM5();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window.loadDemoCornM5(), first);
    // With the name changed, the next load can only return this node if it looks for something
    // other than the name.
    first->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(window.loadDemoCornM5(), first);
    EXPECT_EQ(childNames(window.getProject()), QStringList{"Renamed"});

    // Deleted, it is built anew.
    window.projectTreeModel()->beginResetModel();
    // Qt wants the tree changed between the begin and end of the reset, so that views drop their
    // indices to the removed node.
    window.getProject()->RemoveChildNode(first);
    window.projectTreeModel()->endResetModel();
    NodeMatrix* again = window.loadDemoCornM5();
    ASSERT_NE(again, nullptr);
    // The old node was called "Renamed", so the name tells the two apart. Comparing pointers would
    // not do: a new node may get the address of a freed one.
    EXPECT_EQ(again->GetName(), "m5specNIR");
    EXPECT_EQ(window.getProject()->GetChildren().size(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(DemoData, EightyCornSamplesGiveTheNamedTablesClassesAndSets)
{
    clearSettings();
    MainWindow window;
    DemoFolder folder(shippedDemoFolder());
    NodeMatrix* node = window.loadDemoCornM5();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetTag(), "m5specNIR");
    ASSERT_EQ(node->getMat()->n_rows, 80u);
    ASSERT_EQ(node->getMat()->n_cols, 700u);
    EXPECT_EQ(node->getRowNames().size(), 1);
    EXPECT_EQ(node->getRowNames()[0].first(), "#_1");
    EXPECT_EQ(node->getRowNames()[0].last(), "#_80");
    EXPECT_EQ(node->getColNames()[0].last(), "C_700");
    EXPECT_EQ(node->getRowNamesTitles(), QVector<QString>{"#"});
    EXPECT_EQ(node->getColNamesTitles(), QVector<QString>{"C#"});
    EXPECT_EQ(node->getY_Title(), (QVector<QString>{"y_1", "y_2", "y_3", "y_4", "y_5"}));
    EXPECT_EQ(node->getX_Title(), QVector<QString>{"WL"});
    ASSERT_EQ(node->getX()->n_cols, 700u);
    EXPECT_EQ((*node->getX())(0, 0), 1100.0);
    // The ends fit a step of 2 over 699 intervals: 1100 + 2 * 699 = 2498.
    EXPECT_EQ((*node->getX())(0, 699), 2498.0);

    // The class column: 1 strictly above the mean of the first response.
    const arma::mat& y = *node->getY();
    // Four responses and the class column, which comes last, at index 4. The loop below reads that
    // index, so the test stops here if the count differs.
    ASSERT_EQ(y.n_cols, 5u);
    double sum = 0.0;
    for (arma::uword i = 0; i < 80; ++i)
        sum += y(i, 0);
    for (arma::uword i = 0; i < 80; ++i)
        EXPECT_EQ(y(i, 4), y(i, 0) > sum / 80.0 ? 1.0 : 0.0) << i;

    const auto tables = node->getSampleClassTables();
    // The only class table is keyed by the GUID of the last response column, the class column; its
    // own keys are the values 0 and 1 found there.
    ASSERT_EQ(tables.keys(), QStringList{node->getYcolGUIDs().last()});
    const auto table = tables.first();
    ASSERT_EQ(table.keys(), (QList<int>{0, 1}));
    EXPECT_EQ(table[0].name, "Low lever");
    EXPECT_EQ(table[0].color, QColor(Qt::blue));
    EXPECT_EQ(table[0].symbol, 0);
    EXPECT_EQ(table[1].name, "High lever");
    EXPECT_EQ(table[1].color, QColor(Qt::red));
    EXPECT_EQ(table[1].symbol, 3);

    EXPECT_EQ(childNames(node), (QStringList{"Row Sets", "Column Sets", "Sub Sets"}));
    EXPECT_EQ(childNames(child(node, "Row Sets")),
              (QStringList{"Row1", "Row2", "Row3", "Train", "Test", "Calibration Set", "Validation Set",
                           "Calibration Set 2", "Validation Set 2", "Calibration Set 3", "Validation Set 3"}));
    EXPECT_EQ(childNames(child(node, "Column Sets")), (QStringList{"Spec 1", "Class 2"}));
    EXPECT_EQ(childNames(child(node, "Sub Sets")),
              (QStringList{"Train-Spec1", "Train-Spec2", "Test-Spec1", "Test-Spec2"}));

    // A third of 80 is rounded down to 26, so the three sets end at 78 and samples 78 and 79
    // belong to none of them.
    EXPECT_EQ(setIndices(node, "Row Sets", "Row1"), iota(0, 26));
    EXPECT_EQ(setIndices(node, "Row Sets", "Row2"), iota(26, 52));
    EXPECT_EQ(setIndices(node, "Row Sets", "Row3"), iota(52, 78));
    std::vector<unsigned> test, train;
    // Sample 0 and each third one after it go to "Test": 0, 3, ... 78 are 27 samples, which leaves
    // 53 for "Train".
    for (unsigned i = 0; i < 80; ++i)
        (i % 3 == 0 ? test : train).push_back(i);
    EXPECT_EQ(setIndices(node, "Row Sets", "Test"), test);
    EXPECT_EQ(setIndices(node, "Row Sets", "Train"), train);
    EXPECT_EQ(test.size(), 27u);
    EXPECT_EQ(train.size(), 53u);

    // Sizes and ends of the fixed lists (sample number minus 1).
    const struct { const char* set; size_t size; unsigned first; unsigned last; } lists[] = {
        {"Calibration Set", 60, 74, 17},   {"Validation Set", 20, 68, 22},
        {"Calibration Set 2", 60, 59, 22}, {"Validation Set 2", 20, 74, 12},
        {"Calibration Set 3", 40, 74, 58}, {"Validation Set 3", 40, 60, 22}};
    for (const auto& list : lists) {
        const std::vector<unsigned> got = setIndices(node, "Row Sets", list.set);
        ASSERT_EQ(got.size(), list.size) << list.set;
        // The sets keep the order of the fixed lists and are not sorted: "Calibration Set" starts
        // at index 74, sample number 75, and ends at 17.
        EXPECT_EQ(got.front(), list.first) << list.set;
        EXPECT_EQ(got.back(), list.last) << list.set;
    }
    std::vector<unsigned> calibration = setIndices(node, "Row Sets", "Calibration Set");
    const std::vector<unsigned> validation = setIndices(node, "Row Sets", "Validation Set");
    calibration.insert(calibration.end(), validation.begin(), validation.end());
    std::sort(calibration.begin(), calibration.end());
    // Joined and sorted, 60 and 20 indices give 0 ... 79 only if the two sets share no sample and
    // leave none out.
    EXPECT_EQ(calibration, iota(0, 80));

    EXPECT_EQ(setIndices(node, "Column Sets", "Spec 1", false), iota(0, 350));
    EXPECT_EQ(setIndices(node, "Column Sets", "Class 2", false), iota(350, 700));
    // A sub set crosses a row set with a column set: here the "Test" samples with the second half
    // of the variables.
    EXPECT_EQ(setIndices(node, "Sub Sets", "Test-Spec2"), test);
    EXPECT_EQ(setIndices(node, "Sub Sets", "Test-Spec2", false), iota(350, 700));
    EXPECT_EQ(setIndices(node, "Sub Sets", "Train-Spec1"), train);
    EXPECT_EQ(setIndices(node, "Sub Sets", "Train-Spec1", false), iota(0, 350));
}

TEST(DemoData, SecondCornSetReadsTheOtherSpectraAndFewSamplesKeepTheirOwnIndices)
{
    clearSettings();
    MainWindow window;
    DemoFolder folder(demoFixtureFolder("small"));
    NodeMatrix* node = window.loadDemoCornM6();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "m6specNIR");
    // "mp5specNIR" holds 100 + k / 4 for k = 0 ... 20, three samples by seven variables.
    ASSERT_EQ(node->getMat()->n_rows, 3u);
    ASSERT_EQ(node->getMat()->n_cols, 7u);
    EXPECT_EQ((*node->getMat())(0, 0), 100.0);
    // k runs along the rows, k = 7 * row + column: (0, 1) is k = 1 and (2, 6) is k = 20. Read the
    // other way round, (0, 1) would be k = 3, or 100.75.
    EXPECT_EQ((*node->getMat())(0, 1), 100.25);
    EXPECT_EQ((*node->getMat())(2, 6), 105.0);
    // First responses 1, 2, 3: the middle one equals the mean and gets 0.
    ASSERT_EQ(node->getY()->n_cols, 3u);
    EXPECT_TRUE(arma::approx_equal(node->getY()->col(2), arma::vec{0.0, 0.0, 1.0}, "absdiff", 0.0));

    // Three samples in thirds give one sample to each set.
    EXPECT_EQ(setIndices(node, "Row Sets", "Row1"), std::vector<unsigned>{0});
    EXPECT_EQ(setIndices(node, "Row Sets", "Row3"), std::vector<unsigned>{2});
    EXPECT_EQ(setIndices(node, "Row Sets", "Train"), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(setIndices(node, "Row Sets", "Test"), std::vector<unsigned>{0});
    // Of the fixed order only sample numbers 2, 1 and 3 (positions 65, 70, 72) exist.
    EXPECT_EQ(setIndices(node, "Row Sets", "Calibration Set"), std::vector<unsigned>{});
    // All three positions lie in the last 20 of 80, behind the 60 of "Calibration Set". Sample
    // numbers 2, 1, 3 become indices 1, 0, 2, still in the fixed order.
    EXPECT_EQ(setIndices(node, "Row Sets", "Validation Set"), (std::vector<unsigned>{1, 0, 2}));
    EXPECT_EQ(setIndices(node, "Row Sets", "Calibration Set 2"), (std::vector<unsigned>{1, 0, 2}));
    EXPECT_EQ(setIndices(node, "Row Sets", "Validation Set 2"), std::vector<unsigned>{});
    EXPECT_EQ(setIndices(node, "Row Sets", "Validation Set 3"), (std::vector<unsigned>{1, 0, 2}));
    // Seven variables: three in "Spec 1", four in "Class 2".
    EXPECT_EQ(setIndices(node, "Column Sets", "Spec 1", false), iota(0, 3));
    EXPECT_EQ(setIndices(node, "Column Sets", "Class 2", false), iota(3, 7));
}

TEST(DemoData, MissingFileOrVariableShowsTheBoxAndAddsNothing)
{
    clearSettings();
    MainWindow window;
    Boxes boxes;
    {
        DemoFolder folder(demoFixtureFolder("small")); // no Alignment.mat
        EXPECT_EQ(window.loadDemoChromatograms(), nullptr);
    }
    {
        DemoFolder folder(demoFixtureFolder("noaxis")); // no "WL"
        EXPECT_EQ(window.loadDemoCornM5(), nullptr);
    }
    // A missing variable is reported like a missing file, by the name of the file.
    EXPECT_EQ(boxes.shown, (QStringList{"Veltrane|Read Matlab File \"Alignment.mat\" in Failure.",
                                        "Veltrane|Read Matlab File \"cornNIR.mat\" in Failure."}));
    EXPECT_TRUE(window.getProject()->GetChildren().isEmpty());
}

TEST(DemoData, ChromatogramsComeWithARowPlotOfEverySample)
{
    clearSettings();
    MainWindow window;
    DemoFolder folder(shippedDemoFolder());
    NodeMatrix* node = window.loadDemoChromatograms();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "GC-Aliment-testset");
    EXPECT_EQ(node->GetTag(), "GC-Aliment-testset");
    const arma::uword rows = node->getMat()->n_rows;
    EXPECT_GT(rows, 1u);
    EXPECT_TRUE(node->getY_Title().isEmpty());
    EXPECT_TRUE(node->getX_Title().isEmpty());
    EXPECT_EQ(childNames(node), QStringList{"Plots"});
    auto* plot = qobject_cast<VLT::Interfaces::NodeMatrixRowSetPlot*>(child(child(node, "Plots"), "Row_plot"));
    ASSERT_NE(plot, nullptr);
    // Equal GUID lists mean the plot holds all samples, in the order of the table.
    EXPECT_EQ(plot->getRowGUIDs(), node->getRowGUIDs());
    EXPECT_EQ(window.loadDemoChromatograms(), node);
}

TEST(DemoData, StartUpWithoutAProjectShowsBothCornSets)
{
    clearSettings();
    // Must come before the window, whose construction loads the sets.
    DemoFolder folder(shippedDemoFolder());
    MainWindow window;
    EXPECT_EQ(childNames(window.getProject()), (QStringList{"m5specNIR", "m6specNIR"}));
    // Compares the first stored value of each matrix, to show that the two sets do not hold the
    // same spectra.
    EXPECT_NE(*window.loadDemoCornM5()->getMat()->memptr(), *window.loadDemoCornM6()->getMat()->memptr());
}

TEST(DemoData, StartUpIsNoEditAndATreatedCopyIsNotTheDemoSet)
{
    clearSettings();
    DemoFolder folder(shippedDemoFolder());
    MainWindow window;
    Boxes boxes;
    // The demo sets came with the new project: closing it untouched asks nothing.
    window.show();
    // A question about saving would be answered with Ok and kept in `boxes`, so the empty list
    // below proves none was asked. The window is only closed, not destroyed, and is used further.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();

    // A treated copy keeps the demo tag; with the original deleted the set is
    // built anew instead of handing out the copy.
    NodeMatrix* original = window.loadDemoCornM5();
    ASSERT_NE(original, nullptr);
    // A copy of the values, since the original node is removed before they are compared.
    const arma::mat data = *original->getMat();
    window.test_Pretreat_Smoothing_MoveAverage();
    // The two sets from start-up and the treated copy, which is the last child.
    ASSERT_EQ(window.getProject()->GetChildren().size(), 3);
    NodeBase* treated = window.getProject()->GetChildren().last();
    EXPECT_EQ(treated->GetTag(), "m5specNIR");
    window.projectTreeModel()->beginResetModel();
    window.getProject()->RemoveChildNode(original);
    window.projectTreeModel()->endResetModel();
    NodeMatrix* again = window.loadDemoCornM5();
    ASSERT_NE(again, nullptr);
    // The treated copy is still in the project, so its address cannot have been reused and the
    // comparison holds.
    EXPECT_NE(again, treated);
    EXPECT_EQ(again->GetName(), "m5specNIR");
    EXPECT_TRUE(arma::approx_equal(*again->getMat(), data, "absdiff", 0.0));
    EXPECT_EQ(window.loadDemoCornM5(), again);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();
}
