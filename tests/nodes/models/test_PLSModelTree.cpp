/*
 * Builds PLS model nodes and compares their tree of folders and tables with the numeric record
 * each node holds. Many checks go by identity: the address from a table's getMat() must be that of
 * a matrix in the model, so a table showing a copy fails. Later tests run a node again, assign it
 * another record or clone it, and look at which nodes stay, go or are rebuilt. The global
 * gCalculate_x_residual decides whether the residual folders appear, so tests that depend on it
 * set it through a guard before the model runs.
 */
#include "PLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "core/VeltraneDLL.h"

using namespace plsmodeltest;

namespace {

// Changes a process-wide setting for one scope. The destructor puts it back even when an ASSERT_
// leaves the test early, so later tests do not inherit it.
struct ResidualSwitch
{
    // The old value is read in the initializer, before the body overwrites it.
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// The last argument is a number of labels, not a last index: labels("PC %1", 0, 3) gives PC 0, PC
// 1, PC 2. A count of 0 gives an empty list.
QStringList labels(const QString& pattern, int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pattern.arg(first + i);
    return out;
}

// Looks at direct children and does not descend, so tables in a subfolder, such as the residual
// folders, are not counted.
int tablesIn(const NodeBase* folder)
{
    int n = 0;
    for (const NodeBase* child : folder->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
            ++n;
    return n;
}

// No two children of any node share type and tag.
void expectUniqueTags(const NodeBase* node)
{
    // Each call has its own set, so the same tag may occur again under another parent.
    QSet<QString> seen;
    for (const NodeBase* child : node->GetChildren()) {
        // The node type is part of the key, so a folder and a table side by side may carry the
        // same tag.
        const QString key = QString::number(child->GetNodeType()) + QLatin1Char('/') + child->GetTag();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        expectUniqueTags(child);
    }
}

// Every table below the model shows storage of the model itself (its members
// or the matrices of its residual fields), or nothing.
void expectTablesInside(const NodeBase* node, const NodeModelPLS* model)
{
    // Matrices that are members of the node have addresses from begin up to, but not including,
    // end. This concerns the matrix objects themselves; their elements may lie elsewhere.
    const void* begin = model;
    const void* end = reinterpret_cast<const char*>(model) + sizeof(NodeModelPLS);
    // An arma::field allocates its cells outside the object, so the address range cannot cover
    // them and they are collected one by one.
    QSet<const void*> fieldCells;
    for (const auto* f : {&model->getPLSModel()->xResiduals, &model->getPLSModel()->xResidualsValidation})
        for (arma::uword k = 0; k < f->n_elem; ++k)
            fieldCells.insert(&(*f)(k));
    for (const NodeBase* child : node->GetChildren()) {
        if (auto* t = qobject_cast<const NodeMatrixDataRef*>(child)) {
            const arma::mat* m = t->getMat();
            // A table with no matrix or an empty one shows nothing and passes.
            if (m && m->n_elem > 0 && !fieldCells.contains(m)) {
                EXPECT_GE(static_cast<const void*>(m), begin) << t->GetTag().toStdString();
                EXPECT_LT(static_cast<const void*>(m), end) << t->GetTag().toStdString();
            }
        }
        // The model stays the same on the way down, so tables in nested folders are measured
        // against the root's storage.
        expectTablesInside(child, model);
    }
}

} // namespace

TEST(PLSModelTree, FoldersTablesNamesAndIdentities)
{
    // Must come before the model is built, because the run decides whether residual matrices
    // exist.
    ResidualSwitch off(false);
    std::unique_ptr<NodeModelPLS> model = builtModel(10);
    // A reference, not a copy: the getMat() checks below compare addresses inside this record.
    const VLT::PLS1::PLS1_Model& r = *model->getPLSModel();
    NodeBase* ov = overview(model.get());
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_TRUE(ov && modeling && cv && plots);
    EXPECT_EQ(ov->GetName(), QStringLiteral("Overview"));
    EXPECT_EQ(modeling->GetName(), QStringLiteral("Modeling"));
    EXPECT_EQ(cv->GetName(), QStringLiteral("Cross-validation"));
    EXPECT_EQ(plots->GetName(), QStringLiteral("Plots"));
    // The total covers the direct tables of three folders. With 21 of them in Modeling, Overview
    // and Cross-validation share the other 43.
    EXPECT_EQ(tablesIn(ov) + tablesIn(modeling) + tablesIn(cv), 64);
    EXPECT_EQ(tablesIn(modeling), 21);
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Validation Residuals"), false));

    // The run gives twelve diagnostics per component count.
    NodeMatrixDataRef* diagnostics = table(ov, "Prediction Diagnostics");
    ASSERT_TRUE(diagnostics);
    EXPECT_EQ(diagnostics->getMat(), &r.PredictionDiagnostics);
    EXPECT_EQ(diagnostics->getRowNames().value(0), labels("PC %1", 1, 10));
    EXPECT_EQ(diagnostics->getRowNamesTitles(), QVector<QString>{"PCs"});
    EXPECT_EQ(diagnostics->getColNames().value(0),
              (QStringList{"R2Y", "Q2Y", "RMSEC", "RMSECV", "SEC", "SECV", "PRESS", "RPD", "Bias", "Slope", "Offset",
                           "Correlation"}));

    NodeMatrixDataRef* rmsec = table(cv, "RMS Error of Calibration");
    ASSERT_TRUE(rmsec);
    // The tag used for the lookup and the name shown to the user are separate strings, and here
    // they differ.
    EXPECT_EQ(rmsec->GetName(), QStringLiteral("RMSEC"));
    EXPECT_EQ(rmsec->getRowNames().value(0), labels("PC %1", 1, 10));
    EXPECT_EQ(rmsec->getColNames().value(0), QStringList{"Octane"});
    EXPECT_EQ(rmsec->getColNamesTitles(), QVector<QString>{"Y Names"});

    NodeMatrixDataRef* explained = table(cv, "Explained X Total Validation Variance");
    ASSERT_TRUE(explained);
    EXPECT_EQ(explained->GetName(), QStringLiteral("Explained X Total Variance of CV"));
    // This table counts from PC 0, so ten components give eleven rows, PC 0 to PC 10. RMSEC above
    // starts at PC 1 and has ten.
    EXPECT_EQ(explained->getRowNames().value(0), labels("PC %1", 0, 11));
    EXPECT_EQ(explained->getColNames().value(0), QStringList{"Validation"});
    // The expected value is one empty title, which is not the same as a list without titles.
    EXPECT_EQ(explained->getColNamesTitles(), QVector<QString>{QString()});
    EXPECT_EQ(table(cv, "Explained Y Sample Validation Variance")->GetName(),
              QStringLiteral("Explained Y Sample Validation Variance"));

    // Coefficients: the variables, then the intercept with a GUID of its own.
    NodeMatrixDataRef* beta = table(modeling, "Beta Coefficients");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->getMat(), &r.regcoef_original_all);
    // 401 variables plus the intercept make 402. These size checks are ASSERTs because last()
    // needs a list that is not empty.
    ASSERT_EQ(beta->getColNames().value(0).size(), 402);
    EXPECT_EQ(beta->getColNames().value(0).last(), QStringLiteral("B_0"));
    ASSERT_EQ(beta->getColGUIDs().size(), 402);
    EXPECT_EQ(beta->getColGUIDs().mid(0, 401), model->Mat_colGUIDs());
    // The intercept is no column of X, so sharing a GUID with a variable would tie the two
    // together.
    EXPECT_FALSE(model->Mat_colGUIDs().contains(beta->getColGUIDs().last()));

    // Samples carry the model's GUIDs in every table that lists them.
    NodeMatrixDataRef* scores = table(modeling, "X Scores");
    NodeMatrixDataRef* yResiduals = table(cv, "Y Residuals");
    ASSERT_TRUE(scores && yResiduals);
    EXPECT_EQ(scores->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(yResiduals->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(table(modeling, "VIP")->getColGUIDs(), model->Mat_colGUIDs());

    // Cube results: one column per slice.
    struct Cube
    {
        const char* tag;
        const arma::cube& cube;
        // Number in the first column label. The residuals have a slice for PC 0, while the other
        // three cubes begin at PC 1.
        int first;
    };
    for (const Cube& c : {Cube{"Y Residuals", r.yResiduals, 0}, Cube{"Y Predicted Calibration", r.YPredicted, 1},
                          Cube{"Y Predicted Error Validation", r.YPredictedErrorValidation, 1},
                          Cube{"Y Studentized Residuals", r.StudentizedResiduals, 1}}) {
        SCOPED_TRACE(c.tag);
        NodeMatrixDataRef* t = table(cv, c.tag);
        ASSERT_TRUE(t && t->getMat());
        const arma::mat& m = *t->getMat();
        ASSERT_EQ(m.n_rows, 60u);
        ASSERT_EQ(m.n_cols, c.cube.n_slices);
        // Table column s must equal column 0, the single response, of slice s. The tolerance of
        // 0.0 allows no rounding, since the values are merely rearranged.
        for (arma::uword s = 0; s < c.cube.n_slices; ++s)
            EXPECT_TRUE(arma::approx_equal(m.col(s), c.cube.slice(s).col(0), "absdiff", 0.0));
        EXPECT_EQ(t->getColNames().value(0), labels("PC %1", c.first, int(c.cube.n_slices)));
    }
    // The slices are gathered into a matrix the node keeps itself, so the address is compared with
    // the node's accessor and not with the cube.
    EXPECT_EQ(table(cv, "Y Predicted Calibration")->getMat(), &model->YPredicted());
}

TEST(PLSModelTree, ResidualFoldersFollowTheRecordsComponentCount)
{
    ResidualSwitch on(true);
    auto model = modelWith(plsCommand(4));
    Calibration cal;
    ASSERT_EQ(run(*model, &cal), 0);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    // These pointers are used again after the next run, so a run must keep the folder nodes and
    // change just their children.
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    NodeBase* cvResiduals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Validation Residuals"), false);
    ASSERT_TRUE(residuals && cvResiduals);
    auto tags = [](const NodeBase* f) {
        QStringList out;
        for (const NodeBase* child : f->GetChildren())
            out << child->GetTag();
        return out;
    };
    // Four components give five tables, PC 0 to PC 4.
    EXPECT_EQ(tags(residuals), labels("X Residuals [PC %1]", 0, 5));
    EXPECT_EQ(tags(cvResiduals), labels("X Validation Residuals [PC %1]", 0, 5));
    // The number in the tag is also the index of the field cell, because cell 0 belongs to PC 0.
    EXPECT_EQ(table(residuals, "X Residuals [PC 2]")->getMat(), &model->getPLSModel()->xResiduals(2));

    // A re-run with fewer components leaves no table of the former ones.
    model->GetFirstChildOfClass<NodeCommandModelPLS>()->setParm(
        VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 2, 1, gasoline().folds,
        arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    ASSERT_EQ(run(*model, &cal), 0);
    // With two components PC 0 to PC 2 remain, and the tables for PC 3 and PC 4 must have gone.
    EXPECT_EQ(tags(residuals), labels("X Residuals [PC %1]", 0, 3));
    EXPECT_EQ(tags(cvResiduals), labels("X Validation Residuals [PC %1]", 0, 3));
    expectTablesInside(model.get(), model.get());

    // Without residual matrices the folders go.
    gCalculate_x_residual = false;
    // The guard still restores the value from before the test, whatever was assigned since. The
    // two residual folder pointers are not touched after this run, which removes those nodes.
    ASSERT_EQ(run(*model, &cal), 0);
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Validation Residuals"), false));
}

TEST(PLSModelTree, RebuildingKeepsOneNodePerTagAndTheGUIDs)
{
    auto model = modelWith(plsCommand(5));
    Calibration cal;
    ASSERT_EQ(run(*model, &cal), 0);
    // Taken before the second run. Equal lists afterwards mean that nodes were found again and
    // reused, in the same order, instead of being replaced by new ones with new GUIDs.
    const QStringList guids = guidsOf(model.get());
    const QStringList scoreRows = table(folder(model.get(), NodeBase::NT_NodeFoldResult), "X Scores")->getRowGUIDs();
    ASSERT_EQ(run(*model, &cal), 0);
    EXPECT_EQ(guidsOf(model.get()), guids);
    expectUniqueTags(model.get());
    EXPECT_EQ(table(folder(model.get(), NodeBase::NT_NodeFoldResult), "X Scores")->getRowGUIDs(), scoreRows);
}

TEST(PLSModelTree, SetModelAndCloneLeaveNoSurplusNodes)
{
    std::unique_ptr<NodeModelPLS> model = builtModel(10);
    std::unique_ptr<NodeModelPLS> small = builtModel(3);
    // A three-component model built from scratch gives the expected size. It is kept as a number
    // because small is destroyed further down.
    const int smallCount = countNodes(small.get());

    // Goes from ten components to three, so nodes that fitted the larger record must not be left
    // over.
    model->setPLSModel(*small->getPLSModel());
    EXPECT_EQ(countNodes(model.get()), smallCount);
    expectUniqueTags(model.get());
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    EXPECT_EQ(table(modeling, "Hotelling T2")->getColNames().value(0), labels("PC %1", 1, 3));
    // The four folders follow the command, in their order.
    QList<NodeBase::NodeType> order;
    // The overview folder has the general type NT_NodeFold; the other three folders have types of
    // their own.
    for (const NodeBase* child : model->GetChildren())
        order << child->GetNodeType();
    EXPECT_EQ(order, (QList<NodeBase::NodeType>{NodeBase::NT_NodeCommandModelPLS, NodeBase::NT_NodeFold,
                                                 NodeBase::NT_NodeFoldResult, NodeBase::NT_NodeFoldValidation,
                                                 NodeBase::NT_NodeFoldPlots}));

    // A setPLSModel on a node without folders builds them.
    NodeModelPLS bare(QStringLiteral("bare"));
    bare.setPLSModel(*small->getPLSModel());
    EXPECT_EQ(countNodes(&bare), smallCount - 1);  // no command

    std::unique_ptr<NodeBase> copy(small->Clone());
    auto* clone = qobject_cast<NodeModelPLS*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getPLSModel(), *small->getPLSModel());
    EXPECT_EQ(countNodes(clone), smallCount);
    expectUniqueTags(clone);
    small.reset();  // the copy depends on nothing of the source
    // The source is gone by now, so a table still pointing into it shows up as an address outside
    // the clone.
    expectTablesInside(clone, clone);

    NodeModelPLS target(QStringLiteral("target"));
    target.CloneFrom(*clone);
    // The target started without a command, so reaching the full count means that the command
    // child was copied too.
    EXPECT_EQ(countNodes(&target), smallCount);
    expectTablesInside(&target, &target);
}

TEST(PLSModelTree, DiagnosticsColumnNamesFollowTheColumnCount)
{
    struct Case
    {
        arma::uword cols;
        // An empty list stands for a column count without known names, for which the table must
        // show nothing.
        QStringList names;
    };
    // The short layout is no prefix of the long one: PRESS is column 2 of nine but column 6 of
    // twelve, counting from 0. Names therefore have to be chosen by the exact count, and ten
    // columns match neither layout.
    const std::vector<Case> cases = {
        {9, {"R2Y", "Q2Y", "PRESS", "RMSECV", "Bias", "SECV", "Slope", "Offset", "Correlation"}},
        {12, {"R2Y", "Q2Y", "RMSEC", "RMSECV", "SEC", "SECV", "PRESS", "RPD", "Bias", "Slope", "Offset", "Correlation"}},
        {10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cols);
        VLT::PLS1::PLS1_Model record;
        // The values play no part, only the shape does. Five rows must give the labels PC 1 to PC
        // 5.
        record.PredictionDiagnostics = arma::randu(5, c.cols);
        NodeModelPLS model(QStringLiteral("PLS"));
        model.setPLSModel(record);
        NodeMatrixDataRef* t = table(overview(&model), "Prediction Diagnostics");
        ASSERT_TRUE(t);
        if (c.names.isEmpty()) {
            EXPECT_TRUE(t->getColNames().value(0).isEmpty());
            // The node itself stays and keeps its name. A null matrix and an empty one are both
            // accepted as showing nothing.
            EXPECT_TRUE(!t->getMat() || t->getMat()->is_empty());
            EXPECT_EQ(t->GetName(), QStringLiteral("Prediction Diagnostics"));
        } else {
            EXPECT_EQ(t->getMat(), &model.getPLSModel()->PredictionDiagnostics);
            EXPECT_EQ(t->getRowNames().value(0), labels("PC %1", 1, 5));
            EXPECT_EQ(t->getColNames().value(0), c.names);
        }
    }
}
