// The prediction and validation nodes of the SVC and SVR models: runs and
// their refusals, the result trees, the records against direct calls, and
// the nodes after save, reload and clone, the refresh of their trees in
// place and the stream form of their records.

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "../models/MLRKNNFixture.h"
#include "../models/PLSModelFixture.h"
#include "../models/SVMFixture.h"
#include "../validation/ValidationFixture.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelSVC.h"
#include "models/NodeModelSVR.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/NodeModelSVCPrediction.h"
#include "prediction/NodeModelSVRPrediction.h"
#include "svm/SVMModels.h"
#include "validation/NodeModelSVCValidation.h"
#include "validation/NodeModelSVRValidation.h"

#include <QDomDocument>

using namespace mlrknntest;
using svmtest::svmCommand;
using validationtest::Messages;

namespace {

// An SVC model of the 120 iris training samples.
std::unique_ptr<NodeModelSVC> svcModel(const NodeMatrix* validation = nullptr, const NodeMatrix* prediction = nullptr)
{
    // Both table arguments are optional. With neither, the model comes back trained only, and the
    // tests run the prediction and validation nodes on it by hand.
    auto training = irisTraining();
    BatchRun<NodeModelSVC> run(*training, svmCommand<NodeCommandModelSVC>(C_SVC), {"Species"}, validation,
                               prediction);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing; a
    // failed run is recorded and the test goes on with the model it got.
    EXPECT_EQ(run.result, 0);
    return std::move(run.model);
}

// Gasoline spectra (first 100 wavelengths) of samples first..last with octane.
std::unique_ptr<plsmodeltest::Calibration> gasoline(arma::uword first, arma::uword last)
{
    // Armadillo's bounds are zero-based and include both ends: columns 0 to 99 are 100
    // wavelengths, and gasoline(50, 59) holds ten samples.
    return std::make_unique<plsmodeltest::Calibration>(plsmodeltest::gasoline().X.submat(first, 0, last, 99),
                                                       plsmodeltest::gasoline().y.col(0).rows(first, last));
}

// An SVR model of gasoline samples 1..50.
std::unique_ptr<NodeModelSVR> svrModel(const NodeMatrix* validation = nullptr, const NodeMatrix* prediction = nullptr)
{
    // Training takes rows 0 to 49, so the new data of the tests, which begins at row 50, shares no
    // sample with it.
    auto training = gasoline(0, 49);
    BatchRun<NodeModelSVR> run(*training, svmCommand<NodeCommandModelSVR>(EPSILON_SVR), {"Octane"}, validation,
                               prediction);
    EXPECT_EQ(run.result, 0);
    return std::move(run.model);
}

// Runs a prediction node as a model would, but with a bare command, and returns the node's own
// code: 0 for success, negative for a refusal.
int predict(NodePredictionXY& node, NodeMatrix* data, const NodeModelXY& model)
{
    NodeCommandPredictionXY command(QStringLiteral("commandPredictionX"), nullptr);
    return node.Apply2Matrix(data, &command, model, VLT_VeltraneDLL_Control_Data());
}

// The same for a validation node. yNames picks the reference column out of the Y part of data by
// its title.
int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& model, const QStringList& yNames)
{
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    return node.Apply2Matrix(data, yNames, &command, model, VLT_VeltraneDLL_Control_Data());
}

// The folder that holds a node's result tables. It is null as long as the node has no results, and
// the refusal cases rely on that, so a caller that needs the tree checks the pointer first.
NodeBase* resultsOf(NodeBase* node)
{
    return node->GetSubNode(NodeBase::NT_NodeFoldResult, false);
}

} // namespace

// One table of cases drives both kinds of node. A refusal is judged by its code, its messages and
// the missing result folder; a success also by the tree and by a direct call to the algorithm.
TEST(SVMPredictionNodes, RunsAndRefusals)
{
    auto svc = svcModel();
    auto svr = svrModel();
    auto fiveIris = std::make_unique<Table>("Five", iris().X.rows(0, 4), iris().classes.rows(0, 4),
                                            QVector<QString>{"Species"});
    // Five rows of three variables. The iris model was trained on four and the gasoline model on
    // 100, so this one table gives the -2 refusal for both kinds.
    auto threeColumns = std::make_unique<Table>("Narrow", iris().X.submat(0, 0, 4, 2), iris().classes.rows(0, 4),
                                                QVector<QString>{"Species"});
    auto fiveGasoline = gasoline(50, 54);
    // A matrix that exists and has three rows but no columns, as opposed to the null pointer of
    // the case before it; both are refused with -1.
    NodeMatrix noColumns(QStringLiteral("No columns"), arma::mat(3, 0), true, true);
    struct Case
    {
        const char* what;
        bool regression;
        NodeMatrix* data;
        const NodeModelXY* model;
        int code;
        QStringList messages;
    };
    // The SVR node announces its start before it looks at the kind of model and the number of
    // variables, so those two refusals still carry this text. A null matrix is refused earlier and
    // stays silent. The SVC node sends no start message, which is why its refusals expect an empty
    // list.
    const QStringList svrStart{"Start SVR Modeling for Prediction"};
    const Case cases[] = {
        {"SVC, no matrix", false, nullptr, svc.get(), -1, {}},
        {"SVC, no columns", false, &noColumns, svc.get(), -1, {}},
        {"SVC, model of the other kind", false, fiveIris.get(), svr.get(), -1, {}},
        {"SVC, three of four variables", false, threeColumns.get(), svc.get(), -2, {}},
        {"SVC", false, fiveIris.get(), svc.get(), 0, {"End of SVC Modeling for Prediction"}},
        {"SVR, no matrix", true, nullptr, svr.get(), -1, {}},
        {"SVR, model of the other kind", true, fiveGasoline.get(), svc.get(), -1, svrStart},
        {"SVR, three variables", true, threeColumns.get(), svr.get(), -2, svrStart},
        {"SVR", true, fiveGasoline.get(), svr.get(), 0, svrStart + QStringList{"End of SVR Modeling for Prediction"}},
    };
    // Each case gets a node of its own, so results left by an earlier success can't hide a refusal
    // that fails to happen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<NodePredictionXY> node;
        if (c.regression)
            node = std::make_unique<NodeModelSVRPrediction>(QStringLiteral("Unknown Data Prediction"));
        else
            node = std::make_unique<NodeModelSVCPrediction>(QStringLiteral("Unknown Data Prediction"));
        Messages messages(*node);
        EXPECT_EQ(predict(*node, c.data, *c.model), c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        // The operation code tells which kind of node sent the message. The loop checks nothing on
        // an empty list, so it depends on the comparison of the texts above.
        for (const auto& m : messages.list) {
            EXPECT_EQ(m.state, 0);
            EXPECT_EQ(m.operation, c.regression ? 0x21600 : 0x21900);
        }
        // A refused run must not leave an empty or half-built result folder behind.
        if (c.code != 0) {
            EXPECT_FALSE(resultsOf(node.get()));
            continue;
        }
        NodeBase* results = resultsOf(node.get());
        ASSERT_TRUE(results);
        EXPECT_EQ(results->GetName(), "Prediction");
        ASSERT_EQ(results->GetChildren().size(), 1);
        auto* y = qobject_cast<NodeMatrix*>(results->GetChildren().first());
        ASSERT_TRUE(y && y->getMat());
        EXPECT_EQ(y->GetTag(), "Y Predicted");
        EXPECT_EQ(arma::size(*y->getMat()), arma::size(5, 1));
        EXPECT_EQ(y->getColNames(), QVector<QStringList>{QStringList{"PC 1"}});
        EXPECT_EQ(y->getColNamesTitles(), QVector<QString>{"PC #"});
        // The predicted rows keep the GUIDs of the samples they belong to, and the table carries
        // the Y part of the data along.
        EXPECT_EQ(y->getRowGUIDs(), c.data->getRowGUIDs());
        EXPECT_TRUE(same(*y->getY(), *c.data->getY()));
        EXPECT_EQ(node->get_GUID_Model(), c.model->GetGUID());
        EXPECT_TRUE(node->GetDescription().contains("Unknown Data Prediction"));
        if (c.regression) {
            // The same algorithm called without the node gives the expected values, so the test
            // needs no stored numbers and only asks whether the node passes data and model through
            // unchanged.
            VLT::SVM::SVR_Prediction direct;
            ASSERT_EQ(VLT::SVM::svr4new(*c.data->getMat(), *svr->getSVRModel(), direct), 0);
            const auto& r = *static_cast<NodeModelSVRPrediction*>(node.get())->getSVR_Prediction();
            EXPECT_TRUE(same(r.YPredicted, direct.YPredicted));
            // Addresses are compared here, not values: the table has to show the matrix inside the
            // node's record, so that both can't drift apart.
            EXPECT_EQ(y->getMat(), &r.YPredicted);
            EXPECT_EQ(r.CenterMethod, -1);
        } else {
            VLT::SVM::SVC_Prediction direct;
            ASSERT_EQ(VLT::SVM::svc4new(*c.data->getMat(), *svc->getSVCModel(), direct), 0);
            const auto& r = *static_cast<NodeModelSVCPrediction*>(node.get())->getSVC_Prediction();
            EXPECT_TRUE(same(r.YPredicted, direct.YPredicted));
            EXPECT_EQ(y->getMat(), &r.YPredicted);
            // The training classes of these five samples come back.
            EXPECT_TRUE(same(r.YPredicted, iris().classes.rows(0, 4)));
        }
    }
}

// The reference is built from the model's own answers, which fixes the accuracy in advance: 15 of
// 20 samples agree, so it is 75 whatever the model's quality.
TEST(SVMValidationNodes, SVCAccuracyAndTheChoiceOfTheReferenceColumn)
{
    auto svc = svcModel();
    // Twenty new samples whose reference is the model's own class for 15 of
    // them and another class for the first five; the third Y column repeats
    // the title of the second with other values.
    const arma::mat x = iris().X.rows(iris().test.head(20));
    VLT::SVM::SVC_Prediction labels;
    ASSERT_EQ(VLT::SVM::svc4new(x, *svc->getSVCModel(), labels), 0);
    arma::mat reference = labels.YPredicted;
    // A label of 1 becomes 2 and any other label becomes 1, so a 3 turns into 1 as well. The new
    // value therefore never equals the model's label, and these five samples are sure to count as
    // wrong.
    for (arma::uword i = 0; i < 5; ++i)
        reference(i) = reference(i) == 1.0 ? 2.0 : 1.0;
    // The third column is a trap: it has the title of the second but holds the model's own labels,
    // so a node that took the last match would report 100 and not 75.
    Table data("Twenty", x, arma::join_rows(arma::zeros(20), reference, labels.YPredicted), {"Index", "Species", "Species"});

    // namesKept says whether the node has already stored the Y names and the model's GUID when it
    // returns. A refusal for the wrong number of names comes before that step, while a title that
    // isn't found or a model of the other kind is refused after it.
    struct Case
    {
        const char* what;
        QStringList yNames;
        const NodeModelXY* model;
        int code;
        bool namesKept;
    };
    auto svr = svrModel();
    // Exactly one name is accepted, and titles are matched with their case, so "species" doesn't
    // find "Species". The success comes last and uses the same name as the case before it, which
    // leaves the model as the only difference between the two.
    const Case cases[] = {
        {"no name", {}, svc.get(), -1, false},
        {"two names", {"Species", "Index"}, svc.get(), -1, false},
        {"name in another case", {"species"}, svc.get(), -1, true},
        {"model of the other kind", {"Species"}, svr.get(), -1, true},
        {"first matching column", {"Species"}, svc.get(), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelSVCValidation node(QStringLiteral("New Data Validation"));
        Messages messages(node);
        EXPECT_EQ(validate(node, &data, *c.model, c.yNames), c.code);
        EXPECT_EQ(node.getYNames(), c.namesKept ? c.yNames : QStringList());
        EXPECT_EQ(node.get_GUID_Model(), c.namesKept ? c.model->GetGUID() : QString());
        if (c.code != 0) {
            // Unlike the SVR prediction node, this one refuses without any message.
            EXPECT_TRUE(messages.list.empty());
            EXPECT_FALSE(resultsOf(&node));
            continue;
        }
        ASSERT_EQ(messages.texts(), QStringList{"End of SVC Modeling for Prediction"});
        EXPECT_EQ(messages.list[0].operation, 0x21900);
        // The stored reference is the single chosen column. Its first five values differ from
        // those of the third column, so equality here proves that the first match was taken.
        EXPECT_TRUE(same(*node.MatY().getMat(), reference));
        EXPECT_EQ(node.MatY().getColNames(), QVector<QStringList>{QStringList{"Species"}});

        NodeBase* results = resultsOf(&node);
        ASSERT_TRUE(results);
        EXPECT_EQ(results->GetName(), "Validation");
        EXPECT_EQ(validationtest::childTags(results), (QStringList{"Accuracy", "Y Predicted"}));
        auto* accuracy = plsmodeltest::table(results, "Accuracy");
        ASSERT_TRUE(accuracy && accuracy->getMat());
        EXPECT_EQ(arma::size(*accuracy->getMat()), arma::size(1, 1));
        // The accuracy is a percentage: 15 / 20 gives 75.0, not 0.75.
        EXPECT_DOUBLE_EQ((*accuracy->getMat())(0), 75.0);
        EXPECT_EQ(accuracy->getRowNames(), QVector<QStringList>{QStringList{"Accuracy"}});
        EXPECT_EQ(accuracy->getColNames(), QVector<QStringList>{QStringList{"Accuracy"}});
        auto* y = plsmodeltest::table(results, "Y Predicted");
        ASSERT_TRUE(y && y->getMat());
        EXPECT_EQ(arma::size(*y->getMat()), arma::size(20, 1));
        EXPECT_EQ(y->getColNames(), QVector<QStringList>{QStringList{"PC 1"}});
        // Classification results have neither plots nor an Overview folder; the SVR validation
        // node below has both.
        EXPECT_FALSE(node.GetSubNode(NodeBase::NT_NodeFoldPlots, false));
        EXPECT_FALSE(node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false));

        // This overload of svc4new also takes the reference and fills a validation record,
        // accuracy included.
        VLT::SVM::SVC_Validation direct;
        ASSERT_EQ(VLT::SVM::svc4new(x, reference, *svc->getSVCModel(), direct), 0);
        EXPECT_TRUE(same(node.getSVC_Validation()->ACC, direct.ACC));
        EXPECT_TRUE(same(node.getSVC_Validation()->YPredicted, direct.YPredicted));
    }
}

// The tree is built by the run and then once more by the setter. The same check after both shows
// that the second build adds no folder, table, plot or signal connection.
TEST(SVMValidationNodes, SVRTreeInItsOrderBuiltTwiceWithoutDuplicates)
{
    auto svr = svrModel();
    auto data = gasoline(50, 59);
    NodeModelSVRValidation node(QStringLiteral("New Data Validation"));
    Messages messages(node);
    ASSERT_EQ(validate(node, data.get(), *svr, {"Octane"}), 0);
    ASSERT_EQ(messages.texts(), QStringList{"End of SVR Modeling for Prediction"});
    EXPECT_EQ(messages.list[0].operation, 0x21600);

    VLT::SVM::SVR_Validation direct;
    ASSERT_EQ(VLT::SVM::svr4new(*data->getMat(), plsmodeltest::gasoline().y.col(0).rows(50, 59), *svr->getSVRModel(),
                                direct),
              0);
    // A reference into the node, not a copy. The checks below compare the addresses of its
    // matrices with those shown by the tables, so the record has to stay where it is through the
    // second build.
    const VLT::SVM::SVR_Validation& r = *node.getSVR_Validation();
    // Pairs of pointers let one loop compare all five matrices without copying them.
    for (auto [a, b] : {std::pair(&r.YPredicted, &direct.YPredicted), std::pair(&r.YPredictedError, &direct.YPredictedError),
                        std::pair(&r.RMSE, &direct.RMSE), std::pair(&r.R2Y, &direct.R2Y),
                        std::pair(&r.PredictionDiagnostics, &direct.PredictionDiagnostics)})
        EXPECT_TRUE(same(*a, *b));

    // Run once after each build. It returns nothing so that ASSERT can be used in it, and such a
    // failure leaves only the lambda.
    auto check = [&] {
        NodeBase* overview = node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false);
        NodeBase* results = resultsOf(&node);
        NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        ASSERT_TRUE(overview && results && plots);
        // The order counts: the Overview comes before the results and the plots. The tags of the
        // other two folders are read from the nodes themselves, so only their position is tested.
        EXPECT_EQ(validationtest::childTags(&node), (QStringList{"Overview", results->GetTag(), plots->GetTag()}));
        EXPECT_EQ(validationtest::childTags(overview), QStringList{"Prediction Diagnostics"});
        auto* diagnostics = plsmodeltest::table(overview, "Prediction Diagnostics");
        EXPECT_EQ(diagnostics->getMat(), &r.PredictionDiagnostics);
        EXPECT_EQ(diagnostics->getRowNames(), QVector<QStringList>{QStringList{QString()}});
        EXPECT_EQ(diagnostics->getColNames(), QVector<QStringList>{(QStringList{"Q2Y", "RMSEP"})});
        EXPECT_EQ(validationtest::childTags(results),
                  (QStringList{"RMSEP", "Q2Y", "Y Predicted", "Y Predicted Errors"}));
        // The titles are those for new samples while the fields keep their general names: the
        // table "RMSEP" shows RMSE and "Q2Y" shows R2Y.
        EXPECT_EQ(plsmodeltest::table(results, "RMSEP")->getMat(), &r.RMSE);
        EXPECT_EQ(plsmodeltest::table(results, "RMSEP")->getColNames(), QVector<QStringList>{QStringList{"RMSEP"}});
        EXPECT_EQ(plsmodeltest::table(results, "Q2Y")->getMat(), &r.R2Y);
        EXPECT_EQ(plsmodeltest::table(results, "Y Predicted Errors")->getMat(), &r.YPredictedError);
        ASSERT_EQ(plots->GetChildren().size(), 1);
        auto* pvr = qobject_cast<NodeValidationPredictedReference*>(plots->GetChildren().first());
        ASSERT_TRUE(pvr);
        EXPECT_EQ(pvr->GetTag(), "Predicted vs. Reference");
        EXPECT_FALSE(pvr->m_optimalAction);
        // The plot points at live objects, the node's own reference matrix and the table in its
        // tree. Had a rebuild replaced that table, a pointer to the old one would fail here.
        EXPECT_EQ(pvr->m_referenceMatrix.data(), &node.MatY());
        EXPECT_EQ(pvr->m_predictedMatrix.data(), plsmodeltest::table(results, "Y Predicted"));
    };
    check();
    // The setter takes the record by value, so r can be handed back although it refers to the
    // node's own record. The true asks for the tree to be built again.
    node.setSVR_Validation(r, true);
    check();
    // One mark link each way however often the tree was built.
    auto* pvr = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetFirstChildOfClass<NodeValidationPredictedReference>();
    // Counts how often one mark made in the plot comes out of the node. A connection made again by
    // the second build would deliver the same signal twice and give 2.
    int received = 0;
    QObject::connect(&node, &NodeValidationXY::markedDataGUIDsChangedSignal, [&](QStringList&, bool) { ++received; });
    QStringList marked{node.Mat_rowGUIDs().value(1)};
    emit pvr->markedDataGUIDsChangedSignal(marked, true);
    EXPECT_EQ(received, 1);
}

// The models create the four nodes themselves here, because they are given validation and
// prediction data. The nodes are then followed through file, copy and the loss of their model.
TEST(SVMNewSampleNodes, ModelsMakeAllFourThatSurviveSaveReloadCloneAndTheirModelsLoss)
{
    auto newIris = irisNew();
    auto newGasoline = gasoline(50, 59);
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The same table serves as validation and as prediction data, so each model gets both child
    // nodes. release() gives the model up to the project, which owns it from here on.
    root->PushBackChildNode(svcModel(newIris.get(), newIris.get()).release());
    root->PushBackChildNode(svrModel(newGasoline.get(), newGasoline.get()).release());
    auto* svc = root->GetFirstChildOfClass<NodeModelSVC>();
    auto* svr = root->GetFirstChildOfClass<NodeModelSVR>();
    ASSERT_TRUE(svc && svr);
    ASSERT_TRUE(svc->GetFirstChildOfClass<NodeModelSVCValidation>());
    ASSERT_TRUE(svc->GetFirstChildOfClass<NodeModelSVCPrediction>());
    ASSERT_TRUE(svr->GetFirstChildOfClass<NodeModelSVRValidation>());
    ASSERT_TRUE(svr->GetFirstChildOfClass<NodeModelSVRPrediction>());
    EXPECT_EQ(svc->GetFirstChildOfClass<NodeModelSVCValidation>()->GetName(), "New Data Validation");
    EXPECT_EQ(svr->GetFirstChildOfClass<NodeModelSVRPrediction>()->GetName(), "Unknown Data Prediction");

    // Every record matrix, and the tables over them, by node class.
    auto fingerprint = [](NodeBase* model) {
        // One line for each new-sample node: class name, the two methods, each matrix as its size
        // and values, then " | " and the identities of its tables. The prediction of ten gasoline
        // samples starts with "NodeModelSVRPrediction -1 -1 [10x1".
        QStringList out;
        for (NodeBase* child : model->GetChildren()) {
            std::vector<const arma::mat*> members;
            int methods[2] = {0, 0};
            // Generic because the four records are different types that merely share the names of
            // these two fields. The matrices are passed by address and read before the node can
            // change.
            auto take = [&](const auto& r, std::vector<const arma::mat*> m) {
                methods[0] = r.CenterMethod;
                methods[1] = r.ScaleMethod;
                members = std::move(m);
            };
            // Children of other classes fall through to the continue and are left out, so the line
            // count below is the number of new-sample nodes.
            if (auto* n = qobject_cast<NodeModelSVCPrediction*>(child))
                take(*n->getSVC_Prediction(), {&n->getSVC_Prediction()->YPredicted});
            else if (auto* n = qobject_cast<NodeModelSVRPrediction*>(child))
                take(*n->getSVR_Prediction(), {&n->getSVR_Prediction()->YPredicted});
            else if (auto* n = qobject_cast<NodeModelSVCValidation*>(child)) {
                const auto& r = *n->getSVC_Validation();
                take(r, {&r.YPredicted, &r.ACC, &r.PredictionDiagnostics});
            } else if (auto* n = qobject_cast<NodeModelSVRValidation*>(child)) {
                const auto& r = *n->getSVR_Validation();
                take(r, {&r.YPredicted, &r.YPredictedError, &r.RMSE, &r.R2Y, &r.PredictionDiagnostics});
            } else
                continue;
            QString line = child->metaObject()->className() + QString(" %1 %2").arg(methods[0]).arg(methods[1]);
            for (const arma::mat* m : members) {
                line += QString(" [%1x%2").arg(m->n_rows).arg(m->n_cols);
                // Seventeen significant digits tell any two different doubles apart, so a value
                // changed in its last bit by the file would change the text.
                for (double v : *m)
                    line += ' ' + QString::number(v, 'g', 17);
                line += ']';
            }
            out << line + " | " + tableIdentities(child).join(';');
        }
        return out;
    };
    const QStringList svcPrint = fingerprint(svc);
    const QStringList svrPrint = fingerprint(svr);
    // The counts matter because two empty lists would compare as equal, and a model without its
    // nodes would then pass all comparisons that follow.
    ASSERT_EQ(svcPrint.size(), 2);
    ASSERT_EQ(svrPrint.size(), 2);
    // The algorithms leave both methods at -1.
    EXPECT_TRUE(svcPrint[0].contains(" -1 -1 "));

    // The prints were taken before this step, so a change made to the nodes by saving would not
    // slip into the expected values.
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* svcBack = reopened->GetFirstChildOfClass<NodeModelSVC>();
    auto* svrBack = reopened->GetFirstChildOfClass<NodeModelSVR>();
    EXPECT_EQ(fingerprint(svcBack), svcPrint);
    EXPECT_EQ(fingerprint(svrBack), svrPrint);
    // The first project is still open at this point, so the link has to lead to the model beside
    // the node in the reopened tree and not to the original.
    EXPECT_EQ(svcBack->GetFirstChildOfClass<NodeModelSVCValidation>()->linkedModel(), svcBack);
    EXPECT_EQ(svrBack->GetFirstChildOfClass<NodeModelSVRPrediction>()->linkedModel(), svrBack);

    // Copies carry their own records under the same tables.
    std::unique_ptr<NodeBase> svcCopy(svc->Clone());
    std::unique_ptr<NodeBase> svrCopy(svr->Clone());
    // The originals go before the copies are read, so a copy that still leaned on their matrices
    // or tables couldn't pass.
    root.reset();
    // Keeps the part before the first " | ", the class, methods and values. The tables of a copy
    // have GUIDs of their own, so their identities can't match the originals.
    auto strip = [](QStringList lines) {
        for (QString& l : lines)
            l = l.section(" | ", 0, 0);
        return lines;
    };
    EXPECT_EQ(strip(fingerprint(svcCopy.get())), strip(svcPrint));
    EXPECT_EQ(strip(fingerprint(svrCopy.get())), strip(svrPrint));

    // A node read without its model keeps its results.
    std::unique_ptr<NodeBase> alone(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    alone->PushBackChildNode(svrBack->GetFirstChildOfClass<NodeModelSVRValidation>()->Clone());
    const matrixtest::SavedProject aloneFile = matrixtest::saveProject(*alone);
    // A real copy of the matrix, since the record it comes from is destroyed with the reopened
    // project on the next line.
    const arma::mat predicted = svrBack->GetFirstChildOfClass<NodeModelSVRValidation>()->getSVR_Validation()->YPredicted;
    reopened.reset();  // no model of that GUID is left
    std::unique_ptr<NodeBase> aloneBack = matrixtest::openProject(aloneFile);
    ASSERT_TRUE(aloneBack);
    auto* orphan = aloneBack->GetFirstChildOfClass<NodeModelSVRValidation>();
    ASSERT_TRUE(orphan);
    // Without a model the link is null, but the record was read from the file and the table still
    // shows the node's own matrix.
    EXPECT_FALSE(orphan->linkedModel());
    EXPECT_TRUE(same(orphan->getSVR_Validation()->YPredicted, predicted));
    EXPECT_EQ(plsmodeltest::table(resultsOf(orphan), "Y Predicted")->getMat(),
              &orphan->getSVR_Validation()->YPredicted);
}

// Works on the content of single nodes, without a project, to show that each record is found by
// the name of its XML element.
TEST(SVMNewSampleNodes, EachNodeReadsOnlyItsOwnRecordElement)
{
    auto data = gasoline(50, 54);
    auto svr = svrModel();
    NodeModelSVRPrediction saved(QStringLiteral("P"));
    ASSERT_EQ(predict(saved, data.get(), *svr), 0);
    QDomDocument doc;
    QDomElement element = doc.createElement("Node");
    QByteArray bytes;
    {
        // The XML element alone isn't enough to read the node back; the bytes gathered by the
        // session belong to it. They are taken out inside the block because the session ends with
        // it, before the reading session opens.
        VltTest::WriteSession write;
        saved.Save2XML_Content(doc, element);
        bytes = write.bytes();
    }
    // Has to stay alive until the last ReadFromXML_Content below.
    VltTest::ReadSession read(bytes);
    ASSERT_FALSE(element.firstChildElement("SVRPrediction").isNull());
    // "svmmodel" is the element of the SVC validation record, so the SVR node must not write under
    // that name.
    EXPECT_TRUE(element.firstChildElement("svmmodel").isNull());

    // The SVR element read by the SVC node gives nothing; the SVR node takes it.
    NodeModelSVCPrediction other(QStringLiteral("C"));
    other.ReadFromXML_Content(element);
    EXPECT_TRUE(other.getSVC_Prediction()->YPredicted.is_empty());
    NodeModelSVRPrediction back(QStringLiteral("R"));
    back.ReadFromXML_Content(element);
    EXPECT_TRUE(same(back.getSVR_Prediction()->YPredicted, saved.getSVR_Prediction()->YPredicted));

    // Without the element the record stays empty and so does its table.
    element.removeChild(element.firstChildElement("SVRPrediction"));
    NodeModelSVRPrediction bare(QStringLiteral("B"));
    bare.ReadFromXML_Content(element);
    // Hands the empty record back with a rebuild, so that there is a result tree to look at: the
    // table has to exist even when it has nothing to show.
    bare.setSVR_Prediction(*bare.getSVR_Prediction(), true);
    EXPECT_TRUE(bare.getSVR_Prediction()->YPredicted.is_empty());
    auto* y = plsmodeltest::table(resultsOf(&bare), "Y Predicted");
    ASSERT_TRUE(y);
    // Both forms of an empty table are accepted, no matrix at all or one without elements.
    EXPECT_TRUE(!y->getMat() || y->getMat()->is_empty());
}

// Passes a project through clone, save and load ten times, so that a loss or a wrong link that
// builds up slowly, or a copy that depends on its source, has a chance to show.
TEST(SVMNewSampleNodes, RepeatedCloneSaveLoadCycles)
{
    auto newIris = irisNew();
    auto newGasoline = gasoline(50, 59);
    std::unique_ptr<NodeBase> current(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    current->PushBackChildNode(svcModel(newIris.get(), newIris.get()).release());
    current->PushBackChildNode(svrModel(newGasoline.get(), newGasoline.get()).release());
    // Copied out now, because the first round of the loop destroys the tree it comes from.
    const arma::mat accuracy =
        current->GetFirstChildOfClass<NodeModelSVC>()->GetFirstChildOfClass<NodeModelSVCValidation>()->getSVC_Validation()->ACC;
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        // Each source is destroyed before the next step uses its result: the original before the
        // copy is saved, the copy before the file is opened. Nothing can be borrowed from a tree
        // that should no longer matter.
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(current);
    }
    auto* svc = current->GetFirstChildOfClass<NodeModelSVC>();
    ASSERT_TRUE(svc);
    auto* validation = svc->GetFirstChildOfClass<NodeModelSVCValidation>();
    ASSERT_TRUE(validation);
    EXPECT_TRUE(same(validation->getSVC_Validation()->ACC, accuracy));
    // The model in question is the one of the last loaded tree; all earlier ones are gone.
    EXPECT_EQ(validation->linkedModel(), svc);
    EXPECT_TRUE(current->GetFirstChildOfClass<NodeModelSVR>()->GetFirstChildOfClass<NodeModelSVRPrediction>());
}

namespace {

// The result tree of a support-vector validation node refreshed where it
// stands: every folder, table and plot keeps its GUID, its sides' GUIDs and
// its place, the user's name of "Y Predicted" stays, and the tables show
// node's own record.
template <class Node>
void expectRefreshedInPlace(Node& node, const QStringList& guids, const QStringList& tables,
                            const arma::mat& predicted, const arma::mat& (*predictedOf)(const Node&))
{
    // Both lists were taken by the caller, so a table or plot that was deleted and made again
    // shows up here by its new GUID.
    EXPECT_EQ(plsmodeltest::guidsOf(&node), guids);
    EXPECT_EQ(tableIdentities(&node), tables);
    auto* y = plsmodeltest::table(resultsOf(&node), "Y Predicted");
    ASSERT_TRUE(y);
    EXPECT_EQ(y->GetName(), "My predictions");
    // Address and values are both needed: the address alone would accept a record that was never
    // updated, the values alone a table showing a copy.
    EXPECT_EQ(y->getMat(), &predictedOf(node));
    EXPECT_TRUE(same(predictedOf(node), predicted));
    // Only the SVR node has plots, so for an SVC node this part is skipped.
    if (NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false)) {
        auto* pvr = plots->GetFirstChildOfClass<NodeValidationPredictedReference>();
        ASSERT_TRUE(pvr);
        EXPECT_EQ(pvr->m_predictedMatrix.data(), y);
        EXPECT_EQ(pvr->m_referenceMatrix.data(), &node.MatY());
    }
}

// Record is deduced from the setter and the getter together, so the setter has to take the record
// by value; one that takes a const reference would not match. predictedOf returns a reference,
// because the checks compare the address of the matrix inside the node.
template <class Node, class Record>
void checkRefreshes(NodeModelXY& model, void (Node::*set)(Record, bool), const Record* (Node::*get)() const,
                    const arma::mat& (*predictedOf)(const Node&))
{
    auto* node = model.GetFirstChildOfClass<Node>();
    ASSERT_TRUE(node);
    // The name stands for something the user changed. A table made anew would come back with its
    // default name, so this has to be set before the refresh.
    plsmodeltest::table(resultsOf(node), "Y Predicted")->SetName(QStringLiteral("My predictions"));
    const QStringList guids = plsmodeltest::guidsOf(node);
    const QStringList tables = tableIdentities(node);

    // A new record of the same shape, handed over with a rebuild.
    Record record = *(node->*get)();
    // Adding one keeps the shape but makes the new values differ from the old, so a table that
    // wasn't refilled is noticed. record is a copy, and the node sees the change only through the
    // setter.
    record.YPredicted += 1.0;
    (node->*set)(record, true);
    {
        SCOPED_TRACE("rebuild");
        expectRefreshedInPlace(*node, guids, tables, record.YPredicted, predictedOf);
    }

    // A copy, loose and onto a node under the model, keeps the tree it copied.
    std::unique_ptr<NodeBase> loose(node->Clone());
    auto* copy = qobject_cast<Node*>(loose.get());
    ASSERT_TRUE(copy);
    // Joins the model before the copying and belongs to it afterwards, while the clone stays loose
    // and is owned by the pointer above. This covers a copy with and without a parent.
    auto* onto = new Node(QStringLiteral("Other"));
    model.PushBackChildNode(onto);
    onto->CloneFrom(*node);
    for (Node* other : {copy, onto}) {
        SCOPED_TRACE(other == copy ? "Clone" : "CloneFrom");
        // Copies get GUIDs of their own, so these are taken out before comparing; what remains
        // must agree with the source.
        EXPECT_EQ(withoutNodeGuids(plsmodeltest::guidsOf(other)), withoutNodeGuids(guids));
        const QStringList copied = tableIdentities(other);
        EXPECT_EQ(withoutTableGuids(copied), withoutTableGuids(tables));
        // The copy's own lists are passed as expected, so the first two comparisons inside hold by
        // themselves. What counts here is the kept name, the values, and that table and plot point
        // into the copy and not into the source.
        expectRefreshedInPlace(*other, plsmodeltest::guidsOf(other), copied, record.YPredicted, predictedOf);
    }
    EXPECT_EQ(onto->linkedModel(), &model);
}

} // namespace

// The rebuild of a replaced record, Clone and CloneFrom refill the result
// tables in place, as the other validation nodes do.
TEST(SVMValidationNodes, RebuildAndCopiesRefreshTheResultTreeInPlace)
{
    {
        SCOPED_TRACE("SVC");
        auto newIris = irisNew();
        auto svc = svcModel(newIris.get());
        // The return type is spelled out so that the lambda gives a reference to the node's
        // matrix; by value there would be no address to compare. The plus turns it into the plain
        // function pointer that checkRefreshes takes.
        checkRefreshes<NodeModelSVCValidation>(
            *svc, &NodeModelSVCValidation::setSVC_Validation, &NodeModelSVCValidation::getSVC_Validation,
            +[](const NodeModelSVCValidation& n) -> const arma::mat& { return n.getSVC_Validation()->YPredicted; });
    }
    {
        SCOPED_TRACE("SVR");
        auto newGasoline = gasoline(50, 59);
        auto svr = svrModel(newGasoline.get());
        checkRefreshes<NodeModelSVRValidation>(
            *svr, &NodeModelSVRValidation::setSVR_Validation, &NodeModelSVRValidation::getSVR_Validation,
            +[](const NodeModelSVRValidation& n) -> const arma::mat& { return n.getSVR_Validation()->YPredicted; });
    }
}

// The stream form of both records leaves the prediction diagnostics out.
TEST(SVMValidationNodes, StreamFormHoldsNoPredictionDiagnostics)
{
    // Lists the child elements of a record in document order. If the record element is missing, Qt
    // returns null elements all the way down and the list is empty, which fails the comparisons
    // below.
    auto elementsOf = [](NodeBase& node, const QString& element) {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(VltTest::streamed(node)));
        QStringList names;
        for (QDomElement e = doc.documentElement().firstChildElement(element).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            names << e.tagName();
        return names;
    };
    auto newIris = irisNew();
    auto svc = svcModel(newIris.get());
    auto newGasoline = gasoline(50, 59);
    auto svr = svrModel(newGasoline.get());
    auto* svcNode = svc->GetFirstChildOfClass<NodeModelSVCValidation>();
    auto* svrNode = svr->GetFirstChildOfClass<NodeModelSVRValidation>();
    ASSERT_TRUE(svcNode && svrNode);
    EXPECT_EQ(elementsOf(*svcNode, "svmmodel"), (QStringList{"YPredicted", "ACC"}));
    // The SVR validation record uses the same element name as the SVR prediction record but holds
    // more children. The lists are compared in full, so an extra element or another order fails as
    // well.
    EXPECT_EQ(elementsOf(*svrNode, "SVRPrediction"), (QStringList{"YPredicted", "YPredictedError", "RMSE", "R2Y"}));
}
