/*
 * Runs the tree view's commands that check, duplicate and extend matrix data, and compares both
 * the boxes shown and the cells left behind. A command works on the current node of the view, so a
 * test selects a node, installs answers in Prompt and then calls the slot directly. The responder
 * in Prompt is shared state: one set of answers is in force at a time and is removed before the
 * next test. Row and column sets are covered along with whole matrices, because they look at cells
 * that belong to their parent.
 */
#include "import/loadFileFromFoldDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputDialog>

#include <limits>

using namespace VLT::Interfaces;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A project with a 3 x 3 matrix "A", a row set of rows 0 and 2 and a column
// set of columns 2 and 0, shown in a tree view.
struct DataTree
{
    // The order of declaration matters: the model needs the root, and members are destroyed in
    // reverse, so the view goes before the model and the model before the nodes.
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    NodeMatrixRowSet* rows;
    NodeMatrixColSet* cols;
    ProjectTreeModel model{&root};
    ProjectTreeView view;

    explicit DataTree(const arma::mat& data)
    {
        // The model already exists while its nodes are being added, so a reset encloses the
        // change.
        model.beginResetModel();
        matrix = new NodeMatrix(QStringLiteral("A"), data, true, true, &root);
        rows = new NodeMatrixRowSet(QStringLiteral("Rows"), matrix, QVector<int>{0, 2}, new NodeFoldRowSets(matrix));
        // The column order is reversed on purpose of the lookup: column 0 of the set is column 2
        // of the matrix, and column 1 of the set is column 0.
        cols = new NodeMatrixColSet(QStringLiteral("Cols"), matrix, QVector<int>{2, 0}, new NodeFoldColSets(matrix));
        model.endResetModel();
        view.setModel(&model);
    }
    void select(NodeBase* node)
    {
        // Searches depth first by node pointer. It is a std::function because the lambda has to
        // call itself.
        std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) {
            for (int r = 0; r < model.rowCount(parent); ++r) {
                const QModelIndex i = model.index(r, 0, parent);
                if (ProjectTreeModel::nodeOf(i) == node)
                    return i;
                const QModelIndex below = find(i);
                if (below.isValid())
                    return below;
            }
            return QModelIndex();
        };
        view.setCurrentIndex(find(QModelIndex()));
        // An unknown node leaves an invalid index and is caught here. ASSERT_EQ needs a void
        // function and returns from this helper only, not from the calling test.
        ASSERT_EQ(view.currentNode(), node);
    }
};

// Answers boxes with `button` and the number dialog with `value` (or Cancel);
// records every box and the number dialog's limits.
struct CheckAnswers
{
    QStringList seen;
    QMessageBox::StandardButton button = QMessageBox::Yes;
    bool acceptNumber = true;
    double value = 1.5;

    CheckAnswers()
    {
        // The lambda reads the fields when a dialog appears, so a test may change the answers
        // after construction.
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                seen << box->windowTitle() + "|" + box->text();
                return int(button);
            }
            auto* input = qobject_cast<QInputDialog*>(&d);
            if (input == nullptr)
                return int(QDialog::Rejected);
            // Recorded before the answer is entered, so the last part is the dialog's start value,
            // as in "-100000..100000|5|0".
            seen << QStringLiteral("%1|%2|%3..%4|%5|%6")
                        .arg(input->windowTitle(), input->labelText())
                        .arg(input->doubleMinimum())
                        .arg(input->doubleMaximum())
                        .arg(input->doubleDecimals())
                        .arg(input->doubleValue());
            // The value is entered even when the dialog is then cancelled, so the cancelled case
            // also shows that a typed number is ignored.
            input->setDoubleValue(value);
            return int(acceptNumber ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    ~CheckAnswers() { Prompt::setResponder({}); }
};

const QString kFound = QStringLiteral("Warning!|Illegal Data Found. Do you Want to Replace them?");
const QString kNumber = QStringLiteral("Check Data Invalidity|Replaced Value|-100000..100000|5|0");
// Fits only three bad cells and the default answer 1.5; a test with other numbers spells out its
// own text.
const QString kReplaced = QStringLiteral("Check Data Invalidity|Illegal Data Replaced Success.\n3 values replaced by 1.5.");
const QString kClean = QStringLiteral("Information|No Illegal Data Found.");

} // namespace

TEST(TreeCheckData, ReplacesEveryNonFiniteCellOnlyWhenConfirmed)
{
    // One cell for each kind of non-finite value: NaN, plus infinity and minus infinity.
    const arma::mat dirty = {{kNaN, 0, 3}, {4, kInf, 6}, {7, 8, -kInf}};
    struct Case
    {
        const char* name;
        QMessageBox::StandardButton button;
        bool acceptNumber;
        QStringList boxes;
        bool replaced;
    };
    const Case cases[] = {
        {"yes and a value", QMessageBox::Yes, true, {kFound, kNumber, kReplaced}, true},
        {"no", QMessageBox::No, true, {kFound}, false},
        {"number cancelled", QMessageBox::Yes, false, {kFound, kNumber}, false},
    };
    for (const Case& c : cases) {
        // A confirmed replacement changes the cells, so each case gets a fresh tree.
        DataTree t(dirty);
        t.select(t.matrix);
        CheckAnswers answers;
        answers.button = c.button;
        answers.acceptNumber = c.acceptNumber;
        t.view.slot_checkData();
        EXPECT_EQ(answers.seen, c.boxes) << c.name;
        const arma::mat& m = *t.matrix->getMat();
        const arma::mat expected = c.replaced ? arma::mat{{1.5, 0, 3}, {4, 1.5, 6}, {7, 8, 1.5}} : dirty;
        // NaN is unequal even to itself, so a cell that should have stayed NaN needs the second
        // test.
        for (arma::uword i = 0; i < m.n_elem; ++i)
            EXPECT_TRUE(m(i) == expected(i) || (std::isnan(m(i)) && std::isnan(expected(i)))) << c.name << " " << i;
    }
}

TEST(TreeCheckData, ZerosAreLegalInMatricesAndViews)
{
    // The row set holds rows 0 and 2: zeros, and not the NaN of row 1.
    DataTree t(arma::mat{{0, 1, 2}, {3, kNaN, 5}, {6, 7, 0}});
    t.select(t.rows);
    {
        // The inner block ends these answers, and with them the responder, before the second set
        // is installed below.
        CheckAnswers answers;
        t.view.slot_checkData();
        EXPECT_EQ(answers.seen, QStringList{kClean});
    }
    DataTree clean(arma::mat{{0, 1, 2}, {3, 0, 5}, {6, 7, 0}});
    clean.select(clean.matrix);
    CheckAnswers answers;
    clean.view.slot_checkData();
    EXPECT_EQ(answers.seen, QStringList{kClean});
}

TEST(TreeCheckData, AColumnSetWritesThroughToItsParentsCells)
{
    // Column 1 is outside the set: its NaN stays.
    DataTree t(arma::mat{{1, kNaN, 3}, {4, 5, kInf}, {kNaN, 8, 9}});
    t.select(t.cols);
    CheckAnswers answers;
    answers.value = -2.25;
    t.view.slot_checkData();
    // The set covers matrix columns 2 and 0, which hold the infinity at (1, 2) and the NaN at (2,
    // 0), hence two values.
    EXPECT_EQ(answers.seen, (QStringList{kFound, kNumber,
                                         "Check Data Invalidity|Illegal Data Replaced Success.\n"
                                         "2 values replaced by -2.25."}));
    const arma::mat& m = *t.matrix->getMat();
    EXPECT_EQ(m(1, 2), -2.25);
    EXPECT_EQ(m(2, 0), -2.25);
    EXPECT_TRUE(std::isnan(m(0, 1)));
    // Cell (1, 0) of the set is cell (1, 2) of the matrix, so the set shows the new value at once.
    EXPECT_EQ(t.cols->getMatData(1, 0), -2.25);
}

TEST(TreeCheckData, DataThatCannotBeChangedIsReportedWithoutOffer)
{
    // A reference to a result table and a row set over it: the values are read
    // only, so the check says what it found and offers no replacement.
    const arma::mat shown = {{1, kNaN}, {kInf, 4}};
    NodeProject root(QStringLiteral("P"));
    auto* ref = new NodeMatrixDataRef(QStringLiteral("Ref"), shown, true, true, &root);
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Rows"), ref, QVector<int>{0}, new NodeFoldRowSets(ref));
    ProjectTreeModel model(&root);
    ProjectTreeView view;
    view.setModel(&model);
    // The counts follow what each node shows: the reference has both bad cells, the row set has
    // row 0 alone and so just the NaN.
    const struct { NodeBase* node; int found; } cases[] = {{ref, 2}, {rows, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node->GetName().toStdString());
        view.setCurrentIndex(model.indexOf(c.node));
        ASSERT_EQ(view.currentNode(), c.node);
        // The default answer is Yes, so an offer to replace would be accepted and would show up as
        // further boxes.
        CheckAnswers answers;
        view.slot_checkData();
        EXPECT_EQ(answers.seen,
                  QStringList{QStringLiteral("Check Data Invalidity|Illegal Data Found: %1 values are not numbers or "
                                             "are infinite.\nThis data cannot be changed; duplicate it (\"Duplicate "
                                             "Data\") to replace them.")
                                  .arg(c.found)});
        EXPECT_TRUE(std::isnan(ref->getMat(0, 1)));
        EXPECT_TRUE(std::isinf(ref->getMat(1, 0)));
    }
}

TEST(TreeDuplicate, CopiesGoToTheTopLevelUnderAFreeNameAndStandAlone)
{
    DataTree t(arma::mat{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    t.select(t.matrix);
    t.view.slot_duplicateMatrix();
    ASSERT_EQ(t.root.GetChildren().size(), 2);
    auto* copy = qobject_cast<NodeMatrix*>(t.root.GetChildren().last());
    ASSERT_NE(copy, nullptr);
    // "A" is taken at the top level, so the copy gets a number.
    EXPECT_EQ(copy->GetName(), "A_1");
    EXPECT_EQ(t.view.currentNode(), copy);

    t.select(t.rows);
    t.view.slot_duplicateMatrix();
    ASSERT_EQ(t.root.GetChildren().size(), 3);
    auto* rowCopy = qobject_cast<NodeMatrix*>(t.root.GetChildren().last());
    ASSERT_NE(rowCopy, nullptr);
    // The copy of a view joins the names of matrix and view; "A_Rows" is free, so no number is
    // added.
    EXPECT_EQ(rowCopy->GetName(), "A_Rows");
    // Both writes come after the copying. Had the row copy shared cells with the matrix, 70 would
    // appear at its (1, 0), since its second row is matrix row 2.
    t.matrix->setMat(2, 0, 70);
    copy->setMat(0, 0, 10);
    EXPECT_TRUE(arma::approx_equal(*rowCopy->getMat(), arma::mat({{1, 2, 3}, {7, 8, 9}}), "absdiff", 0));
    // The 10 written to the first copy has not reached the original.
    EXPECT_EQ(t.matrix->getMat(0, 0), 1);
}

TEST(TreeDuplicate, AReferenceBecomesAPlainMatrixWithTheSameGUIDs)
{
    DataTree t(arma::mat{{1, 2}, {3, 4}});
    arma::mat shown = {{5, 6}, {7, 8}};
    t.model.beginResetModel();
    auto* ref = new NodeMatrixDataRef(QStringLiteral("Scores"), shown, true, true, &t.root);
    t.model.endResetModel();
    t.select(ref);
    t.view.slot_duplicateMatrix();
    NodeBase* last = t.root.GetChildren().last();
    ASSERT_NE(last, ref);
    // qobject_cast would accept a subclass as well, so the exact class name is compared.
    EXPECT_EQ(last->metaObject()->className(), QStringLiteral("VLT::Interfaces::NodeMatrix"));
    auto* copy = qobject_cast<NodeMatrix*>(last);
    EXPECT_EQ(copy->GetName(), "Scores_1");
    EXPECT_EQ(copy->getRowGUIDs(), ref->getRowGUIDs());
    EXPECT_EQ(copy->getColGUIDs(), ref->getColGUIDs());
    // Changing the source table afterwards must leave the duplicate at 5, which proves that it
    // holds its own values.
    shown(0, 0) = 50;
    EXPECT_EQ(copy->getMat(0, 0), 5);
}

TEST(TreeAddData, AppendsTheFolderLoadersSamplesToTheMatrix)
{
    UserSettings::open().clear();
    MainWindow window;
    ProjectTreeModel* model = window.projectTreeModel();
    model->beginResetModel();
    auto* matrix = new NodeMatrix(QStringLiteral("Data"), arma::mat{{1, 2, 3}}, true, true, window.getProject());
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    // The row is looked up by position, so the test does not rely on the matrix being the
    // project's first child.
    view->setCurrentIndex(model->index(window.getProject()->GetChildren().indexOf(matrix), 0));
    ASSERT_EQ(view->currentNode(), matrix);

    QStringList opened;
    Prompt::setResponder([&](QDialog& dialog) {
        opened << dialog.windowTitle();
        // Plays the user in the loader: set the folder, put one file on the list, confirm.
        if (auto* loader = qobject_cast<loadFileFromFoldDlg*>(&dialog)) {
            loader->clearComBoxItems(QStringLiteral(VELTRANE_TEST_DATA_DIR "/import/folder"));
            loader->fileList()->addItem(QStringLiteral("tab.txt"));
            loader->btnOKRespond();
        }
        // Rejected is returned even after the loader was confirmed, and the samples still arrive,
        // so the appending does not hang on this return value.
        return int(QDialog::Rejected);
    });
    view->slot_addData();
    Prompt::setResponder({});
    EXPECT_EQ(opened, QStringList{"Load Data from File Folder"});
    // The old row stays on top and the two rows of the file follow. The first of them equals the
    // old row and is kept all the same.
    EXPECT_TRUE(arma::approx_equal(*matrix->getMat(), arma::mat({{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}), "absdiff", 0));
}
