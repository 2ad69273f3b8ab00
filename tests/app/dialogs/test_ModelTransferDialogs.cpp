// The model transfer and update dialogs on PLS (y Protein, Fat) and PCA
// models of 101 variables: what may be added, what OK refuses and what the
// caller reads.
#include "../pretreat/PretreatFixture.h"

#include "dialogs/ModelTransferDialogs.h"

#include "models/NodeModelPCA.h"
#include "models/NodeModelPLS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;
using pretreattest::Boxes;

namespace {

// Random spectra with one y column per title. The tests look at sizes, titles and names, not at
// the values.
class Spectra : public NodeMatrix
{
public:
    Spectra(const QString& name, int rows, int cols, const QVector<QString>& yTitles, NodeBase* parent)
        : NodeMatrix(name, arma::randu<arma::mat>(rows, cols), true, true, parent)
    {
        Y = arma::randu<arma::mat>(rows, yTitles.size());
        Y_Titles = yTitles;
        // Ids are fresh for each matrix, so "Protein" of the master and of the slave have just the
        // title in common.
        for (int i = 0; i < yTitles.size(); ++i)
            Y_colGUIDs << QUuid::createUuid().toString();
    }
};

// Nothing is trained here: the model merely gets the column ids of the data, 101 of them for the
// master.
template<typename Model>
Model* modelOn(const QString& name, const NodeMatrix& data, NodeBase* parent)
{
    auto* model = new Model(name, parent);
    model->setMat_colGUIDs(data.getColGUIDs());
    return model;
}

// A project with matrices that fit the models and others that miss in one respect: Narrow by a
// variable, Small and Fewer by samples, Moisture by its y. Members are built in order and
// destroyed in reverse, so root exists before the nodes that take its address, and the tree model
// goes before root.
struct Transfer
{
    NodeProject root{QStringLiteral("P")};
    Spectra* master = new Spectra("Master", 40, 101, {"Protein", "Fat"}, &root);
    Spectra* slave = new Spectra("Slave", 40, 101, {"Protein", "Fat"}, &root);
    Spectra* narrow = new Spectra("Narrow", 40, 100, {"Protein", "Fat"}, &root);
    Spectra* small = new Spectra("Small", 5, 101, {"Protein", "Fat"}, &root);
    Spectra* moisture = new Spectra("Moisture", 40, 101, {"Moisture"}, &root);
    Spectra* fewer = new Spectra("Fewer", 30, 101, {"Protein", "Fat"}, &root);
    NodeModelPLS* pls = modelOn<NodeModelPLS>("PLS", *master, &root);
    NodeModelPCA* pca = modelOn<NodeModelPCA>("PCA", *master, &root);
    NodeMatrixRowSet* rows;
    NodeMatrixRowSet* rows2;
    NodeMatrixColSet* cols;
    NodeMatrixColSet* slaveCols;
    std::unique_ptr<ProjectTreeModel> model;

    Transfer()
    {
        pls->setYNames({"Protein", "Fat"});
        auto* rowFolder = new NodeFoldRowSets(master);
        // Row numbers count from 0, so these are the first ten samples of 40.
        rows = new NodeMatrixRowSet("First half", master, QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, rowFolder);
        rows2 = new NodeMatrixRowSet("Second half", master, QVector<int>{20, 21, 22}, rowFolder);
        QVector<int> band;
        // Columns 0 to 59 of 101. Master and slave get the same band, so the two column sets
        // differ in the matrix they belong to.
        for (int j = 0; j < 60; ++j)
            band << j;
        cols = new NodeMatrixColSet("Band", master, band, new NodeFoldColSets(master));
        slaveCols = new NodeMatrixColSet("Slave band", slave, band, new NodeFoldColSets(slave));
        // Built last, over the finished tree. A test that adds a node later has to reset the
        // model.
        model = std::make_unique<ProjectTreeModel>(&root);
    }

    // Climbs from the node to the project and builds the index on the way back. For a row set that
    // takes three steps: the set in its folder, the folder in the master, the master in the
    // project. The node must lie below root, as its parent is used unchecked.
    QModelIndex indexOf(NodeBase* node) const
    {
        NodeBase* parent = node->GetParent();
        const int row = parent->GetChildren().indexOf(node);
        return parent == &root ? model->index(row, 0) : model->index(row, 0, indexOf(parent));
    }

    // Makes node current in the tree and tells whether add may take it.
    bool canAdd(QTreeView* tree, QPushButton* add, NodeBase* node) const
    {
        // Clearing first makes the next call a real change even if node was current already; an
        // unchanged current item is not signalled.
        tree->setCurrentIndex(QModelIndex());
        tree->setCurrentIndex(indexOf(node));
        return add->isEnabled();
    }
    void add(QTreeView* tree, QPushButton* add, NodeBase* node) const
    {
        canAdd(tree, add, node);
        // A click on a disabled button does nothing, so trying to add a refused node leaves the
        // lists as they were.
        add->click();
    }
};

// Choices in one dialog, as the analyst makes them.
struct Picks
{
    const Transfer& t;
    ModelTransferBaseDialog& d;
    void master(NodeBase* n) { t.add(d.treeView, d.pushButton_AddMaster, n); }
    void slave(NodeBase* n) { t.add(d.treeView, d.pushButton_AddSlave, n); }
    void model(NodeBase* n) { t.add(d.treeView, d.pushButton_AddModel, n); }
    // The validation and prediction pages have trees of their own, each with its own current item.
    void validation(NodeBase* n) { t.add(d.treeView_Validation, d.pushButton_AddValidationSet, n); }
    void prediction(NodeBase* n) { t.add(d.treeView_Prediction, d.pushButton_AddPredictionSet, n); }
    void removeSlave()
    {
        d.listWidget_Slave->setCurrentRow(0);
        d.pushButton_DeleteSlave->click();
    }
    // The dialog is not run with exec(), so the outcome is read from its result. That is Rejected
    // at the start, and a refused OK leaves it unchanged, so an earlier acceptance would still
    // show.
    bool ok()
    {
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        return d.result() == QDialog::Accepted;
    }
};

// Kinds other than the first three, here "TR", give the update dialog. The dialog is handed the
// tree model and root of t, so it should be destroyed before t.
std::unique_ptr<ModelTransferBaseDialog> open(const QString& kind, Transfer& t)
{
    if (kind == "PDS")
        return std::make_unique<ModelTransfer_PDS_Dialog>(t.model.get(), &t.root);
    if (kind == "CCA")
        return std::make_unique<ModelTransfer_CCA_Dialog>(t.model.get(), &t.root);
    if (kind == "SB")
        return std::make_unique<ModelTransfer_SB_Dialog>(t.model.get(), &t.root);
    return std::make_unique<ModelUpdate_TR_Dialog>(t.model.get(), &t.root);
}

// Joined into one string, so a single comparison covers number, order and text of the pages.
QString tabTexts(const QTabWidget& tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts.join('|');
}

const QString tabsWithValidation = "Data Selection and Parameter Setting|Validation Set|Prediction Set";

} // namespace

TEST(ModelTransferDialogs, OpenWithTheirTitlesAndTheButtonsOfTheStartNode)
{
    const struct
    {
        const char* kind;
        const char* title;
        bool acceptsPCA;
    } cases[] = {
        {"PDS", "PDS Method for Model Transfer", true},
        {"CCA", "CCA Method for Model Transfer", true},
        {"SB", "SB Method for Model Transfer", false},
        {"TR", "TR Method for Model Update", false},
    };
    for (const auto& c : cases) {
        Transfer t;
        Boxes boxes;
        auto d = open(c.kind, t);
        EXPECT_EQ(d->windowTitle(), c.title);
        EXPECT_EQ(tabTexts(*d->tabWidget), tabsWithValidation);
        // Every tree starts on the first matrix, which each data list may take
        // at once; it is no model.
        for (QPushButton* add : {d->pushButton_AddMaster, d->pushButton_AddSlave, d->pushButton_AddValidationSet,
                                 d->pushButton_AddPredictionSet})
            EXPECT_TRUE(add->isEnabled()) << c.kind << " " << add->objectName().toStdString();
        EXPECT_FALSE(d->pushButton_AddModel->isEnabled()) << c.kind;
        // The empty model list has nothing to remove.
        EXPECT_FALSE(d->pushButton_DeleteModel->isEnabled()) << c.kind;
        // Asked while the model list is empty, because a list that holds a model refuses a second
        // one whatever its kind.
        EXPECT_EQ(t.canAdd(d->treeView, d->pushButton_AddModel, t.pca), c.acceptsPCA) << c.kind;
        EXPECT_FALSE(t.canAdd(d->treeView, d->pushButton_AddModel, t.master)) << c.kind;
        EXPECT_TRUE(t.canAdd(d->treeView, d->pushButton_AddModel, t.pls)) << c.kind;
        // The PLS model is still current from the check above, so the click adds it.
        d->pushButton_AddModel->click();
        EXPECT_TRUE(d->pushButton_DeleteModel->isEnabled()) << c.kind;
        EXPECT_FALSE(t.canAdd(d->treeView, d->pushButton_AddModel, t.pls)) << c.kind; // one model only
        d->listWidget_Model->setCurrentRow(0);
        d->pushButton_DeleteModel->click();
        EXPECT_FALSE(d->pushButton_DeleteModel->isEnabled()) << c.kind;
        EXPECT_TRUE(t.canAdd(d->treeView, d->pushButton_AddModel, t.pls)) << c.kind;
        d->pushButton_DefaultParam->click();
        // Covers the steps above as well: none of them may raise a box.
        EXPECT_TRUE(boxes.texts.isEmpty()) << c.kind;
    }
}

// Swaps a PLS model for a PCA model and then removes that too, to check that the y rows and the
// validation page follow the model of the moment.
TEST(ModelTransferDialogs, ModelKindSetsTheYRowsAndTheValidationPage)
{
    Transfer t;
    ModelTransfer_PDS_Dialog d(t.model.get(), &t.root);
    Picks pick{t, d};
    pick.model(t.pls);
    EXPECT_EQ(d.comboBox_Y_Variable->currentText(), "Protein;Fat;");
    EXPECT_EQ(d.comboBox_Y_Validation->currentText(), "Protein;Fat;");
    EXPECT_EQ(d.getYTitles(), QStringList({"Protein", "Fat"}));
    // The slave comes first, because a validation set is compared with it on Add.
    pick.slave(t.slave);
    pick.validation(t.slave);
    ASSERT_NE(d.getSelectedValidationMatrix(), nullptr);

    d.listWidget_Model->setCurrentRow(0);
    d.pushButton_DeleteModel->click();
    EXPECT_TRUE(d.m_selectedModel.isNull());
    EXPECT_TRUE(d.comboBox_Y_Variable->currentText().isEmpty());
    pick.model(t.pca);
    EXPECT_EQ(d.m_selectedModel.data(), static_cast<NodeModel*>(t.pca));
    EXPECT_EQ(tabTexts(*d.tabWidget), "Data Selection and Parameter Setting|Prediction Set");
    // isHidden() reports an explicit hide. isVisible() would be false in any case, as the dialog
    // itself is not shown.
    EXPECT_TRUE(d.comboBox_Y_Variable->isHidden());
    EXPECT_TRUE(d.getYTitles().isEmpty());
    // The validation set chosen before is not handed out without its page.
    EXPECT_EQ(d.getSelectedValidationMatrix(), nullptr);

    d.listWidget_Model->setCurrentRow(0);
    d.pushButton_DeleteModel->click();
    EXPECT_EQ(tabTexts(*d.tabWidget), tabsWithValidation);
    EXPECT_FALSE(d.comboBox_Y_Variable->isHidden());
}

// A row set and a column set of one matrix combine to the samples and variables they share,
// whichever is picked first.
TEST(ModelTransferDialogs, RowAndColumnSetsMakeOneTemporaryMatrix)
{
    for (bool rowsFirst : {true, false}) {
        Transfer t;
        ModelTransfer_CCA_Dialog d(t.model.get(), &t.root);
        Picks pick{t, d};
        pick.master(rowsFirst ? static_cast<NodeBase*>(t.rows) : t.cols);
        // Once a subset of the master is taken, neither the whole matrix nor a subset of another
        // matrix can join it.
        EXPECT_FALSE(t.canAdd(d.treeView, d.pushButton_AddMaster, t.master));
        EXPECT_FALSE(t.canAdd(d.treeView, d.pushButton_AddMaster, t.slaveCols));
        // Asked just in this order: after a column set, a row set is what is still wanted.
        if (rowsFirst) {
            EXPECT_FALSE(t.canAdd(d.treeView, d.pushButton_AddMaster, t.rows2));
        }
        pick.master(rowsFirst ? static_cast<NodeBase*>(t.cols) : t.rows);
        ASSERT_EQ(d.listWidget_Master->count(), 2);
        NodeMatrix* combined = d.getSelectedMasterMatrix();
        ASSERT_NE(combined, nullptr);
        EXPECT_TRUE(combined->GetName().endsWith("newSubSet")) << combined->GetName().toStdString();
        // Ten rows from the row set, 60 columns from the band.
        EXPECT_EQ(combined->getMat()->n_rows, 10u);
        EXPECT_EQ(combined->getMat()->n_cols, 60u);
        // Without a parent the matrix stays out of the project.
        EXPECT_EQ(combined->GetParent(), nullptr);
    }
}

// The upper limit is one less than the number of master samples: 40 give 39, 5 give 4. A spin box
// pulls its value into a narrowed range, so 7 becomes 4 with the small master.
TEST(ModelTransferDialogs, PDSLatentVariablesFollowTheMasterSamples)
{
    Transfer t;
    ModelTransfer_PDS_Dialog d(t.model.get(), &t.root);
    EXPECT_EQ(d.spinBox_LVs->value(), 7);
    EXPECT_EQ(d.spinBox_WindowSize->value(), 5);
    EXPECT_DOUBLE_EQ(d.doubleSpinBox_Tolerance->value(), 0.0001);
    EXPECT_TRUE(d.checkBox_BackgroundCorrection->isChecked());
    EXPECT_EQ(d.spinBox_WindowSize->maximum(), 500);
    EXPECT_DOUBLE_EQ(d.doubleSpinBox_Tolerance->maximum(), 0.9999);

    Picks pick{t, d};
    pick.master(t.master);
    EXPECT_EQ(d.spinBox_LVs->minimum(), 1);
    EXPECT_EQ(d.spinBox_LVs->maximum(), 39);
    EXPECT_EQ(d.spinBox_LVs->value(), 7);
    d.listWidget_Master->setCurrentRow(0);
    d.pushButton_DeleteMaster->click();
    EXPECT_EQ(d.spinBox_LVs->maximum(), 39); // nothing to measure: the range stays
    pick.master(t.small);
    EXPECT_EQ(d.spinBox_LVs->maximum(), 4);
    EXPECT_EQ(d.spinBox_LVs->value(), 4);
}

TEST(ModelTransferDialogs, SlopeBiasHidesTheMasterWhileTheSlaveHasY)
{
    Transfer t;
    Boxes boxes;
    ModelTransfer_SB_Dialog d(t.model.get(), &t.root);
    EXPECT_TRUE(d.checkBox_SlaveY->isChecked());
    EXPECT_TRUE(d.m_bSlaveHasY);
    EXPECT_TRUE(d.groupBox_Master->isHidden());
    Picks pick{t, d};
    pick.model(t.pls);
    pick.slave(t.slave);
    EXPECT_TRUE(pick.ok()); // no master needed
    // A refused OK does not touch the result, so without this reset the checks below would read
    // the earlier acceptance.
    d.setResult(QDialog::Rejected);

    d.checkBox_SlaveY->setChecked(false);
    EXPECT_FALSE(d.m_bSlaveHasY);
    EXPECT_FALSE(d.groupBox_Master->isHidden());
    EXPECT_FALSE(pick.ok()); // the master is missing: silent
    // This master has 30 samples against the slave's 40.
    pick.master(t.fewer);
    EXPECT_FALSE(pick.ok());
    // A single entry: the refusal for the missing master added none.
    EXPECT_EQ(boxes.texts, QStringList{"Warning!|No Matching of Datasets for Master and Slave."});
}

// Each case makes its choices and presses OK once.
TEST(ModelTransferDialogs, OKRefusesWhatDoesNotFit)
{
    // The choices may raise boxes themselves, since some checks happen on Add. The boxes field
    // lists the texts from choices and OK together, in order and without their title; accepted is
    // the outcome of OK.
    const struct
    {
        const char* what;
        const char* kind;
        std::function<void(Transfer&, Picks&)> choose;
        QStringList boxes;
        bool accepted;
    } cases[] = {
        {"no model", "CCA", [](Transfer& t, Picks& p) { p.slave(t.slave); }, {"Please Select Model First."}, false},
        {"no slave", "CCA", [](Transfer& t, Picks& p) { p.model(t.pls); },
         {"No Matching of Datasets for Slave and Model."}, false},
        {"slave narrower than the model", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             // Master and slave are the same matrix and match one another, which leaves the width
             // against the model as the mistake.
             p.master(t.narrow);
             p.slave(t.narrow);
         },
         {"No Matching of Datasets for Slave and Model."}, false},
        {"master of other samples", "CCA",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.fewer);
             p.slave(t.slave);
         },
         {"No Matching of Datasets for Master and Slave."}, false},
        {"slave and master both wrong: two warnings in turn", "CCA",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             // The master has too few samples and the slave lacks a variable; the first warning
             // does not keep the second from appearing.
             p.master(t.fewer);
             p.slave(t.narrow);
         },
         {"No Matching of Datasets for Slave and Model.", "No Matching of Datasets for Master and Slave."}, false},
        {"PDS with everything fitting", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.master);
             p.slave(t.slave);
             p.validation(t.slave);
             p.prediction(t.master);
         },
         {}, true},
        {"PCA model fits without y", "CCA",
         [](Transfer& t, Picks& p) {
             p.model(t.pca);
             p.master(t.master);
             p.slave(t.slave);
         },
         {}, true},
        {"validation narrower than the slave, on Add", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.master);
             p.slave(t.slave);
             // Refused on Add with a box and so not taken, which lets the OK that follows succeed.
             p.validation(t.narrow);
         },
         {"No Matching of Datasets for Training and Validation."}, true},
        {"prediction before any slave, on Add", "PDS",
         [](Transfer& t, Picks& p) { p.prediction(t.slave); },
         {"Please Select Data First for Modeling.", "Please Select Model First."}, false},
        {"prediction set fitted an earlier slave", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.master);
             // The prediction set fits this slave of 100 variables on Add. After the change to a
             // slave of 101, OK has to find the mismatch.
             p.slave(t.narrow);
             p.prediction(t.narrow);
             p.removeSlave();
             p.slave(t.slave);
         },
         {"No Matching of Datasets for Training and Prediction."}, false},
        {"validation set fitted an earlier slave, OK on the first page", "CCA",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.master);
             p.slave(t.narrow);
             p.validation(t.narrow);
             p.removeSlave();
             p.slave(t.slave);
             // Brings the first page to the front, so the check must not depend on the validation
             // page being open.
             p.d.tabWidget->setCurrentIndex(0);
         },
         {"No Matching of Datasets for Training and Validation."}, false},
        {"validation set without the model's y", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.master(t.master);
             p.slave(t.slave);
             // Moisture has the right 101 variables; what it lacks is the model's y, and that is
             // found on OK. The one box names Protein, the first missing title, and not Fat as
             // well.
             p.validation(t.moisture);
         },
         {"Validation Set has not Y :Protein"}, false},
        {"slope/bias slave without the model's y", "SB",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             // By default the slave counts as having y, so no master is needed, but its y must
             // include the model's.
             p.slave(t.moisture);
         },
         {"Slave Set has not Y :Protein"}, false},
        {"TR takes master and slave of different sizes", "TR",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             // 30 samples against 40, a pair that CCA refuses above.
             p.master(t.fewer);
             p.slave(t.slave);
         },
         {}, true},
        {"TR without master data", "TR",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             p.slave(t.slave);
         },
         {"Please Select Data First for Modeling."}, false},
        {"data of one sample cannot be master", "PDS",
         [](Transfer& t, Picks& p) {
             p.model(t.pls);
             NodeMatrixRowSet* one = new NodeMatrixRowSet("One", t.master, QVector<int>{3}, t.rows->GetParent());
             // The tree model was built before this node existed; after the reset it reads the
             // project again and the node can be selected.
             t.model->beginResetModel();
             t.model->endResetModel();
             p.master(one);
             p.slave(t.slave);
         },
         {"Data Size is not Larger enough for Modeling."}, false},
    };
    for (const auto& c : cases) {
        // In this order of declaration the dialog is destroyed before the boxes and the project it
        // works with.
        Transfer t;
        Boxes boxes;
        auto d = open(c.kind, t);
        Picks pick{t, *d};
        c.choose(t, pick);
        EXPECT_EQ(pick.ok(), c.accepted) << c.what;
        QStringList expected;
        // Recorded texts are title and message joined by a bar, and the warnings expected here
        // share one title.
        for (const QString& text : c.boxes)
            expected << "Warning!|" + text;
        EXPECT_EQ(boxes.texts, expected) << c.what << ": " << boxes.texts.join(" / ").toStdString();
    }
}
