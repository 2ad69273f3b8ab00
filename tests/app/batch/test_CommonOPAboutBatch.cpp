/*
 * Checks the rules for putting a batch together: which method may be added, in which order the
 * steps run, which y variables and data sets they need, and how cross-validation settings reach
 * them. Most tests walk a table, build a small batch from node factories for each row and compare
 * the answer of a static function of CommonOPAboutBatch. Some of these functions rewrite the batch
 * or its nodes in place, so those tests read the nodes again after the call. Message boxes are
 * answered by a responder installed in Prompt, which is shared by the whole program and must be
 * removed before the objects it refers to go away.
 */
#include "batch/CommonOPAboutBatch.h"
#include "panels/PretreatPropertyDlgs.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelSIMCA.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;
using Rules = CommonOPAboutBatch;

namespace {

using Make = std::function<NodeBase*()>;

// Returns a factory and not a node, so a table row can be copied freely and each call yields a
// fresh node for a batch to own.
template<typename Node>
Make make()
{
    return [] { return new Node(); };
}

// The children keep the order of the list, which matters because the rules on running order look
// at positions. The batch takes the new nodes over.
std::unique_ptr<NodeBatchTreatment> batchOf(const std::vector<Make>& steps)
{
    auto batch = std::make_unique<NodeBatchTreatment>(QStringLiteral("b"));
    for (const Make& step : steps)
        batch->PushBackChildNode(step());
    return batch;
}

// Reads the class names from the meta objects and keeps the part after the last "::", so "A::B"
// gives "B" and a name without a namespace stays whole. The result follows the child order.
QStringList namesOf(const NodeBase& batch)
{
    QStringList names;
    for (NodeBase* child : batch.GetChildren())
        names << QString::fromLatin1(child->metaObject()->className()).section(QStringLiteral("::"), -1);
    return names;
}

// Answers dialogs with Ok while it lives and logs the message boxes as title, a bar and the text.
// Other dialogs are answered too but leave no entry. The responder keeps a pointer to this object,
// so the log must stay where it was created.
struct BoxLog
{
    QStringList boxes;
    BoxLog()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
    }
    // An empty responder takes the place of the one that points at this object, which would
    // otherwise be called after the log is gone.
    ~BoxLog() { Prompt::setResponder({}); }
};

} // namespace

TEST(CommonOPAboutBatch, AddingAMethodFollowsTheRulesInTheirOrder)
{
    struct Case
    {
        const char* what;
        std::vector<Make> batch;
        Make candidate;
        // 0 lets the method in; the other values name the rule that refused it. 1 is a manual
        // method, 2 one that is there already, 3 not a method, 4 one of the same group, 5 and 6
        // are PLS2 and PLS excluding each other.
        int code;
    };
    // A normalization node with a method below it is only a heading in the list of methods. It is
    // refused with 3 although the batch is empty.
    const Make normalizationHeading = [] {
        auto* heading = new NodeCommandPretreatNormalize();
        heading->PushBackChildNode(new NodeCommandPretreatNormalizeAreaNorm());
        return heading;
    };
    // The table also fixes which rule comes first: a manual baseline on top of another one gives
    // 1, not the 2 of a duplicate. The ban between PLS and PLS2 does not extend to MLR, which may
    // follow either.
    const std::vector<Case> cases = {
        {"a first method", {}, make<NodeCommandPretreatSNV>(), 0},
        {"second Savitzky-Golay", {make<NodeCommandPretreatSmoothingSG>()}, make<NodeCommandPretreatSmoothingSG>(), 2},
        {"moving average after Gaussian", {make<NodeCommandPretreatSmoothingGaussiaFilter>()},
         make<NodeCommandPretreatSmoothingMoveAverage>(), 4},
        {"manual baseline first", {}, make<NodeCommandPretreatBaseLineRemoveManual>(), 1},
        {"manual baseline twice", {make<NodeCommandPretreatBaseLineRemoveManual>()},
         make<NodeCommandPretreatBaseLineRemoveManual>(), 1},
        {"a heading", {}, normalizationHeading, 3},
        {"second variable selection", {make<NodeCommandVarSelVIPPLS>()}, make<NodeCommandVarSelSRPLS>(), 4},
        {"PLS2 with OSC and a selection", {make<NodeCommandPretreatOSC>(), make<NodeCommandVarSelVIPPLS>()},
         make<NodeCommandModelPLS2>(), 0},
        {"PLS2 after PLS", {make<NodeCommandModelPLS>()}, make<NodeCommandModelPLS2>(), 5},
        {"PLS after PLS2", {make<NodeCommandModelPLS2>()}, make<NodeCommandModelPLS>(), 6},
        {"MLR after PLS", {make<NodeCommandModelPLS>()}, make<NodeCommandModelMLR>(), 0},
        {"MLR after PLS2", {make<NodeCommandModelPLS2>()}, make<NodeCommandModelMLR>(), 0},
        {"OSC after PLS2", {make<NodeCommandModelPLS2>()}, make<NodeCommandPretreatOSC>(), 0},
        {"PCA after PLS", {make<NodeCommandModelPLS>()}, make<NodeCommandModelPCA>(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto batch = batchOf(c.batch);
        // The candidate is only judged and does not enter the batch, so it needs an owner of its
        // own here.
        std::unique_ptr<NodeBase> candidate(c.candidate());
        EXPECT_EQ(Rules::checkMethodForBatch(candidate.get(), batch.get()), c.code);
    }
}

TEST(CommonOPAboutBatch, AddButtonAndHintFollowTheVerdict)
{
    auto batch = batchOf({make<NodeCommandModelPLS>()});
    NodeBatchTreatment catalogue(QStringLiteral("catalogue"));
    // Stands for the list the user picks from. Its children become rows 0 to 3 of the model in the
    // order in which they are pushed, and the expected table refers to them by row.
    for (NodeBase* node : std::initializer_list<NodeBase*>{new NodeCommandPretreatSNV(), new NodeCommandModelPLS(),
                                                           new NodeCommandModelPLS2(),
                                                           new NodeCommandPretreatAlimentManual()})
        catalogue.PushBackChildNode(node);
    ProjectTreeModel model(&catalogue);
    QPushButton add;
    QLabel hint;
    const struct
    {
        int row;
        bool enabled;
        const char* text;
    } expected[] = {
        {0, true, " "},
        {1, false, "This Method was Added already."},
        {2, false, "At Least one Method with Dependent Variable y were Added in the List."},
        {3, false, "The Methods with Manual Operation cannot be Included in Batch Processing."},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        Rules::updateAddButton(model.index(e.row, 0), &add, &hint, batch.get());
        EXPECT_EQ(add.isEnabled(), e.enabled);
        EXPECT_EQ(hint.text(), QString::fromLatin1(e.text));
    }
    // Both widgets are first set to the opposite of what is expected, so the checks fail if an
    // invalid index leaves them untouched.
    add.setEnabled(true);
    hint.setText(QStringLiteral("old"));
    Rules::updateAddButton(QModelIndex(), &add, &hint, batch.get());
    EXPECT_FALSE(add.isEnabled());
    EXPECT_TRUE(hint.text().isEmpty());
    // Codes 4 and 3 do not come up in the table above, and 9 stands for a code without a text of
    // its own, which gets the general message.
    EXPECT_EQ(Rules::addVerdictText(4), QStringLiteral("A Method included in the same Group was Added already."));
    EXPECT_EQ(Rules::addVerdictText(3), QStringLiteral("This Node is not a Valid Method."));
    EXPECT_EQ(Rules::addVerdictText(9), QStringLiteral("Unknown Errors Happen."));
}

TEST(CommonOPAboutBatch, MoveButtonsFollowTheRowAndTheListSize)
{
    auto three = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandPretreatMSC>(), make<NodeCommandModelPLS>()});
    auto one = batchOf({make<NodeCommandPretreatSNV>()});
    ProjectTreeModel threeModel(three.get());
    ProjectTreeModel oneModel(one.get());
    QPushButton up, down;
    // Up needs a row above and down a row below: in a list of three, row 0 can only go down and
    // row 2 only up. A single row or no selection disables both.
    const struct
    {
        ProjectTreeModel* model;
        int row;
        bool up, down;
    } cases[] = {
        {&oneModel, 0, false, false}, {&threeModel, 0, false, true}, {&threeModel, 1, true, true},
        {&threeModel, 2, true, false}, {&threeModel, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QModelIndex index = c.row < 0 ? QModelIndex() : c.model->index(c.row, 0);
        // The two buttons are reused for the whole table, so the call has to switch them off as
        // well as on.
        Rules::setMoveButtonsEnabled(index, &up, &down, c.model->m_root);
        EXPECT_EQ(up.isEnabled(), c.up);
        EXPECT_EQ(down.isEnabled(), c.down);
    }
}

TEST(CommonOPAboutBatch, RunningOrderPutsSelectionThenModelsLast)
{
    struct Case
    {
        std::vector<Make> batch;
        QStringList order;
        // True when a pretreatment stood behind a model or a selection and had to be moved
        // forward. It does not mean that the order changed: PLS followed by a selection is
        // swapped, yet the value is false.
        bool message;
    };
    // Within a group the steps keep their order: MSC stays before SNV and PLS before PCA, while
    // the pretreatments move ahead of the selection and the selection ahead of the models.
    const std::vector<Case> cases = {
        {{make<NodeCommandPretreatSmoothingSG>(), make<NodeCommandModelPLS>(), make<NodeCommandPretreatSNV>()},
         {"NodeCommandPretreatSmoothingSG", "NodeCommandPretreatSNV", "NodeCommandModelPLS"},
         true},
        {{make<NodeCommandModelPLS>(), make<NodeCommandPretreatSNV>()},
         {"NodeCommandPretreatSNV", "NodeCommandModelPLS"},
         true},
        {{make<NodeCommandVarSelVIPPLS>(), make<NodeCommandModelPLS>()},
         {"NodeCommandVarSelVIPPLS", "NodeCommandModelPLS"},
         false},
        {{make<NodeCommandPretreatSNV>(), make<NodeCommandVarSelVIPPLS>(), make<NodeCommandModelPLS>()},
         {"NodeCommandPretreatSNV", "NodeCommandVarSelVIPPLS", "NodeCommandModelPLS"},
         false},
        {{make<NodeCommandModelPLS>(), make<NodeCommandVarSelVIPPLS>()},
         {"NodeCommandVarSelVIPPLS", "NodeCommandModelPLS"},
         false},
        {{make<NodeCommandModelPLS>(), make<NodeCommandModelPCA>(), make<NodeCommandPretreatSNV>()},
         {"NodeCommandPretreatSNV", "NodeCommandModelPLS", "NodeCommandModelPCA"},
         true},
        {{make<NodeCommandVarSelVIPPLS>(), make<NodeCommandPretreatMSC>(), make<NodeCommandModelPLS>(),
          make<NodeCommandPretreatSNV>()},
         {"NodeCommandPretreatMSC", "NodeCommandPretreatSNV", "NodeCommandVarSelVIPPLS", "NodeCommandModelPLS"},
         true},
    };
    for (const Case& c : cases) {
        auto batch = batchOf(c.batch);
        SCOPED_TRACE(namesOf(*batch).join(',').toStdString());
        // Rearranges the children of the batch in place, so the names are read again afterwards.
        EXPECT_EQ(Rules::arrangeRunningOrder(batch.get()), c.message);
        EXPECT_EQ(namesOf(*batch), c.order);
    }
}

TEST(CommonOPAboutBatch, YTypesAndDataSetNeedsOfABatch)
{
    struct Case
    {
        const char* what;
        std::vector<Make> batch;
        int yType;
        bool validation, prediction;
    };
    // The y type depends on the steps together: MLR alone gives 2, but a variable selection next
    // to it brings that down to 1, and 0 means that no y is needed. The data sets are judged
    // separately: PCA needs no y and still takes both sets, while K-means takes only a prediction
    // set.
    const std::vector<Case> cases = {
        {"MLR and a selection", {make<NodeCommandModelMLR>(), make<NodeCommandVarSelVIPPLS>()}, 1, true, true},
        {"MLR alone", {make<NodeCommandModelMLR>()}, 2, true, true},
        {"PLS2 and OSC", {make<NodeCommandModelPLS2>(), make<NodeCommandPretreatOSC>()}, 3, true, true},
        {"pretreatments", {make<NodeCommandPretreatSNV>(), make<NodeCommandPretreatMSC>()}, 0, false, false},
        {"K-means", {make<NodeCommandPretreatSNV>(), make<NodeCommandModelKMeans>()}, 0, false, true},
        {"HCA", {make<NodeCommandModelHCA>()}, 0, false, false},
        {"SIMCA", {make<NodeCommandModelSIMCA>()}, 0, false, false},
        {"OPLS-DA", {make<NodeCommandModelOPLSDA>()}, 1, true, true},
        {"PCA", {make<NodeCommandModelPCA>()}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto batch = batchOf(c.batch);
        EXPECT_EQ(Rules::getBatchYType(batch.get()), c.yType);
        // Both flags start as true, so a batch without needs passes only if the function really
        // clears them.
        bool validation = true, prediction = true;
        Rules::getBatchSetNeeds(validation, prediction, batch.get());
        EXPECT_EQ(validation, c.validation);
        EXPECT_EQ(prediction, c.prediction);
    }
}

TEST(CommonOPAboutBatch, AnInterpolationWithoutLabelNameIsRefused)
{
    BoxLog log;
    auto none = batchOf({make<NodeCommandPretreatSNV>()});
    EXPECT_TRUE(Rules::checkInterpolationMethods(none.get()));
    auto empty = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandPretreatInterpolate>()});
    // The label name is the one thing left out; start, step and end are filled in. The check must
    // refuse the batch because of the name alone.
    empty->GetFirstChildOfClass<NodeCommandPretreatInterpolate>()->setParm(QString(), 1, 1, 10);
    EXPECT_FALSE(Rules::checkInterpolationMethods(empty.get()));
    auto* named = new NodeCommandPretreatInterpolate();
    named->setParm(QStringLiteral("Wavelength"), 1, 1, 10);
    auto filled = batchOf({});
    filled->PushBackChildNode(named);
    EXPECT_TRUE(Rules::checkInterpolationMethods(filled.get()));
    // One box after three checks: the two batches that pass must not show a message.
    EXPECT_EQ(log.boxes, QStringList{"Warning!|Methods for Interpolation is Empty, Please Re-input."});
}

TEST(CommonOPAboutBatch, PanelsAreAdjustedForABatchAndKeptUntilTheRulesGo)
{
    auto batch = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandPretreatNormalizePeakNorm>(),
                          make<NodeCommandPretreatOSC>(), make<NodeCommandModelPLS>()});
    auto* interpolation = new NodeCommandPretreatInterpolate();
    interpolation->setParm(QStringLiteral("Wavenumber"), 1000, 2, 2000);
    batch->PushBackChildNode(interpolation);
    // Indexes 0 to 3 are the steps built above and index 4 is the interpolation, which was added
    // last.
    const QList<NodeBase*> steps = batch->GetChildren();

    auto rules = std::make_unique<Rules>();
    // SNV has nothing to set, so there is no panel, and a caller has to be ready for null.
    EXPECT_EQ(rules->createParameterPanel(steps[0]), nullptr);

    std::unique_ptr<QWidget> peak(rules->createParameterPanel(steps[1]));
    ASSERT_NE(peak, nullptr);
    // isHidden() is used because the panel has not been shown. A child of an unshown parent is
    // never visible, but isHidden() is true only for one that was hidden explicitly.
    for (QRadioButton* method : peak->findChildren<QRadioButton*>())
        EXPECT_TRUE(method->isHidden()) << method->text().toStdString();
    auto spins = peak->findChildren<QSpinBox*>();
    ASSERT_EQ(spins.size(), 1);
    EXPECT_TRUE(spins[0]->isEnabled());

    std::unique_ptr<QWidget> osc(rules->createParameterPanel(steps[2]));
    ASSERT_NE(osc, nullptr);
    QLabel* yLabel = nullptr;
    for (QLabel* label : osc->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Dependent Variable y Selection"))
            yLabel = label;
    ASSERT_NE(yLabel, nullptr);
    // The choice of y is taken out of the panel here, though the label itself still exists and can
    // be found by its text.
    EXPECT_TRUE(yLabel->isHidden());

    std::unique_ptr<QWidget> interpolate(rules->createParameterPanel(interpolation));
    ASSERT_NE(interpolate, nullptr);
    // value(0) gives null when no combo box was found, where indexing an empty list would be an
    // error; the assertion below can then report it.
    auto* label = interpolate->findChildren<QComboBox*>().value(0);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isEditable());
    EXPECT_EQ(label->currentText(), QStringLiteral("Wavenumber"));
    EXPECT_EQ(interpolation->getxOldName(), QStringLiteral("Wavenumber"));
    // Typing a name writes it to the node at once, without a confirming step, so the batch holds
    // the new name as soon as the text changes.
    label->setCurrentText(QStringLiteral("Shift"));
    EXPECT_EQ(interpolation->getxOldName(), QStringLiteral("Shift"));

    // Five selections of one method: five panels, alive after their widgets went.
    const int before = rules->keptPanelCount();
    for (int i = 0; i < 5; ++i)
        delete rules->createParameterPanel(steps[3]);
    // Deleting the returned widget does not remove the kept panel behind it. The count grows with
    // each call, even for the same step, until the rules object goes.
    EXPECT_EQ(rules->keptPanelCount(), before + 5);
    // The widgets go first and the rules last, so the kept panels are destroyed at a time when
    // their widgets no longer exist. They must not reach for them then.
    peak.reset();
    osc.reset();
    interpolate.reset();
    rules.reset();
}

TEST(CommonOPAboutBatch, LargestCrossValidationGroup)
{
    // Group 1 occurs three times, which gives 3. The result is the size of the group and not its
    // number: the single entry 4 below gives 1, and an empty list gives 0.
    EXPECT_EQ(Rules::getLargestCVGroupSize({1, 2, 1, 3, 1, 2}), 3u);
    EXPECT_EQ(Rules::getLargestCVGroupSize({}), 0u);
    EXPECT_EQ(Rules::getLargestCVGroupSize({4}), 1u);
}

TEST(CommonOPAboutBatch, ForcedVariablesBeyondTheWidthAreOfferedForRemoval)
{
    struct Case
    {
        const char* what;
        arma::Col<unsigned int> include, exclude;
        QList<QMessageBox::StandardButton> answers;
        bool result;
        arma::Col<unsigned int> includeAfter, excludeAfter;
        int prompts;
    };
    // With a width of 100 the last valid number is 99, so 100 is already beyond. A list that gets
    // fixed also loses its duplicates, {3, 100, 3, 250} becoming {3}, while {99, 2, 99} has
    // nothing beyond and stays as it is. The include list is asked about first, and its fix
    // remains even if the user then refuses the exclude list.
    const std::vector<Case> cases = {
        {"include fixed", {3, 100, 3, 250}, {5, 7}, {QMessageBox::Yes}, true, {3}, {5, 7}, 1},
        {"include refused", {3, 100, 3, 250}, {5, 7}, {QMessageBox::No}, false, {3, 100, 3, 250}, {5, 7}, 1},
        {"both fixed", {100, 1}, {7, 7, 101}, {QMessageBox::Yes, QMessageBox::Yes}, true, {1}, {7}, 2},
        {"second refused", {100, 1}, {101}, {QMessageBox::Yes, QMessageBox::No}, false, {1}, {101}, 2},
        {"nothing beyond", {99, 2, 99}, {}, {}, true, {99, 2, 99}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList texts;
        QList<QMessageBox::StandardButton> answers = c.answers;
        Prompt::setResponder([&](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                texts << box->windowTitle() + QLatin1Char('|') + box->text();
            // The answers are used up in order. A box that the table did not foresee gets No, and
            // the prompt count then shows it.
            return int(answers.isEmpty() ? QMessageBox::No : answers.takeFirst());
        });
        auto batch = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandVarSelVIPPLS>()});
        auto* selection = batch->GetFirstChildOfClass<NodeCommandVarSel>();
        selection->setParm0(0.5, 12, c.include, c.exclude);
        EXPECT_EQ(Rules::checkForceIncludeExclude(100, batch.get()), c.result);
        // The lengths are compared first because Armadillo raises an error when vectors of
        // different sizes are compared element by element.
        EXPECT_TRUE(selection->getForcInclude().n_elem == c.includeAfter.n_elem &&
                    arma::all(selection->getForcInclude() == c.includeAfter));
        EXPECT_TRUE(selection->getForcExclude().n_elem == c.excludeAfter.n_elem &&
                    arma::all(selection->getForcExclude() == c.excludeAfter));
        // Fixing the lists must leave the other settings of the selection alone, here the limit of
        // 12 variables given to setParm0.
        EXPECT_EQ(selection->getMaxSelVarNum(), 12);
        EXPECT_EQ(texts.size(), c.prompts);
        if (!texts.isEmpty()) {
            EXPECT_EQ(texts.first(), QStringLiteral("Information|There are some number in forceInclude are larger "
                                                    "than 100, do you want to delete them?"));
        }
        // The responder refers to local variables of this pass, so it has to go before they do.
        Prompt::setResponder({});
    }
    auto plain = batchOf({make<NodeCommandPretreatSNV>()});
    // Without a variable selection there is nothing to check, and even a width of 0 is accepted.
    EXPECT_TRUE(Rules::checkForceIncludeExclude(0, plain.get()));
}

TEST(CommonOPAboutBatch, OnlyCrossValidatingSelectionsAreFound)
{
    auto vip = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandVarSelVIPPLS>()});
    EXPECT_EQ(Rules::findCVVariableSelection(vip.get()), nullptr);
    auto uve = batchOf({make<NodeCommandPretreatSNV>(), make<NodeCommandVarSelPLSUVE>(), make<NodeCommandModelPLS>()});
    // The result is the batch's own child and not a copy, so settings written to it take effect in
    // the batch.
    EXPECT_EQ(Rules::findCVVariableSelection(uve.get()), uve->GetChildren().at(1));
}

TEST(CommonOPAboutBatch, MatrixSizeOfMatricesAndSubsets)
{
    NodeMatrix matrix(QStringLiteral("M"), arma::mat(4, 7, arma::fill::ones), true, true);
    int rows = 0, columns = 0;
    Rules::getMatrixSize(rows, columns, &matrix);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 7);
    // A row set takes its row count from its own list, here the two rows 0 and 2, and its column
    // count from the matrix it belongs to.
    NodeMatrixRowSet rowSet(QStringLiteral("R"), &matrix, QVector<int>{0, 2}, nullptr);
    Rules::getMatrixSize(rows, columns, &rowSet);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 7);
    NodeCommandPretreatSNV other;
    Rules::getMatrixSize(rows, columns, &other);
    // For a node that is neither a matrix nor a subset both numbers become -1, so the values of
    // the call before do not remain.
    EXPECT_EQ(rows, -1);
    EXPECT_EQ(columns, -1);
}

TEST(CommonOPAboutBatch, CrossValidationSettingsReachTheModelSteps)
{
    NodeMatrix training(QStringLiteral("T"), arma::mat(6, 4, arma::fill::ones), true, true);
    const arma::Col<unsigned int> index = {1, 2, 3, 1, 2, 3};

    NodeCommandModelPLS pls;
    // None of 9, 6 and 2 equals the new fold of 3 or start index of 1, so a setting that was not
    // carried over would show.
    pls.setParm(VLT::PLS1::PLS_SIMPLS, VLT::CV_Random, VLT::CV_Y_Original, 9, 6, 2, arma::Col<unsigned int>(),
                arma::Row<double>{1, 2, 3, 4}, arma::Row<double>{5}, VLT::CDataPretreat::Center_Median,
                VLT::CDataPretreat::Scale_Range);
    Rules::resetModelCV(&training, &pls, VLT::CV_Custom, 3, 1, index);
    EXPECT_EQ(pls.getCVType(), VLT::CV_Custom);
    EXPECT_EQ(pls.getFold(), 3);
    EXPECT_EQ(pls.getStartIndex(), 1);
    ASSERT_EQ(pls.getCVIndex().n_elem, index.n_elem);
    EXPECT_TRUE(arma::all(pls.getCVIndex() == index));
    // The old weights are dropped, while the algorithm, the number of components, the centring and
    // the scaling are kept.
    EXPECT_TRUE(pls.getXWeights().is_empty());
    EXPECT_TRUE(pls.getYWeights().is_empty());
    EXPECT_EQ(pls.getAlgorithm(), VLT::PLS1::PLS_SIMPLS);
    EXPECT_EQ(pls.getMaxPC(), 6);
    EXPECT_EQ(pls.getCenterMethod(), VLT::CDataPretreat::Center_Median);
    EXPECT_EQ(pls.getScaleMethod(), VLT::CDataPretreat::Scale_Range);

    NodeCommandModelPCA pca;
    pca.setParm(arma::Row<double>{2, 2}, arma::Col<unsigned int>(), 5, VLT::CV_Random, 7, 2, VLT::PCA::PCA_SVD,
                VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_Std);
    Rules::resetModelCV(&training, &pca, VLT::CV_Systematic123123, 3, 1, index);
    // PCA is treated differently from PLS: the algorithm, the centring and the scaling go back to
    // fixed values, and only the number of components survives from before.
    EXPECT_EQ(pca.getAlgorithm(), VLT::PCA::PCA_NIPALS);
    EXPECT_EQ(pca.getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(pca.getScaleMethod(), VLT::CDataPretreat::Scale_None);
    EXPECT_EQ(pca.getMaxPC(), 5);
    EXPECT_EQ(pca.getFold(), 3);
    // The two old weights give way to four ones, one for each column of the 6 by 4 training
    // matrix.
    ASSERT_EQ(pca.getXWeights().n_elem, 4u);
    EXPECT_TRUE(arma::all(pca.getXWeights() == 1.0));
}

TEST(CommonOPAboutBatch, CrossValidationSettingsReachTheCrossValidatingSelection)
{
    const arma::Col<unsigned int> index = {2, 1, 2, 1};
    NodeCommandVarSelPLSUVE uve;
    // Both values are read before the call, so the test holds whatever the defaults of the node
    // are. They must come through the change of the cross-validation settings untouched.
    const int maxPC = uve.getMaxPC();
    const int noise = uve.getNoisVarNum();
    Rules::resetVarSelCV(&uve, VLT::CV_Custom, 2, 1, index);
    EXPECT_EQ(uve.getCVType(), VLT::CV_Custom);
    EXPECT_EQ(uve.getFold(), 2);
    ASSERT_EQ(uve.getCVIndex().n_elem, 4u);
    EXPECT_TRUE(arma::all(uve.getCVIndex() == index));
    EXPECT_EQ(uve.getMaxPC(), maxPC);
    EXPECT_EQ(uve.getNoisVarNum(), noise);
}
