/*
 * Sends a matrix, a row set and a column set from the project tree to the table-to-database dialog
 * and checks what the dialog receives and what is stored. DatabaseTree builds the project and
 * selects nodes; Handed answers the dialog through the Prompt responder, copies its contents and
 * either rejects it or runs its load command. Handed must exist before slot_importToDatabase is
 * called, because the dialog is answered during that call.
 */
#include "../database/SampleDbFixture.h"

#include "database/loadDataFromTab.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

#include <functional>

using namespace VLT::Interfaces;

namespace {

// Sample i, variable j holds 1000 i + j; the axis runs 400, 402, ...
const arma::mat kData = [] {
    arma::mat m(3, 100);
    for (arma::uword i = 0; i < m.n_rows; ++i)
        for (arma::uword j = 0; j < m.n_cols; ++j)
            m(i, j) = 1000.0 * i + j;
    return m;
}();
// From 400 to 598 in steps of 2 gives 100 values, one for each column of kData.
const arma::rowvec kAxis = arma::regspace<arma::rowvec>(400, 2, 598);

// A 3 x 100 matrix "Spectra" with a row set of samples 0 and 2 and a column
// set of variables 10 to 19, shown in a tree view.
struct DatabaseTree
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    NodeMatrixRowSet* rows;
    NodeMatrixColSet* cols;
    ProjectTreeModel model{&root};
    ProjectTreeView view;

    explicit DatabaseTree(bool withX)
    {
        model.beginResetModel();
        matrix = new NodeMatrix(QStringLiteral("Spectra"), &root);
        // An empty row vector means that the matrix has no axis.
        matrix->setMatData(kData, withX ? kAxis : arma::rowvec(), {}, {});
        rows = new NodeMatrixRowSet(QStringLiteral("Rows"), matrix, QVector<int>{0, 2}, new NodeFoldRowSets(matrix));
        QVector<int> tenToNineteen;
        for (int j = 10; j < 20; ++j)
            tenToNineteen << j;
        cols = new NodeMatrixColSet(QStringLiteral("Cols"), matrix, tenToNineteen, new NodeFoldColSets(matrix));
        model.endResetModel();
        view.setModel(&model);
    }
    void select(NodeBase* node)
    {
        // Searches depth first through the model's own indexes. It is a std::function because the
        // lambda has to call itself by name. If the node is not found, the invalid index clears
        // the current node and the assertion below fails.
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
        ASSERT_EQ(view.currentNode(), node);
    }
};

// What the table-to-database dialog was given; `store` runs its load command.
struct Handed
{
    int dialogs = 0;
    arma::mat block;
    QStringList guids;
    QString title;
    QString name;
    bool hasX = false;
    bool store = false;

    Handed()
    {
        // The dialog is at hand only while the responder runs, so everything the tests check is
        // copied out here. Another kind of dialog is rejected and not counted.
        Prompt::setResponder([this](QDialog& d) {
            auto* dialog = qobject_cast<loadDataFromTab*>(&d);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            ++dialogs;
            block = dialog->data();
            guids = dialog->rowGUIDs();
            title = dialog->definition();
            name = dialog->sourceName();
            hasX = dialog->hasX();
            // With store left false the dialog is rejected, which is the cancelled case.
            if (!store)
                return int(QDialog::Rejected);
            // The record name is filled in before the load command runs, and the outcome of that
            // command decides how the dialog ends.
            dialog->field(loadDataFromTab::RecordName)->setText(QStringLiteral("R"));
            return int(dialog->loadDataFromTabToDataBase() ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // The responder captured this object and must not outlast it.
    ~Handed() { Prompt::setResponder({}); }
};

QStringList guidsAt(const QStringList& all, std::initializer_list<int> positions)
{
    QStringList out;
    for (int p : positions)
        out << all.at(p);
    return out;
}

} // namespace

TEST(TreeToDatabase, HandsTheSamplesUnderTheAxisAndRefreshesTheDatabaseEvenWhenCancelled)
{
    const arma::uvec tenToNineteen = arma::regspace<arma::uvec>(10, 19);
    for (bool withX : {true, false}) {
        DatabaseTree t(withX);
        const QStringList all = t.matrix->getRowGUIDs();
        struct Case
        {
            NodeBase* node;
            QString name;
            arma::mat samples;
            arma::rowvec axis;
            QStringList guids;
        };
        // The axis of the column set is cut along with its data: columns 10 to 19 carry 420 to
        // 438. The axis entries are used only when withX is true.
        const Case cases[] = {
            {t.matrix, "Spectra", kData, kAxis, all},
            {t.rows, "Rows", kData.rows(arma::uvec{0, 2}), kAxis, guidsAt(all, {0, 2})},
            {t.cols, "Cols", kData.cols(tenToNineteen), kAxis.cols(10, 19), all},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE((c.name + (withX ? " with axis" : " without axis")).toStdString());
            // The recorder and the spy are made anew for each case, so their counts start at zero.
            Handed handed;
            QSignalSpy refresh(&t.view, &ProjectTreeView::updateBaseDataSignal);
            t.select(c.node);
            t.view.slot_importToDatabase();
            EXPECT_EQ(handed.dialogs, 1);
            EXPECT_EQ(refresh.count(), 1);
            EXPECT_EQ(handed.title, "The Basic Table");
            EXPECT_EQ(handed.name, c.name);
            EXPECT_EQ(handed.hasX, withX);
            EXPECT_EQ(handed.guids, c.guids);
            // The axis travels as an extra first row. The row set therefore gives a block of 3 x
            // 100 with an axis and 2 x 100 without, while the GUIDs stay one per sample, with none
            // for the axis row.
            const arma::mat expected = withX ? arma::join_cols(c.axis, c.samples) : c.samples;
            // The sizes are checked first, so a failure tells which dimension is off before the
            // values are compared.
            ASSERT_EQ(handed.block.n_rows, expected.n_rows);
            ASSERT_EQ(handed.block.n_cols, expected.n_cols);
            EXPECT_TRUE(arma::approx_equal(handed.block, expected, "absdiff", 0.0));
        }
    }
}

TEST(TreeToDatabase, StoringMakesOneRecordPerSampleAndOtherNodesOpenNothing)
{
    // The checks below compare whole columns of the table, so records left from elsewhere would
    // break them.
    sampledb::emptyTable();
    DatabaseTree t(true);
    Handed handed;
    handed.store = true;
    QSignalSpy refresh(&t.view, &ProjectTreeView::updateBaseDataSignal);
    t.select(t.rows);
    t.view.slot_importToDatabase();
    EXPECT_EQ(sampledb::column("Sam_GUIDs"), guidsAt(t.matrix->getRowGUIDs(), {0, 2}));
    EXPECT_EQ(sampledb::column("Sam_DataPoints"), sampledb::times(2, "100"));
    // The largest value of a sample is in its last column: 1000 * 0 + 99 = 99 and 1000 * 2 + 99 =
    // 2099. Two entries also show that the axis row did not become a record.
    EXPECT_EQ(sampledb::column("Sam_DataYmax"), QStringList({"99", "2099"}));
    EXPECT_EQ(refresh.count(), 1);

    // A folder is no data, and with nothing selected there is nothing to hand:
    // no dialog, no refresh.
    t.select(t.rows->GetParent());
    t.view.slot_importToDatabase();
    t.view.setCurrentIndex(QModelIndex());
    t.view.slot_importToDatabase();
    // Both counts still stand at one from the first call.
    EXPECT_EQ(handed.dialogs, 1);
    EXPECT_EQ(refresh.count(), 1);
}
