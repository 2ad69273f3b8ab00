/*
 * Runs OPLS and OPLS-DA models with new samples and checks the validation and prediction nodes
 * that come out: their folders, tables, labels, plots, messages, return codes and stored records.
 * Models does the shared set-up, so a test can take finished nodes from it with child and reach
 * their tables through tableIn. Nodes that a test builds itself get their data and model straight
 * through Apply2Matrix. Residual views appear only when residuals are switched on before the run,
 * so the switch comes ahead of Models where a test needs them.
 */
#include "../models/OPLSModelFixture.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "core/VeltraneDLL.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/NodeModelOPLSDAPrediction.h"
#include "prediction/NodeModelOPLSPrediction.h"
#include "validation/NodeModelOPLSDAValidation.h"
#include "validation/NodeModelOPLSValidation.h"

#include <functional>

using namespace oplsmodeltest;

namespace {

// Tags of the direct children only, in child order, so comparing the list checks the order as
// well.
QStringList childTags(const NodeBase* node)
{
    QStringList out;
    for (const NodeBase* child : node->GetChildren())
        out << child->GetTag();
    return out;
}

// Spectra of the rows first..last of the gasoline data with all three responses.
std::unique_ptr<Spectra> rows(arma::uword first, arma::uword last, arma::uword columns = 401)
{
    // Both ends are inclusive and count from 0, so rows(40, 49) gives 10 samples. The last column
    // index is columns - 1; columns must be at least 1, since 0 would wrap round in the unsigned
    // type.
    return std::make_unique<Spectra>(gasoline().X.submat(first, 0, last, columns - 1),
                                     gasoline().y.col(0).rows(first, last), classes().rows(first, last));
}

// OPLS and OPLS-DA models of two orthogonal components on samples 1..40, each
// run with samples 41..50 as validation and as prediction data: their first
// two children after the folders are the validation and the prediction node.
struct Models
{
    std::unique_ptr<NodeModelOPLS> opls = oplsModel(2);
    std::unique_ptr<NodeModelOPLSDA> oplsda = oplsdaModel(2);
    QList<Msg> messages;

    Models()
    {
        // Connected before Apply2Matrix so that the start messages are caught. The lambda keeps
        // this, so the object has to stay where it was built.
        for (NodeBase* model : {static_cast<NodeBase*>(opls.get()), static_cast<NodeBase*>(oplsda.get())}) {
            // Folds of the fixture are for 60 samples: the models make their own.
            QObject::connect(model, &NodeBase::reportMsg, [this](QSharedPointer<Msg> m) { messages << *m; });
        }
        auto cal = rows(0, 39);
        auto newData = rows(40, 49);
        VLT_VeltraneDLL_Control_Data control;
        // EXPECT and not ASSERT, because a constructor cannot use the return that ASSERT needs;
        // the test goes on after a failed run and has to check the nodes it takes.
        EXPECT_EQ(opls->Apply2Matrix(cal.get(), nullptr, nullptr, newData.get(), newData.get(), {"Octane"}, control),
                  0);
        EXPECT_EQ(
            oplsda->Apply2Matrix(cal.get(), nullptr, nullptr, newData.get(), newData.get(), {"Class"}, control), 0);
    }
    template <class Node>
    Node* child(NodeBase* model) const
    {
        return model->GetFirstChildOfClass<Node>();
    }
};

// "Results" picks the result folder by its node type and not by tag; another name is taken as the
// tag of a plain folder. The table itself is found by tag, which it keeps when the user renames
// it.
NodeMatrixDataRef* tableIn(NodeBase* node, const char* folder, const char* tag)
{
    NodeBase* f = QString::fromLatin1(folder) == "Results"
                      ? node->GetSubNode(NodeBase::NT_NodeFoldResult, false)
                      : node->GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(folder), false);
    return table(f, QString::fromLatin1(tag));
}

} // namespace

TEST(OPLSNewSamples, FourNodesTheirTablesLabelsPlotsAndMessages)
{
    // Has to come before Models: the residual folders checked below are filled in the run that the
    // constructor makes.
    ResidualSwitch on(true);
    Models m;
    auto* oplsValidation = m.child<NodeModelOPLSValidation>(m.opls.get());
    auto* oplsPrediction = m.child<NodeModelOPLSPrediction>(m.opls.get());
    auto* daValidation = m.child<NodeModelOPLSDAValidation>(m.oplsda.get());
    auto* daPrediction = m.child<NodeModelOPLSDAPrediction>(m.oplsda.get());
    ASSERT_TRUE(oplsValidation && oplsPrediction && daValidation && daPrediction);
    // Validation first, then prediction, after the command and the five folders.
    EXPECT_EQ(m.opls->GetChildren().indexOf(oplsValidation), 6);
    EXPECT_EQ(m.opls->GetChildren().indexOf(oplsPrediction), 7);
    EXPECT_EQ(m.oplsda->GetChildren().indexOf(daValidation), 6);
    EXPECT_EQ(oplsValidation->GetName(), QStringLiteral("New Data Validation"));
    EXPECT_EQ(oplsPrediction->GetName(), QStringLiteral("Unknown Data Prediction"));

    struct Row
    {
        const char* what;
        NodeBase* node;
        QStringList folders;         // children of the node, by tag
        const char* residualPattern; // the per-size residual views
        int plots;
        const char* hotellingLabel;  // the pattern of "Hotelling T2"'s column labels
    };
    const QString result = QStringLiteral("Results");
    // The validation nodes have an extra first folder and two more plots than the prediction
    // nodes, 14 against 12. The residual views of OPLS are labelled with the plain number and
    // those of OPLS-DA with "1+" before it.
    const std::vector<Row> nodes = {
        {"OPLS validation", oplsValidation, {"Overview", "Orthogonal", result, "Plots"}, "X Residuals [PC %1]", 14,
         "PC 1+%1"},
        {"OPLS prediction", oplsPrediction, {"Orthogonal", result, "Plots"}, "X Residuals [PC %1]", 12, "PC 1+%1"},
        {"OPLS-DA validation", daValidation, {"Overview", "Orthogonal", result, "Plots"}, "X Residuals [PC 1+%1]",
         14, "PC 1+%1"},
        {"OPLS-DA prediction", daPrediction, {"Orthogonal", result, "Plots"}, "X Residuals [PC 1+%1]", 12,
         "PC 1+%1"},
    };
    for (const Row& r : nodes) {
        SCOPED_TRACE(r.what);
        QStringList folders = childTags(r.node);
        EXPECT_EQ(folders.size(), r.folders.size());
        NodeBase* results = r.node->GetSubNode(NodeBase::NT_NodeFoldResult, false);
        ASSERT_TRUE(results);
        // The real tags of the result and plot folders are swapped for fixed words at the same
        // position, so the comparison below still checks the order. Both must be direct children,
        // as indexOf would give -1 otherwise.
        folders[folders.indexOf(results->GetTag())] = result;
        NodeBase* plotFolder = r.node->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        folders[folders.indexOf(plotFolder->GetTag())] = QStringLiteral("Plots");
        EXPECT_EQ(folders, r.folders);

        NodeMatrixDataRef* orth = tableIn(r.node, "Orthogonal", "X Scores");
        ASSERT_TRUE(orth && orth->getMat());
        EXPECT_EQ(orth->getMat()->n_rows, 10u);
        EXPECT_EQ(orth->getMat()->n_cols, 2u);
        EXPECT_EQ(orth->getColNames().value(0), (QStringList{"PC 1", "PC 2"}));
        EXPECT_EQ(orth->getColNamesTitles(), QVector<QString>{"PC #"});
        NodeMatrixDataRef* scores = tableIn(r.node, "Results", "X Scores");
        ASSERT_TRUE(scores);
        // Two orthogonal components give three model sizes, with 0, 1 and 2 of them, so the labels
        // run from "PC 1+0" to "PC 1+2".
        EXPECT_EQ(scores->getColNames().value(0), labels("PC 1+%1", 0, 3));
        EXPECT_EQ(tableIn(r.node, "Results", "Hotelling T2")->getColNames().value(0), labels(r.hotellingLabel, 0, 3));
        EXPECT_EQ(scores->getRowGUIDs().size(), 10);
        NodeBase* residuals = results->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
        ASSERT_TRUE(residuals);
        EXPECT_EQ(childTags(residuals), labels(r.residualPattern, 0, 3));

        // The plots: no biplot, orthogonal scores, three of them counting orthogonal components.
        ASSERT_EQ(plotFolder->GetChildren().size(), r.plots);
        QStringList plotTags = childTags(plotFolder);
        EXPECT_FALSE(plotTags.contains("BiPlot"));
        EXPECT_TRUE(plotTags.contains("Orthogonal Scores"));
        QStringList orthNodes;
        for (NodeBase* p : plotFolder->GetChildren()) {
            // A plot without this property gives an invalid QVariant, which toBool turns into
            // false, so only plots that set it are listed.
            if (p->property("IsOrthNode").toBool())
                orthNodes << p->GetTag();
            EXPECT_GE(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, 1) << p->GetTag().toStdString();
        }
        EXPECT_EQ(orthNodes, (QStringList{"Hotelling's T2 / Leverage", "Influence2", "Predicted"}));
        auto* orthScores = qobject_cast<NodePredictionBaseScores*>(
            plotFolder->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, "Orthogonal Scores", false));
        ASSERT_TRUE(orthScores);
        // Compared by address: the plot must refer to the new samples' table in this node and, for
        // the calibration samples, to the table in the model above it.
        EXPECT_EQ(orthScores->m_preMatrix, orth);
        EXPECT_EQ(orthScores->m_calMatrix, table(orthogonal(r.node->GetParent()), "X Scores"));
        EXPECT_EQ(orthScores->m_hotellingT2Ellipse, nullptr);
    }

    // Diagnostics: OPLS rows count model sizes from 0, OPLS-DA from 1.
    NodeMatrixDataRef* oplsDiag = tableIn(oplsValidation, "Overview", "Prediction Diagnostics");
    ASSERT_TRUE(oplsDiag && oplsDiag->getMat());
    // One row for each model size from 0 to 2. The column counts differ by kind: 12 here, 10 for
    // OPLS-DA below.
    EXPECT_EQ(oplsDiag->getMat()->n_rows, 3u);
    EXPECT_EQ(oplsDiag->getMat()->n_cols, 12u);
    EXPECT_EQ(oplsDiag->getRowNames().value(0), labels("PC 1+%1", 0, 3));
    EXPECT_EQ(oplsDiag->getColNames().value(0).at(3), QStringLiteral("RMSEV"));
    NodeMatrixDataRef* daDiag = tableIn(daValidation, "Overview", "Prediction Diagnostics");
    ASSERT_TRUE(daDiag && daDiag->getMat());
    EXPECT_EQ(daDiag->getRowNames().value(0), labels("PC 1+%1", 1, 3));
    EXPECT_EQ(daDiag->getColNames().value(0).size(), 10);
    for (const char* tag : {"Specificity", "AUC", "Errors", "Sensitivity"}) {
        NodeMatrixDataRef* t = tableIn(daValidation, "Results", tag);
        ASSERT_TRUE(t && t->getMat()) << tag;
        EXPECT_EQ(t->getRowNames().value(0), labels("PC 1+%1", 0, 3)) << tag;
        EXPECT_EQ(t->getColNames().value(0), QStringList{QString::fromLatin1(tag)}) << tag;
    }

    // The models' own messages; each new-sample node's, run on its own, in its order.
    auto texts = [](const QList<Msg>& messages, NodeBase::NodeType operation) {
        // Besides collecting the texts in the order sent, this checks that each message names the
        // expected operation and is plain information.
        QStringList out;
        for (const Msg& msg : messages) {
            EXPECT_EQ(msg.operation, operation) << msg.text.toStdString();
            EXPECT_EQ(msg.state, int(Msg::Information));
            out << msg.text;
        }
        return out;
    };
    QList<Msg> opls, oplsda;
    // Whatever is not from OPLS goes to the OPLS-DA list, where texts would then report a wrong
    // operation, so a stray message cannot slip by.
    for (const Msg& msg : m.messages)
        (msg.operation == NodeBase::NT_NodeCommandModelOPLS ? opls : oplsda) << msg;
    // Full lists are compared: messages of the validation and prediction nodes that run inside the
    // model's own run must not turn up among these two.
    EXPECT_EQ(texts(opls, NodeBase::NT_NodeCommandModelOPLS),
              (QStringList{"Start O-PLS Running.", "End of OPLS Running."}));
    EXPECT_EQ(texts(oplsda, NodeBase::NT_NodeCommandModelOPLSDA),
              (QStringList{"Start O-PLS-DA Running.", "End of O-PLS-DA Running."}));
    struct Run
    {
        NodeBase* node;
        NodeModelXY* model;
        const char* response;
        NodeBase::NodeType operation;
        QStringList expected;
    };
    // Built without a model above them, so that a listener can be connected before the run; the
    // nodes in Models have already run when a test gets them.
    NodeModelOPLSValidation v1(QStringLiteral("v"));
    NodeModelOPLSPrediction p1(QStringLiteral("p"));
    NodeModelOPLSDAValidation v2(QStringLiteral("v"));
    NodeModelOPLSDAPrediction p2(QStringLiteral("p"));
    auto newData = rows(40, 49);
    // The texts are pinned exactly, including repeats, so p1 has to send its closing text twice.
    // Changing a message in a node means changing it here.
    const std::vector<Run> runs = {
        {&v1, m.opls.get(), "Octane", NodeBase::NT_NodeCommandModelOPLS,
         {"Start PLS Running.", "End of O-PLS Modeling for Prediction"}},
        {&p1, m.opls.get(), "Octane", NodeBase::NT_NodeCommandModelOPLS,
         {"Start O-PLS Modeling for Prediction", "End of O-PLS Modeling for Prediction",
          "End of O-PLS Modeling for Prediction"}},
        {&v2, m.oplsda.get(), "Class", NodeBase::NT_NodeCommandModelOPLSDA,
         {"Start O-PLS-DA Modeling for Validation", "End of O-PLS-DA Modeling for Prediction",
          "End of O-PLS-DA Modeling for Validation"}},
        {&p2, m.oplsda.get(), "Class", NodeBase::NT_NodeCommandModelOPLSDA,
         {"Start O-PLS-DA Modeling for Prediction", "End of O-PLS-DA Modeling for Prediction"}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.node->metaObject()->className());
        QList<Msg> messages;
        QObject::connect(r.node, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg> msg) { messages << *msg; });
        VLT_VeltraneDLL_Control_Data control;
        // Starts at 1 so that the 0 expected below can only come from Apply2Matrix.
        int code = 1;
        // Validation takes the response name as well; the prediction branch leaves response unused
        // because its Apply2Matrix has no argument for it.
        if (auto* v = qobject_cast<NodeValidationXY*>(r.node)) {
            NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
            code = v->Apply2Matrix(newData.get(), {r.response}, &command, *r.model, control);
        } else {
            NodeCommandPredictionXY command(QStringLiteral("commandPredictionXY"), nullptr);
            code = qobject_cast<NodePredictionXY*>(r.node)->Apply2Matrix(newData.get(), &command, *r.model, control);
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(texts(messages, r.operation), r.expected);
    }
}

TEST(OPLSNewSamples, YPredictedShowsTheCubeAlsoAfterASetterWithoutRebuild)
{
    Models m;
    auto* validation = m.child<NodeModelOPLSValidation>(m.opls.get());
    auto* prediction = m.child<NodeModelOPLSDAPrediction>(m.oplsda.get());
    ASSERT_TRUE(validation && prediction);
    // Column k of the table must equal the first column of slice k, so a cube with three slices
    // gives three columns. The tolerance of 0 asks for exact equality.
    auto expectColumns = [](NodeMatrixDataRef* t, const arma::cube& cube) {
        ASSERT_TRUE(t && t->getMat());
        ASSERT_EQ(t->getMat()->n_cols, cube.n_slices);
        for (arma::uword k = 0; k < cube.n_slices; ++k)
            EXPECT_TRUE(arma::approx_equal(t->getMat()->col(k), cube.slice(k).col(0), "absdiff", 0.0));
    };
    expectColumns(tableIn(validation, "Results", "Y Predicted"), validation->getOPLS_Validation()->YPredicted);
    expectColumns(tableIn(prediction, "Results", "Y Predicted"), prediction->getOPLSDA_Prediction()->YPredicted);

    // Each cube is changed in a different way, so a table filled from the wrong cube cannot match.
    VLT::PLS1::OPLS1_Validation changed = *validation->getOPLS_Validation();
    changed.YPredicted += 1.0;
    changed.yResiduals -= 2.0;
    changed.YPredictedError *= 3.0;
    const QStringList guids = guidsOf(validation);
    // Passing false leaves the tree alone, as the equal GUIDs show, yet the tables must be brought
    // up to date: they show cube slices as the columns of one matrix and cannot simply point at
    // the cube.
    validation->setOPLS_Validation(changed, false);
    EXPECT_EQ(guidsOf(validation), guids);
    expectColumns(tableIn(validation, "Results", "Y Predicted"), changed.YPredicted);
    expectColumns(tableIn(validation, "Results", "Y Residuals"), changed.yResiduals);
    expectColumns(tableIn(validation, "Results", "Y Predicted Errors"), changed.YPredictedError);

    VLT::PLS1::OPLS1_LDA_Prediction other = *prediction->getOPLSDA_Prediction();
    other.YPredicted *= -1.0;
    prediction->setOPLSDA_Prediction(other, false);
    expectColumns(tableIn(prediction, "Results", "Y Predicted"), other.YPredicted);
}

TEST(OPLSNewSamples, FailuresGiveTheirCodesAndBuildNothing)
{
    Models m;
    std::unique_ptr<NodeModelPLS> pls = plsmodeltest::builtModel(2);
    auto newData = rows(40, 49);
    auto narrow = rows(40, 49, 300);
    std::unique_ptr<NodeMatrix> empty = std::make_unique<NodeMatrix>(QStringLiteral("empty"));
    struct Case
    {
        const char* what;
        NodeMatrix* matrix;
        QStringList yNames;
        bool rightModel;
        int code;
        int messages;  // sent before the failure
    };
    // Code -1 covers a missing or empty matrix, unusable names and a wrong model; -2 is for data
    // with 300 columns against a model built on 401. The first four fail before anything is sent,
    // the last two after one message.
    const std::vector<Case> cases = {
        {"no matrix", nullptr, {"Octane"}, true, -1, 0},
        {"empty matrix", empty.get(), {"Octane"}, true, -1, 0},
        {"two names", newData.get(), {"Octane", "Class"}, true, -1, 0},
        {"unknown title", newData.get(), {"Density"}, true, -1, 0},
        {"model of another kind", newData.get(), {"Octane"}, false, -1, 1},
        {"other column count", narrow.get(), {"Octane"}, true, -2, 1},
    };
    // Runs either kind of node on its own and returns the code with the number of messages. The
    // plain PLS model takes the place of the right one when rightModel is false.
    auto run = [&](NodeBase& node, const Case& c, NodeModelXY& model) {
        int sent = 0;
        QObject::connect(&node, &NodeBase::reportMsg, [&sent](QSharedPointer<Msg>) { ++sent; });
        VLT_VeltraneDLL_Control_Data control;
        int code = 0;
        if (auto* v = qobject_cast<NodeValidationXY*>(&node)) {
            NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
            code = v->Apply2Matrix(c.matrix, c.yNames, &command, c.rightModel ? model : *pls, control);
        } else {
            NodeCommandPredictionXY command(QStringLiteral("commandPredictionXY"), nullptr);
            code = qobject_cast<NodePredictionXY*>(&node)->Apply2Matrix(c.matrix, &command,
                                                                        c.rightModel ? model : *pls, control);
        }
        return std::make_pair(code, sent);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The validation nodes need the response name; the prediction nodes do not read it.
        NodeModelOPLSValidation oplsValidation(QStringLiteral("v"));
        // New nodes for every case, so that children left by an earlier case cannot blur the check
        // for empty trees.
        NodeModelOPLSDAValidation daValidation(QStringLiteral("v"));
        NodeModelOPLSPrediction oplsPrediction(QStringLiteral("p"));
        NodeModelOPLSDAPrediction daPrediction(QStringLiteral("p"));
        const auto ov = run(oplsValidation, c, *m.opls);
        EXPECT_EQ(ov.first, c.code);
        EXPECT_EQ(ov.second, c.messages);
        // OPLS-DA validation reports nothing for a model of another kind.
        Case da = c;
        // The replacement keeps the meaning of each case: "Octane" becomes "Class", two names stay
        // two, and "Density" is still unknown to the model.
        da.yNames.replaceInStrings(QStringLiteral("Octane"), QStringLiteral("Class"));
        const auto dv = run(daValidation, da, *m.oplsda);
        EXPECT_EQ(dv.first, c.code);
        EXPECT_EQ(dv.second, std::string(c.what) == "model of another kind" ? 0 : c.messages);
        // Prediction gets no names, so these two cases are ordinary runs for it and return 0. That
        // is why the checks for the message count and for missing children skip them.
        const bool nameOnly = std::string(c.what) == "two names" || std::string(c.what) == "unknown title";
        for (NodeBase* node : {static_cast<NodeBase*>(&oplsPrediction), static_cast<NodeBase*>(&daPrediction)}) {
            const auto p = run(*node, c, node == &oplsPrediction ? static_cast<NodeModelXY&>(*m.opls)
                                                                 : static_cast<NodeModelXY&>(*m.oplsda));
            EXPECT_EQ(p.first, nameOnly ? 0 : c.code);
            if (!nameOnly) {
                EXPECT_EQ(p.second, c.messages);
            }
        }
        // A failed run must leave the node without a half-built tree.
        for (NodeBase* node : {static_cast<NodeBase*>(&oplsValidation), static_cast<NodeBase*>(&daValidation)})
            EXPECT_TRUE(node->GetChildren().isEmpty());
        if (!nameOnly) {
            for (NodeBase* node : {static_cast<NodeBase*>(&oplsPrediction), static_cast<NodeBase*>(&daPrediction)})
                EXPECT_TRUE(node->GetChildren().isEmpty());
        }
    }
}

TEST(OPLSNewSamples, RebuildReloadAndCloneKeepChildrenGUIDsAndNames)
{
    ResidualSwitch on(true);
    Models m;
    auto* validation = m.child<NodeModelOPLSValidation>(m.opls.get());
    auto* daPrediction = m.child<NodeModelOPLSDAPrediction>(m.oplsda.get());
    ASSERT_TRUE(validation && daPrediction);
    tableIn(validation, "Results", "X Scores")->SetName(QStringLiteral("My scores"));

    // A second build finds everything again.
    const QStringList before = guidsOf(validation);
    auto newData = rows(40, 49);
    VLT_VeltraneDLL_Control_Data control;
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    // The same data goes onto the existing tree again: folders and tables must be found and
    // reused, which the unchanged GUIDs and the user's name show.
    ASSERT_EQ(validation->Apply2Matrix(newData.get(), {"Octane"}, &command, *m.opls, control), 0);
    EXPECT_EQ(guidsOf(validation), before);
    EXPECT_EQ(tableIn(validation, "Results", "X Scores")->GetName(), QStringLiteral("My scores"));

    // A project file brings back the same trees.
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(m.opls.release());
    root->PushBackChildNode(m.oplsda.release());
    const QStringList guids = guidsOf(root.get());
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // Drops the whole tree before reopening, so that what is checked comes from the file alone.
    // The pointers validation and daPrediction must not be used from here on.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    auto* reValidation = reopened->GetFirstChildOfClass<NodeModelOPLS>()->GetFirstChildOfClass<NodeModelOPLSValidation>();
    ASSERT_TRUE(reValidation);
    EXPECT_EQ(tableIn(reValidation, "Results", "X Scores")->GetName(), QStringLiteral("My scores"));
    // After loading, the table must point into the loaded record again and the node must have
    // found its model; neither address can come from a file.
    EXPECT_EQ(tableIn(reValidation, "Results", "X Scores")->getMat(), &reValidation->getOPLS_Validation()->xScores);
    EXPECT_EQ(reValidation->linkedModel(), reopened->GetFirstChildOfClass<NodeModelOPLS>());

    // A copy of the model copies its children with their trees.
    auto* reModel = reopened->GetFirstChildOfClass<NodeModelOPLSDA>();
    std::unique_ptr<NodeBase> copy(reModel->Clone());
    auto* copiedPrediction = copy->GetFirstChildOfClass<NodeModelOPLSDAPrediction>();
    auto* sourcePrediction = reModel->GetFirstChildOfClass<NodeModelOPLSDAPrediction>();
    ASSERT_TRUE(copiedPrediction && sourcePrediction);
    EXPECT_EQ(childTags(copiedPrediction), childTags(sourcePrediction));
    EXPECT_EQ(plsmodeltest::countNodes(copiedPrediction), plsmodeltest::countNodes(sourcePrediction));
    // The copy's table shows the copy's own record, not that of its source.
    EXPECT_EQ(tableIn(copiedPrediction, "Orthogonal", "X Scores")->getMat(),
              &copiedPrediction->getOPLSDA_Prediction()->Tortho);

    // A rebuild without residual matrices leaves no residual views.
    gCalculate_x_residual = false;
    // Runs on the loaded node, which already has a tree with residual views from the file, so the
    // rebuild has to remove the folder and not just leave it unfilled.
    ASSERT_EQ(reValidation->Apply2Matrix(newData.get(), {"Octane"}, &command,
                                         *reopened->GetFirstChildOfClass<NodeModelOPLS>(), control),
              0);
    EXPECT_FALSE(reValidation->GetSubNode(NodeBase::NT_NodeFoldResult, false)
                     ->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));
}

// Validation and prediction nodes of one kind share the element name and differ in the number of
// child elements: 31 against 18 for OPLS, 33 against 18 for OPLS-DA. An element added to a stored
// record changes these numbers.
TEST(OPLSNewSamples, RecordsAreStoredUnderTheirElements)
{
    Models m;
    struct Case
    {
        NodeBase* node;
        const char* element;
        int children;
    };
    auto* daValidation = m.child<NodeModelOPLSDAValidation>(m.oplsda.get());
    for (const Case& c : {Case{m.child<NodeModelOPLSPrediction>(m.opls.get()), "OPLSPrediction", 18},
                          Case{m.child<NodeModelOPLSValidation>(m.opls.get()), "OPLSPrediction", 31},
                          Case{m.child<NodeModelOPLSDAPrediction>(m.oplsda.get()), "OPLSDAPrediction", 18},
                          Case{daValidation, "OPLSDAPrediction", 33}}) {
        SCOPED_TRACE(c.element);
        QDomDocument doc;
        QDomElement element = VltTest::newRoot(doc);
        {
            VltTest::WriteSession write;
            c.node->Save2XML_Content(doc, element);
        }
        const QDomElement record = element.firstChildElement(QString::fromLatin1(c.element));
        ASSERT_FALSE(record.isNull());
        int n = 0;
        for (QDomElement e = record.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            ++n;
        EXPECT_EQ(n, c.children);
        EXPECT_EQ(record.attributes().count(), 4);
    }
    // A fresh record's settings are zero before any run.
    NodeModelOPLSDAValidation fresh(QStringLiteral("fresh"));
    // The record exists before any run, so the getter can be dereferenced on a fresh node.
    EXPECT_EQ(fresh.getOPLSDA_Validation()->CenterMethod, 0);
    EXPECT_EQ(fresh.getOPLSDA_Validation()->nPC, 0);
}
