// PCA-MD model node: run, result tree, project record and copies. The iris
// references come from tests/reference/pcamd_iris.R.

#include "PCAModelFixture.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModelPCAMD.h"
#include "plots/results/ModelResultPlots.h"

#include <QDomDocument>

using namespace pcamodeltest;

namespace {

// A file that cannot be read adds a failure without stopping the test. Armadillo empties the
// matrix when loading fails, so the caller goes on with a matrix without elements and its own
// comparisons fail too.
arma::mat fixture(const char* name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pcamd/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Iris with the species (1..3) as response "Species" after a second response.
class IrisMatrix : public NodeMatrix
{
public:
    // Without classes this constructor sets no response columns, which is the input of the
    // one-class run below.
    explicit IrisMatrix(bool withClasses = true) : NodeMatrix(QStringLiteral("Iris"), fixture("iris_X.txt"), true, true)
    {
        if (withClasses) {
            // "Species" is the second column on purpose: a run that took the first response
            // instead of looking up the title would train on the sample numbers 1 to 150.
            Y = arma::join_rows(arma::regspace<arma::vec>(1, 150), fixture("iris_class.txt"));
            Y_Titles = {"Number", "Species"};
            // One GUID per response column, in the order of Y_Titles; titles, GUIDs and the
            // columns of Y have to stay in step.
            Y_colGUIDs = QStringList{guid(), guid()};
        }
    }
};

// The settings must match the reference files: labels and errors are compared with figures
// computed for the same folds and the same pretreatment. The 3 is the number of components, seen
// again as "PC 1" to "PC 3" in the table headings.
std::unique_ptr<NodeCommandModelPCAMD> pcamdCommand()
{
    auto command = std::make_unique<NodeCommandModelPCAMD>();
    arma::Col<unsigned int> folds(150);
    // Sample i goes to fold i mod 5, so samples 0, 5, 10 and so on share fold 0, and each of the
    // five folds holds 30 of the 150 samples.
    for (arma::uword i = 0; i < 150; ++i)
        folds(i) = static_cast<unsigned int>(i % 5);
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Random, 5, 3, 1, folds,
                     arma::Row<double>(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// Opens the protected rebuild for the idempotence check.
class OpenPCAMD : public NodeModelPCAMD
{
public:
    // Without a command the node starts with no child at all, which leaves it to the run or to the
    // XML reader to cope with that.
    explicit OpenPCAMD(bool withCommand = true) : NodeModelPCAMD(QStringLiteral("PCAMD"))
    {
        if (withCommand)
            PushBackChildNode(pcamdCommand().release());
    }
    using NodeModelPCAMD::AddResultNodes;
};

// Runs the command through a batch, as a project does, and hands the model to the caller. The
// result is null when the batch gives no PCA-MD model, so callers assert it before use. If a list
// is passed, it collects the text of each message.
std::unique_ptr<NodeModelPCAMD> runBatch(QStringList* messages = nullptr)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(pcamdCommand().release());
    // Declared after the batch and therefore destroyed before it. That cuts the connection, so the
    // lambda cannot run while the batch is being torn down.
    QObject context;
    if (messages)
        QObject::connect(&batch, &NodeBase::reportMsg, &context,
                         [messages](QSharedPointer<Msg> m) { messages->append(m->text); });
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(batch.Apply2Matrix(output, new IrisMatrix, false, nullptr, nullptr, nullptr, nullptr,
                                 QStringList{"Species"}, control),
              0);
    // The output is owned before its type is known, so a node of another type is deleted here.
    // Only a node that passes the cast is released and wrapped again under its own type.
    std::unique_ptr<NodeBase> owned(output);
    auto* model = qobject_cast<NodeModelPCAMD*>(output);
    if (model)
        owned.release();
    return std::unique_ptr<NodeModelPCAMD>(model);
}

// Gives the first list of column names. A missing table or one without names yields an empty list,
// so a comparison with the expected names fails instead of crashing.
QStringList columnNames(NodeMatrix* t)
{
    return t && !t->getColNames().isEmpty() ? t->getColNames().first() : QStringList();
}

QStringList rowNames(NodeMatrix* t)
{
    return t && !t->getRowNames().isEmpty() ? t->getRowNames().first() : QStringList();
}

// The order counts: the batch test compares entry i with child i of the plots folder, and the
// rebuild test takes its plot by position.
const NodeBase::NodeType kPlotTypes[] = {
    NodeBase::NT_NodePCABiPlot,    NodeBase::NT_NodePCAExplained, NodeBase::NT_NodePCALeverageHotellingT2,
    NodeBase::NT_NodePCAInfluence, NodeBase::NT_NodePCAInfluence2, NodeBase::NT_NodePCALoading,
    NodeBase::NT_NodePCAResiduals, NodeBase::NT_NodePCAScores,     NodeBase::NT_NodePCACalValERSamples,
};

// Every "X Distance [PC k]" table shows the distances of class model k with
// its assigned labels appended.
void expectDistanceTables(NodeModelPCAMD& model, const QStringList& columns)
{
    // The expected values come from the model's own record, so this checks the tables against the
    // record and not the distances themselves. The fatal assertions leave only this function; the
    // calling test goes on.
    const VLT::PCAMD::PCAMD_Model& r = *model.getPCAMDModel();
    NodeBase* cv = model.GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    ASSERT_TRUE(cv);
    NodeBase* folder = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Distance", false);
    ASSERT_TRUE(folder);
    // One table per class model and nothing else in the folder, so a table left over from a longer
    // record is caught here.
    ASSERT_EQ(folder->GetChildren().size(), int(r.vPCAMD_scores_nocv_Vec.size()));
    for (std::size_t k = 0; k < r.vPCAMD_scores_nocv_Vec.size(); ++k) {
        const auto& cm = r.vPCAMD_scores_nocv_Vec[k];
        // The index k counts from 0 and the tag from 1: class model 0 is found under "X Distance
        // [PC 1]".
        NodeMatrixDataRef* t = table(folder, QStringLiteral("X Distance [PC %1]").arg(k + 1));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetName(), QStringLiteral("X Distance [PC %1]").arg(k + 1));
        EXPECT_EQ(columnNames(t), columns);
        // The table joins two members of the record, so it cannot point at either of them and is
        // compared by value. With three classes it has four columns: three distances and the
        // label.
        EXPECT_TRUE(arma::approx_equal(*t->getMat(), arma::join_rows(cm.mDistanceToEveryClass, cm.vCalculatedClassLable),
                                       "absdiff", 0.0));
    }
}

// Compares with zero tolerance, because a copy or a saved and reopened record must give back the
// same doubles bit for bit in value, not merely close ones.
void expectSameClassModels(const VLT::PCAMD::PCAMD_Model& a, const VLT::PCAMD::PCAMD_Model& b)
{
    EXPECT_EQ(a.errorValidationMin, b.errorValidationMin);
    // The braced list gives the loop variable a single type, so only members of the same matrix
    // type can be added here. Members of other types need a line of their own, as below.
    for (auto member : {&VLT::PCAMD::PCAMD_Model::YPredicted, &VLT::PCAMD::PCAMD_Model::YPredictedValidation,
                        &VLT::PCAMD::PCAMD_Model::error, &VLT::PCAMD::PCAMD_Model::errorValidation,
                        &VLT::PCAMD::PCAMD_Model::PredictionDiagnostics, &VLT::PCAMD::PCAMD_Model::xScores,
                        &VLT::PCAMD::PCAMD_Model::xLoadings, &VLT::PCAMD::PCAMD_Model::xDModXValidation,
                        &VLT::PCAMD::PCAMD_Model::explained_X_TotalVarianceValidation})
        EXPECT_TRUE(arma::approx_equal(a.*member, b.*member, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(a.cvIndex == b.cvIndex));
    EXPECT_TRUE(arma::all(arma::vectorise(a.optLV) == arma::vectorise(b.optLV)));
    EXPECT_EQ(a.MaxPC, b.MaxPC);
    EXPECT_EQ(a.bTEqualXP, b.bTEqualXP);
    // Fatal, because the loop below uses the size of a to index both vectors.
    ASSERT_EQ(a.vPCAMD_scores_nocv_Vec.size(), b.vPCAMD_scores_nocv_Vec.size());
    for (std::size_t k = 0; k < a.vPCAMD_scores_nocv_Vec.size(); ++k) {
        const auto& x = a.vPCAMD_scores_nocv_Vec[k];
        const auto& y = b.vPCAMD_scores_nocv_Vec[k];
        EXPECT_TRUE(arma::approx_equal(x.mTrainScores, y.mTrainScores, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.vClassLable, y.vClassLable, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.vTrainClassLable, y.vTrainClassLable, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.mStaticsOfEveryClass, y.mStaticsOfEveryClass, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.mDistanceInterClass, y.mDistanceInterClass, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.mDistanceToEveryClass, y.mDistanceToEveryClass, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(x.vCalculatedClassLable, y.vCalculatedClassLable, "absdiff", 0.0));
        EXPECT_EQ(x.errorRate, y.errorRate);
        // The shapes are settled before the loop, which reads the elements of both fields with the
        // same linear index.
        ASSERT_EQ(x.mMinvOfEachClass.n_rows, y.mMinvOfEachClass.n_rows);
        ASSERT_EQ(x.mMinvOfEachClass.n_cols, y.mMinvOfEachClass.n_cols);
        // A field of matrices cannot be passed to approx_equal as a whole, so its matrices are
        // compared one at a time.
        for (arma::uword i = 0; i < x.mMinvOfEachClass.n_elem; ++i)
            EXPECT_TRUE(arma::approx_equal(x.mMinvOfEachClass(i), y.mMinvOfEachClass(i), "absdiff", 0.0));
        ASSERT_EQ(x.vClass.n_elem, y.vClass.n_elem);
        // The lengths are compared first and && stops there if they differ. Armadillo throws when
        // == gets vectors of unequal length, which would end the test with an exception instead of
        // a failed expectation.
        for (arma::uword i = 0; i < x.vClass.n_elem; ++i)
            EXPECT_TRUE(x.vClass(i).n_elem == y.vClass(i).n_elem && arma::all(x.vClass(i) == y.vClass(i)));
    }
}

} // namespace

TEST(PCAMDModelNode, BatchRunOnClassColumnGivesRecordTablesAndPlots)
{
    QStringList messages;
    std::unique_ptr<NodeModelPCAMD> model = runBatch(&messages);
    ASSERT_TRUE(model);
    // Only the presence of the two texts is checked, so the batch may report other messages around
    // them.
    EXPECT_TRUE(messages.contains("Start PCAMD Modeling"));
    EXPECT_TRUE(messages.contains("The End of PCAMD Modeling"));
    EXPECT_EQ(model->GetNodeType(), NodeBase::NT_NodeModelPCAMD);
    EXPECT_EQ(model->getYNames(), QStringList{"Species"});
    // MatY holds just the chosen response, while Mat_Y keeps both columns of the calibration
    // matrix.
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), fixture("iris_class.txt"), "absdiff", 0.0));
    EXPECT_EQ(model->Mat_Y().n_cols, 2u);

    // The batch run equals the per-fold reference (folds i mod 5). The labels are
    // nearest classes, exact: in the reference no sample has its two nearest classes
    // closer than 0.5% of the distance (fit and folds), far beyond any rounding.
    const VLT::PCAMD::PCAMD_Model& r = *model->getPCAMDModel();
    EXPECT_TRUE(arma::approx_equal(r.YPredicted, fixture("ref_ypredicted.txt"), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.YPredictedValidation, fixture("ref_ypredicted_cv.txt"), "absdiff", 0.0));
    // The labels above are whole numbers and must match exactly; the error figures are fractions
    // read from text and get a margin of a few rounding steps.
    EXPECT_TRUE(arma::approx_equal(r.errorValidation, fixture("ref_error_cv.txt"), "absdiff", 1e-15));

    NodeBase* overview = model->GetSubNodeByTag(NodeBase::NT_NodeFold, "Overview", false);
    NodeBase* modeling = model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    NodeBase* cv = model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(overview && modeling && cv && plots);
    EXPECT_EQ(modeling->GetName(), "Modeling");

    NodeMatrixDataRef* diagnostics = table(overview, "Prediction Diagnostics");
    ASSERT_TRUE(diagnostics);
    // Compares addresses, not values: the table must show the matrix inside the model's record.
    // This works only because r is a reference; a copy of the record would have its matrices
    // elsewhere.
    EXPECT_EQ(diagnostics->getMat(), &r.PredictionDiagnostics);
    EXPECT_EQ(rowNames(diagnostics), (QStringList{"PC 1", "PC 2", "PC 3"}));
    EXPECT_EQ(columnNames(diagnostics), (QStringList{"Errors", "Errors validation"}));

    // The tags stand in the order of the children, which is the order a user sees in the tree.
    const char* modelingTags[] = {"Errors",     "Errors Validation", "Hotelling T2", "Hotelling T2 Validation",
                                  "Hotelling T2 Limits", "Sample Leverage", "X Means", "X Weights",
                                  "X Loadings", "X Scores", "X Eigen Values"};
    // Fatal, since the loop reads children 0 to 10 by position.
    ASSERT_EQ(modeling->GetChildren().size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(modeling->GetChildren().at(i)->GetTag(), modelingTags[i]);
    EXPECT_EQ(table(modeling, "Errors")->getMat(), &r.error);
    EXPECT_EQ(table(modeling, "X Scores")->getMat(), &r.xScores);
    EXPECT_EQ(table(cv, "Y Predicted")->getMat(), &r.YPredicted);
    // Tag and name can differ: tables are looked up by the tag "Y Predicted Validation" but shown
    // as "Y Predicted of CV".
    EXPECT_EQ(table(cv, "Y Predicted Validation")->GetName(), "Y Predicted of CV");
    EXPECT_EQ(columnNames(table(cv, "Y Predicted")), (QStringList{"PC 1", "PC 2", "PC 3"}));
    // Explained variance has a row for zero components as well, so three components give four
    // rows, while the prediction tables start at "PC 1".
    EXPECT_EQ(rowNames(table(cv, "Explained X Total Variance")), (QStringList{"PC 0", "PC 1", "PC 2", "PC 3"}));
    expectDistanceTables(*model, {"Distance to Class 1", "Distance to Class 2", "Distance to Class 3",
                                  "Calculated Class"});
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false));

    ASSERT_EQ(plots->GetChildren().size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(plots->GetChildren().at(i)->GetNodeType(), kPlotTypes[i]);
    auto* scores = qobject_cast<NodePCAScores*>(plots->GetSubNodeByTag(NodeBase::NT_NodePCAScores, "Scores", false));
    ASSERT_TRUE(scores);
    // The plots must hold the very tables of the result tree, so pointers are compared here too.
    EXPECT_EQ(scores->m_calMatrix.data(), table(modeling, "X Scores"));
    EXPECT_EQ(scores->m_valMatrix.data(), table(cv, "Test Sample Scores"));
    EXPECT_EQ(scores->m_hotellingT2Ellipse, &r.HotellingT2Ellipse);
    // The suggested number of components is the first entry of optLV; a record without one gives
    // -1, as the test of damaged records shows.
    EXPECT_EQ(scores->m_optimal, int(r.optLV(0)));
    auto* influence =
        qobject_cast<NodePCAInfluence2*>(plots->GetSubNodeByTag(NodeBase::NT_NodePCAInfluence2, "Influence2", false));
    ASSERT_TRUE(influence);
    EXPECT_EQ(influence->m_valQResidualsMatrix.data(), table(cv, "X Sample Validation Q Residuals"));
    EXPECT_EQ(plots->GetChildren().at(0)->GetName(), "BiPlot");
}

// Covers a calibration without response columns and with no titles passed, which is a valid run
// here: all samples then belong to one class labelled 0. The same model afterwards serves to check
// that building the tree twice changes nothing.
TEST(PCAMDModelNode, OneClassWithoutColumnAndRebuild)
{
    OpenPCAMD model(false);  // the run adds a command with the defaults
    IrisMatrix cal(false);
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, QStringList(), control), 0);
    EXPECT_TRUE(model.GetSubNode(NodeBase::NT_NodeCommandModelPCAMD, false));
    // The run supplies a response of its own, with title, GUID and a column of zeros.
    EXPECT_EQ(model.getYNames(), QStringList{"Class"});
    EXPECT_EQ(model.Mat_Y_Titles(), QVector<QString>{"Class"});
    EXPECT_EQ(model.Mat_Y_colGUIDs().size(), 1);
    EXPECT_TRUE(arma::all(arma::vectorise(model.Mat_Y()) == 0.0));
    const VLT::PCAMD::PCAMD_Model& r = *model.getPCAMDModel();
    // With a single class there is no other label a sample could get, so no error is possible at
    // any component count.
    EXPECT_EQ(arma::accu(r.errorValidation), 0.0);
    // The heading takes the class label, not a running number, hence "Class 0" and not "Class 1".
    expectDistanceTables(model, {"Distance to Class 0", "Calculated Class"});

    // Equal GUID lists before and after show that the rebuild reuses the nodes. New nodes would
    // break whatever refers to the old ones by GUID.
    const QStringList before = guidsOf(&model);
    EXPECT_EQ(model.AddResultNodes(), 0);
    EXPECT_EQ(guidsOf(&model), before);
    NodeBase* plots = model.GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    MarkCounter counter(plots);
    QStringList marked{"x"};
    // Child 5 is the loadings plot. Marking there has to reach each of the nine plots once; had
    // the second build connected them again, the counts would exceed 1.
    emit qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(5))->markedDataGUIDsChangedSignal(marked, true);
    EXPECT_EQ(counter.counts, std::vector<int>(9, 1));

    // A new record replaces the result folders and keeps the command.
    VLT::PCAMD::PCAMD_Model shorter = r;
    shorter.vPCAMD_scores_nocv_Vec.resize(1);
    // The distance folder must now have exactly as many tables as the shortened record has
    // entries. The record was copied first, so cutting it did not touch the one in the model.
    model.setPCAMDModel(shorter);
    expectDistanceTables(model, {"Distance to Class 0", "Calculated Class"});
    EXPECT_TRUE(model.GetSubNode(NodeBase::NT_NodeCommandModelPCAMD, false));
}

// Each refused run must return its code and leave the node with its command as the only child, so
// no half-built result tree remains.
TEST(PCAMDModelNode, RefusedRuns)
{
    IrisMatrix cal;
    // The names are part of the expectation because refusals differ in what they leave behind: two
    // titles store nothing, while an unknown title or a stopped run keeps the single name it was
    // given.
    struct Case
    {
        const char* what;
        QStringList titles;
        bool stop;
        int result;
        QStringList yNames;
    };
    const Case cases[] = {
        {"two titles", {"Species", "Number"}, false, -1, {}},
        {"unknown title", {"Colour"}, false, -1, {"Colour"}},
        {"stopped", {"Species"}, true, -3, {"Species"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that names or folders of one case cannot carry over into
        // the next.
        OpenPCAMD model;
        QStringList messages;
        QObject context;
        QObject::connect(&model, &NodeBase::reportMsg, &context,
                         [&messages](QSharedPointer<Msg> m) { messages.append(m->text); });
        VLT_VeltraneDLL_Control_Data control;
        // The stop flag is set before the run begins, so the case does not depend on timing.
        control.stop = c.stop;
        EXPECT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, c.titles, control), c.result);
        EXPECT_EQ(model.getYNames(), c.yNames);
        // Only the stopped run reports a message; the cases with bad titles are told by the return
        // value alone.
        EXPECT_EQ(messages.size(), c.stop ? 1 : 0);
        EXPECT_FALSE(model.GetSubNode(NodeBase::NT_NodeFoldResult, false));
        EXPECT_EQ(model.GetChildren().size(), 1);
    }
    OpenPCAMD model;
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(model.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, QStringList(), control), -1);
}

TEST(PCAMDModelNode, ProjectRoundTripKeepsRecordAndTables)
{
    std::unique_ptr<NodeModelPCAMD> model = runBatch();
    ASSERT_TRUE(model);
    // A full copy, because the model is destroyed together with the project before the comparison.
    const VLT::PCAMD::PCAMD_Model saved = *model->getPCAMDModel();
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The project takes over the model, so the unique_ptr has to let go of it to avoid a second
    // delete.
    root->PushBackChildNode(model.release());
    const QStringList guids = guidsOf(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // The first tree is gone before the file is opened, so the reopened one cannot lean on its
    // objects.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    auto* reloaded = reopened ? reopened->GetFirstChildOfClass<NodeModelPCAMD>() : nullptr;
    ASSERT_TRUE(reloaded);
    expectSameClassModels(*reloaded->getPCAMDModel(), saved);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    const VLT::PCAMD::PCAMD_Model& r = *reloaded->getPCAMDModel();
    // After reading, the tables must point into the new record of the reloaded model.
    EXPECT_EQ(table(reloaded->GetSubNode(NodeBase::NT_NodeFoldValidation, false), "Y Predicted")->getMat(),
              &r.YPredicted);
    expectDistanceTables(*reloaded, {"Distance to Class 1", "Distance to Class 2", "Distance to Class 3",
                                     "Calculated Class"});

    // The class models sit in the file under their indexed keys.
    QDomDocument doc;
    const QDomElement xml = matrixtest::projectXml(file, doc);
    const QDomElement list = xml.elementsByTagName("vPCAMD_scores_nocv_Vec").item(0).toElement();
    // If the list were missing, item(0) would give a null element and an empty attribute, so this
    // fails without crashing.
    EXPECT_EQ(list.attribute("vPCAMD_scores_nocv_Size"), "3");
    // The keys count from 0, so the suffix 2 is the third and last class model.
    EXPECT_FALSE(list.firstChildElement("Elemt_vPCAMD_scores_nocv_2").firstChildElement("vClass").isNull());
}

// Builds the XML by hand to pin how the reader treats odd values: a number other than 0 or 1 as
// flag, a negative size, and attributes or elements that are absent.
TEST(PCAMDModelNode, DamagedRecordAttributes)
{
    QDomDocument doc;
    QDomElement node = doc.createElement("Node");
    QDomElement e = doc.createElement("PCAMD_Model");
    e.setAttribute("bTEqualXP", "2");
    e.setAttribute("MaxPC", "4");
    node.appendChild(e);
    QDomElement list = doc.createElement("vPCAMD_scores_nocv_Vec");
    // A negative count must be read as no class models and never reach a resize as a huge unsigned
    // number.
    list.setAttribute("vPCAMD_scores_nocv_Size", "-3");
    // QDomElement handles share their data, so changes made through e and list after this still
    // show in node. The second half of the test relies on that.
    e.appendChild(list);

    OpenPCAMD model(false);
    model.ReadFromXML_Content(node);
    EXPECT_TRUE(model.getPCAMDModel()->bTEqualXP);
    EXPECT_EQ(model.getPCAMDModel()->MaxPC, 4);
    EXPECT_TRUE(model.getPCAMDModel()->vPCAMD_scores_nocv_Vec.empty());
    // The attribute is absent from the XML, so the value falls back to 0.
    EXPECT_EQ(model.getPCAMDModel()->errorValidationMin, 0.0);

    // More class models announced than stored: the missing ones are empty.
    list.setAttribute("vPCAMD_scores_nocv_Size", "2");
    e.removeAttribute("bTEqualXP");
    model.ReadFromXML_Content(node);
    // The same model was true after the first read, so this also shows that an absent attribute
    // resets the flag and does not keep the old value.
    EXPECT_FALSE(model.getPCAMDModel()->bTEqualXP);
    ASSERT_EQ(model.getPCAMDModel()->vPCAMD_scores_nocv_Vec.size(), 2u);
    EXPECT_TRUE(model.getPCAMDModel()->vPCAMD_scores_nocv_Vec[1].mTrainScores.is_empty());
    // A record without results still builds its tree, with no suggested count.
    EXPECT_EQ(model.AddResultNodes(), 0);
    auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(
        model.GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren().at(0));
    // No optLV was read, so there is no first entry to suggest and the plot gets -1.
    EXPECT_EQ(plot->m_optimal, -1);
}

TEST(PCAMDModelNode, ClonesReferToTheirOwnRecord)
{
    std::unique_ptr<NodeModelPCAMD> source = runBatch();
    ASSERT_TRUE(source);
    // Copied while the source still lives; it is the yardstick for both copies after the source is
    // deleted.
    const VLT::PCAMD::PCAMD_Model record = *source->getPCAMDModel();
    std::unique_ptr<NodeModelPCAMD> copy(qobject_cast<NodeModelPCAMD*>(source->Clone()));
    ASSERT_TRUE(copy);
    // Clone makes a new node, CloneFrom fills an existing one; both ways have to rebind tables and
    // plots.
    NodeModelPCAMD target(QStringLiteral("target"));
    target.CloneFrom(*source);
    source.reset();  // nothing may refer to the source any more

    for (NodeModelPCAMD* m : {copy.get(), &target}) {
        expectSameClassModels(*m->getPCAMDModel(), record);
        // The record is a member of the node, so the matrix objects of its tables lie between the
        // node's address and that plus its size. A table still bound to the source would fall
        // outside this range, though its values might look right.
        const char* begin = reinterpret_cast<const char*>(m);
        expectTablesInside(m->GetSubNode(NodeBase::NT_NodeFoldResult, false), begin, begin + sizeof(NodeModelPCAMD));
        NodeBase* cv = m->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
        for (NodeBase* child : cv->GetChildren())
            if (auto* t = qobject_cast<NodeMatrixDataRef*>(child))
                if (t->getMat()->n_elem > 0) {
                    // Empty tables are left out. The distance tables are not met here either,
                    // since they sit in a subfolder and have joined matrices of their own; the
                    // call below checks them by value.
                    EXPECT_GE(static_cast<const void*>(t->getMat()), static_cast<const void*>(begin));
                    EXPECT_LT(static_cast<const void*>(t->getMat()),
                              static_cast<const void*>(begin + sizeof(NodeModelPCAMD)));
                }
        expectDistanceTables(*m, {"Distance to Class 1", "Distance to Class 2", "Distance to Class 3",
                                  "Calculated Class"});
        auto* scores = qobject_cast<NodePCAScores*>(
            m->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetSubNodeByTag(NodeBase::NT_NodePCAScores, "Scores",
                                                                              false));
        ASSERT_TRUE(scores);
        EXPECT_EQ(scores->m_hotellingT2Ellipse, &m->getPCAMDModel()->HotellingT2Ellipse);
    }
}
