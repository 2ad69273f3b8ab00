/*
 * Holds the nearest-neighbour model node to a direct call of the library and to stored reference
 * classes, on the iris data. Most tests start from one batch run that fits the model and hangs a
 * validation and a prediction child under it; the others push a command into a bare node and call
 * Apply2Matrix. Results are followed from the numeric record to the tables in the node's folders,
 * then through clones and a save and reopen of the project. Refused input is judged by the return
 * code, the number of messages and the children left on the node.
 */
#include "MLRKNNFixture.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"

#include "batch/NodeBatchTreatment4NewSample.h"
#include "prediction/NodeModelKNNPrediction.h"
#include "validation/NodeModelKNNValidation.h"

#include <QDomDocument>

using namespace mlrknntest;

namespace {

// Fits the iris training rows without any node, to give the record that the node must reproduce.
// The settings written out here have to agree with those of the default command, since the
// comparison covers them as well as the matrices.
VLT::KNN::KNN_Model direct(int maxK = 5)
{
    const arma::mat X = iris().X.rows(iris().train);
    arma::Col<unsigned int> index;
    // The fold index is made with the same fold type, 5 folds and start sample 1 that are passed
    // to knn below; the index and those arguments must change together.
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, int(X.n_rows), index);
    VLT::KNN::KNN_Model r;
    const VLT_VeltraneDLL_Control_Data control;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns a record. A failed fit is reported here and the record is
    // still handed back.
    EXPECT_EQ(VLT::KNN::knn(X, arma::conv_to<arma::Col<int>>::from(iris().classes.rows(iris().train)),
                            arma::rowvec(4, arma::fill::ones), r, maxK, VLT::KNN::DistanceWeight_None,
                            VLT::KNN::SampleWeight_None, VLT::Gfun::Euclidean, 1, VLT::CV_Systematic123123,
                            VLT::CV_Y_Original, 5, 1, index, VLT::CDataPretreat::Center_None,
                            VLT::CDataPretreat::Scale_None, control, nullptr, nullptr),
              0);
    return r;
}

// Compares two records member by member and goes on after a difference, so one run reports all
// that differ. It serves both for node against library and for reopened against saved.
void expectSameRecord(const VLT::KNN::KNN_Model& a, const VLT::KNN::KNN_Model& b)
{
    EXPECT_EQ(a.maxK, b.maxK);
    EXPECT_EQ(a.distanceWeight, b.distanceWeight);
    EXPECT_EQ(a.sampleWeight, b.sampleWeight);
    EXPECT_EQ(a.disType, b.disType);
    EXPECT_EQ(a.disTypeParm, b.disTypeParm);
    EXPECT_EQ(a.CenteringMethods, b.CenteringMethods);
    EXPECT_EQ(a.scaleMethod, b.scaleMethod);
    EXPECT_EQ(a.cvType, b.cvType);
    EXPECT_EQ(a.kFold, b.kFold);
    EXPECT_EQ(a.startSample, b.startSample);
    // The element counts are compared first because Armadillo throws when vectors of different
    // size are compared element by element; the && keeps the second half from running then.
    EXPECT_TRUE(a.vTrainingClass.n_elem == b.vTrainingClass.n_elem && arma::all(a.vTrainingClass == b.vTrainingClass));
    EXPECT_TRUE(a.cvIndex.n_elem == b.cvIndex.n_elem && arma::all(a.cvIndex == b.cvIndex));
    // On a matrix, arma::all gives one result per column, so the comparison is flattened to a
    // vector to get a single yes or no.
    EXPECT_TRUE(a.optK.n_elem == b.optK.n_elem && arma::all(arma::vectorise(a.optK == b.optK)));
    // The table holds addresses, so no matrix is copied, and the name beside each pair tells in
    // the failure text which member differed.
    const std::pair<const char*, std::pair<const arma::mat*, const arma::mat*>> members[] = {
        {"mTraining", {&a.mTraining, &b.mTraining}},
        {"xWeights", {&a.xWeights, &b.xWeights}},
        {"xCent", {&a.xCent, &b.xCent}},
        {"xScale", {&a.xScale, &b.xScale}},
        {"distancesOrg", {&a.distancesOrg, &b.distancesOrg}},
        {"neighbors", {&a.neighbors, &b.neighbors}},
        {"distances", {&a.distances, &b.distances}},
        {"classValidation", {&a.classValidation, &b.classValidation}},
        {"classPredicted", {&a.classPredicted, &b.classPredicted}},
        {"error", {&a.error, &b.error}},
        {"errorValidation", {&a.errorValidation, &b.errorValidation}},
        {"errorValidation_min", {&a.errorValidation_min, &b.errorValidation_min}},
    };
    for (const auto& m : members)
        EXPECT_TRUE(same(*m.second.first, *m.second.second)) << m.first;
}

// The order of the members matters: run is initialised from the two tables above it, and it is
// destroyed before them.
struct Built
{
    std::unique_ptr<Table> training = irisTraining();
    std::unique_ptr<Table> newSamples = irisNew();
    // The new samples are given twice, first for the validation child and then for the prediction
    // child, so one table feeds both.
    BatchRun<NodeModelKNN> run{*training, knnCommand().release(), {"Species"}, newSamples.get(), newSamples.get()};
};

} // namespace

TEST(KNNModelNode, BatchRunKeepsTheDirectRecordAndClassifiesAsScikitLearn)
{
    Built b;
    // Fatal, because the lines below dereference the model of the run.
    ASSERT_EQ(b.run.result, 0);
    NodeModelKNN& model = *b.run.model;
    EXPECT_EQ(b.run.texts(), QStringList({"Start KNN Running.", "End of KNN Running."}));
    // The default of 5 neighbours in direct is what makes the two records comparable; the rows and
    // columns named k = 1 to k = 5 further down follow from it.
    expectSameRecord(*model.getKNNModel(), direct());

    NodeBase* modeling = folderOf(&model, NodeBase::NT_NodeFoldResult);
    EXPECT_EQ(modeling->GetName(), QString("Modeling"));
    // The lists are compared in order, so a table that moves fails as well as one that is added or
    // lost. These 7 tables and the 2 of the validation folder are the 9 that the save test counts.
    EXPECT_EQ(tagsIn(modeling), QStringList({"Errors", "Errors Validation", "DistanceOrg", "Neighbors Index",
                                             "Neighbors Distances", "X Means", "X Weights"}));
    EXPECT_EQ(tagsIn(folderOf(&model, NodeBase::NT_NodeFoldValidation)),
              QStringList({"Y Predicted Validation", "Y Predicted Calibration"}));
    NodeMatrix* errors = tableIn(modeling, "Errors");
    EXPECT_EQ(errors->getRowNames().value(0), QStringList({"k = 1", "k = 2", "k = 3", "k = 4", "k = 5"}));
    EXPECT_EQ(errors->getRowNamesTitles().value(0), QString("KNN"));
    EXPECT_EQ(errors->getColNames().value(0), QStringList{"Errors"});
    EXPECT_EQ(errors->getMat()->n_rows, 5u);
    EXPECT_EQ(errors->getMat()->n_cols, 1u);
    // The columns of this table carry the row GUIDs of the training table, which ties each column
    // to one training sample.
    EXPECT_EQ(tableIn(modeling, "DistanceOrg")->getColGUIDs(), b.training->getRowGUIDs());

    auto* validation = model.GetFirstChildOfClass<NodeModelKNNValidation>();
    auto* prediction = model.GetFirstChildOfClass<NodeModelKNNPrediction>();
    ASSERT_TRUE(validation && prediction);
    const arma::mat reference = load("knn/iris_knn_pred.txt");
    // A mask of the same shape as the reference: a class is compared just where the mask holds
    // exactly 1.
    const arma::mat comparable = load("knn/iris_knn_comparable.txt");
    // Rows are new samples and columns are neighbour counts, with column 0 for k = 1 and column 4
    // for k = 5.
    const arma::mat& predicted = prediction->getKNN_Prediction()->classPrediction;
    ASSERT_EQ(predicted.n_rows, 30u);
    ASSERT_EQ(predicted.n_cols, 5u);
    int compared = 0;
    for (arma::uword i = 0; i < 30; ++i)
        for (arma::uword k = 0; k < 5; ++k)
            if (comparable(i, k) == 1.0) {
                EXPECT_EQ(predicted(i, k), reference(i, k)) << "sample " << i << " k " << k + 1;
                ++compared;
            }
    // Without this a mask full of zeros would let the loop pass with nothing compared. Of the 30 *
    // 5 = 150 cells, more than 100 have to take part.
    EXPECT_GT(compared, 100);
    EXPECT_EQ(tableIn(folderOf(prediction, NodeBase::NT_NodeFoldResult), "Class Predicted")->getColNames().value(0),
              QStringList({"k = 1", "k = 2", "k = 3", "k = 4", "k = 5"}));

    // The validation error is the share misclassified, in percent.
    const VLT::KNN::KNN_Validation& v = *validation->getKNN_Validation();
    ASSERT_EQ(v.error.n_rows, 5u);
    for (arma::uword k = 0; k < 5; ++k) {
        // The comparison gives 1 where the class differs, so the sum counts the wrong samples. One
        // wrong sample among 30 makes the expected error 100 * 1 / 30, about 3.33.
        const double wrong = double(arma::accu(v.classPrediction.col(k) != iris().classes.rows(iris().test)));
        EXPECT_DOUBLE_EQ(v.error(k), 100.0 * wrong / 30.0);
    }
    EXPECT_EQ(tagsIn(folderOf(validation, NodeBase::NT_NodeFoldResult)),
              QStringList({"Class Predicted", "DistanceOrg", "Errors", "Neighbors Index", "Neighbors Distances"}));
}

// First shows how fractional labels become classes, then goes through the refusals of the model
// node and of the validation node.
TEST(KNNModelNode, LabelsAreTruncatedAndBadInputsGiveTheirCodes)
{
    // 2.9 reads as class 2 and -0.5 as class 0.
    arma::vec labels = iris().classes.rows(iris().train);
    // The two values tell truncation from the other ways to an integer: rounding would take 2.9 to
    // 3, and rounding down would take -0.5 to -1. Labels other than 1 and 2 stay as they are.
    labels.transform([](double c) { return c == 1.0 ? -0.5 : (c == 2.0 ? 2.9 : c); });
    Table shifted("Shifted", iris().X.rows(iris().train), labels, {"Species"});
    NodeModelKNN model(QStringLiteral("k"));
    model.PushBackChildNode(knnCommand().release());
    const VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model.Apply2Matrix(&shifted, nullptr, nullptr, nullptr, nullptr, {"Species"}, control), 0);
    arma::Col<int> expected = arma::conv_to<arma::Col<int>>::from(iris().classes.rows(iris().train));
    // Class 1 became -0.5 and so reads as 0, while class 2 became 2.9 and reads as 2 again, which
    // leaves one class to change in the expected labels.
    expected.transform([](int c) { return c == 1 ? 0 : c; });
    EXPECT_TRUE(arma::all(model.getKNNModel()->vTrainingClass == expected));

    auto training = irisTraining();
    NodeMatrix empty(QStringLiteral("Empty"));
    Table oneVariable("One", arma::mat(iris().X.rows(iris().train)).col(0), iris().classes.rows(iris().train), {"Species"});
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        int code;
        size_t messages;
    };
    // Code -1 stands for input refused before any message goes out, and -2 for a single variable,
    // where one message is sent. The name "species" shows that names are matched with regard to
    // case.
    const Case cases[] = {
        {"no matrix", nullptr, {"Species"}, -1, 0},
        {"empty matrix", &empty, {"Species"}, -1, 0},
        {"no name", training.get(), {}, -1, 0},
        {"two names", training.get(), {"Species", "Species"}, -1, 0},
        {"unknown name", training.get(), {"species"}, -1, 0},
        {"one variable", &oneVariable, {"Species"}, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelKNN node(QStringLiteral("k"));
        node.PushBackChildNode(knnCommand().release());
        int messages = 0;
        // A connection to a lambda without a context object is direct, so the counter rises during
        // the emit and can be read right after the call, with no event loop.
        QObject::connect(&node, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg>) { ++messages; });
        EXPECT_EQ(node.Apply2Matrix(c.data, nullptr, nullptr, nullptr, nullptr, c.yNames, control), c.code);
        EXPECT_EQ(size_t(messages), c.messages);
        // The one child is the command pushed in above: a refused run adds no folders.
        EXPECT_EQ(node.GetChildren().size(), 1);
    }
    // The name list is already replaced when the name is unknown.
    NodeModelKNN unknown(QStringLiteral("k"));
    EXPECT_EQ(unknown.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"species"}, control), -1);
    // The MLR node behaves otherwise: its test expects the name list to stay empty after an
    // unknown name.
    EXPECT_EQ(unknown.getYNames(), QStringList{"species"});

    VLT_VeltraneDLL_Control_Data stop;
    // The stop flag is set before the run starts, so the fit ends with -3 and the node keeps just
    // its command.
    stop.stop = true;
    NodeModelKNN stopped(QStringLiteral("k"));
    stopped.PushBackChildNode(knnCommand().release());
    EXPECT_EQ(stopped.Apply2Matrix(training.get(), nullptr, nullptr, nullptr, nullptr, {"Species"}, stop), -3);
    EXPECT_EQ(stopped.GetChildren().size(), 1);

    // The validation node refuses two names and unknown names before any message.
    NodeModelKNNValidation validation(QStringLiteral("v"));
    int messages = 0;
    QObject::connect(&validation, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg>) { ++messages; });
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    auto newSamples = irisNew();
    // The model passed here was fitted at the top of the test, so the refusals come from the names
    // and the data, not from an unfitted model.
    EXPECT_EQ(validation.Apply2Matrix(newSamples.get(), {"Species", "Species"}, &command, model, control), -1);
    EXPECT_EQ(validation.Apply2Matrix(newSamples.get(), {"Kind"}, &command, model, control), -1);
    EXPECT_EQ(validation.Apply2Matrix(nullptr, {"Species"}, &command, model, control), -1);
    EXPECT_EQ(messages, 0);
}

TEST(KNNModelNode, SaveReopenKeepsRecordTablesAndIntegerBlocks)
{
    Built b;
    ASSERT_EQ(b.run.result, 0);
    NodeModelKNN& model = *b.run.model;
    // Taken before the save, as the reference for the reopened node; the model itself is given a
    // new record later on.
    const QStringList identities = tableIdentities(&model);
    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    QDomDocument doc;
    const QDomElement record = matrixtest::projectXml(saved, doc).firstChildElement("KNNModel");
    ASSERT_FALSE(record.isNull());
    QStringList attributes;
    for (int i = 0; i < record.attributes().count(); ++i)
        attributes << record.attributes().item(i).nodeName();
    // The attribute map has no dependable order, hence the sort. It is case-sensitive with
    // capitals first, which puts "CenteringMethods" at the head and "disType" before
    // "distanceWeight".
    attributes.sort();
    EXPECT_EQ(attributes, QStringList({"CenteringMethods", "cvType", "disType", "disTypeParm", "distanceWeight",
                                       "kFold", "maxK", "sampleWeight", "scaleMethod", "startSample"}));
    for (const char* key : {"vTrainingClass", "cvIndex", "optK"}) {
        const QDomElement e = record.firstChildElement(key);
        // Integer members are stored with 4 bytes per element, not the 8 of a double: a column of
        // 10 integers must have Length 10 * 1 * 4 = 40.
        EXPECT_EQ(e.attribute("Length").toLongLong(), e.attribute("Row").toLongLong() * e.attribute("Col").toLongLong() * 4)
            << key;
    }

    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelKNN*>(tree.get());
    ASSERT_TRUE(back);
    expectSameRecord(*back->getKNNModel(), *model.getKNNModel());
    EXPECT_EQ(tableIdentities(back), identities);
    // An address is compared, not values: the reopened table has to show the matrix inside the
    // reopened record, not a copy of it.
    EXPECT_EQ(tableIn(folderOf(back, NodeBase::NT_NodeFoldResult), "Errors")->getMat(), &back->getKNNModel()->error);
    auto* validation = back->GetFirstChildOfClass<NodeModelKNNValidation>();
    ASSERT_TRUE(validation);
    EXPECT_TRUE(same(validation->getKNN_Validation()->error,
                     model.GetFirstChildOfClass<NodeModelKNNValidation>()->getKNN_Validation()->error));
    // The original model is still alive here, so this also shows that the child was linked to the
    // reopened node.
    EXPECT_EQ(validation->linkedModel(), back);

    // A second build, a new record and a copy keep one of each table.
    const int tables = count(&model, NodeBase::NT_NodeMatrixDataRef);
    // From here on this name hides the function direct of the same file.
    NodeModelKNN direct(QStringLiteral("direct"));
    direct.PushBackChildNode(knnCommand().release());
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(direct.Apply2Matrix(b.training.get(), nullptr, nullptr, nullptr, nullptr, {"Species"},
                                      VLT_VeltraneDLL_Control_Data()),
                  0);
    // Two fits in a row leave 7 tables in the result folder and 2 in the validation folder, the
    // same as one fit. No new samples were passed, so no children add tables of their own.
    EXPECT_EQ(count(&direct, NodeBase::NT_NodeMatrixDataRef), 9);
    EXPECT_EQ(count(&direct, NodeBase::NT_NodeCommandModelKNN), 1);
    model.setKNNModel(*back->getKNNModel());
    EXPECT_EQ(count(&model, NodeBase::NT_NodeMatrixDataRef), tables);
    // One result folder belongs to the model itself and one to each of its validation and
    // prediction children.
    EXPECT_EQ(count(&model, NodeBase::NT_NodeFoldResult), 3);
    std::unique_ptr<NodeBase> copy(back->Clone());
    // The source goes before the copy is counted, so the copy has to stand without it. The
    // pointers back and validation are dangling from here on.
    tree.reset();
    // The model's own nine tables; its copied children are not linked yet.
    EXPECT_EQ(count(folderOf(copy.get(), NodeBase::NT_NodeFoldResult), NodeBase::NT_NodeMatrixDataRef)
                  + count(folderOf(copy.get(), NodeBase::NT_NodeFoldValidation), NodeBase::NT_NodeMatrixDataRef),
              9);
    EXPECT_GT(tables, 9);

    // A model element without its record reads back empty, with empty tables.
    QDomDocument doc2;
    QDomElement e = doc2.createElement("Node");
    doc2.appendChild(e);
    QByteArray bytes;
    {
        // The braces end the write session before the read session opens, and the bytes are taken
        // out while it is still open.
        VltTest::WriteSession write;
        model.Save2XML_Content(doc2, e);
        bytes = write.bytes();
    }
    e.removeChild(e.firstChildElement("KNNModel"));
    VltTest::ReadSession read(bytes);
    NodeModelKNN bare(QStringLiteral("k"));
    bare.ReadFromXML_Content(e);
    EXPECT_TRUE(bare.getKNNModel()->mTraining.is_empty());
}

TEST(KNNModelNode, PredictionWithoutItsModelKeepsItsRecordAndCopiesStayUnlinked)
{
    Built b;
    ASSERT_EQ(b.run.result, 0);
    auto* prediction = b.run.model->GetFirstChildOfClass<NodeModelKNNPrediction>();
    ASSERT_TRUE(prediction);
    // A copy of the matrix, because it is still compared after the model and its prediction child
    // are destroyed.
    const arma::mat classes = prediction->getKNN_Prediction()->classPrediction;

    std::unique_ptr<NodeBase> lone(prediction->Clone());
    auto* copy = qobject_cast<NodeModelKNNPrediction*>(lone.get());
    // A clone made on its own has no model above it, so it has no link, yet it keeps its record.
    EXPECT_FALSE(copy->linkedModel());
    EXPECT_TRUE(same(copy->getKNN_Prediction()->classPrediction, classes));
    EXPECT_EQ(folderOf(copy, NodeBase::NT_NodeFoldResult)->GetName(), QString("Prediction"));
    // Its copied tables stay, showing their own copies of the record.
    NodeMatrix* copied = tableIn(folderOf(copy, NodeBase::NT_NodeFoldResult), "Class Predicted");
    ASSERT_TRUE(copied);
    EXPECT_TRUE(same(*copied->getMat(), classes));

    const matrixtest::SavedProject saved = matrixtest::saveProject(*prediction);
    // Destroys the prediction child along with the model, after the save and before the reopening,
    // so nothing of the original can be found when the project is read.
    b.run.model.reset();
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelKNNPrediction*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(same(back->getKNN_Prediction()->classPrediction, classes));
    NodeMatrix* table = tableIn(folderOf(back, NodeBase::NT_NodeFoldResult), "Class Predicted");
    ASSERT_TRUE(table);
    // Unlike the clone's table, the reopened one is empty although the record was read back whole.
    EXPECT_TRUE(table->getMat()->is_empty());
}

TEST(KNNModelNode, NewSampleBatchMakesItsChildrenThroughTheFactory)
{
    auto training = irisTraining();
    BatchRun<NodeModelKNN> run(*training, knnCommand().release(), {"Species"});
    ASSERT_EQ(run.result, 0);
    NodeBatchTreatment recipe(QStringLiteral("Batch Methods Used"));
    NodeBatchTreatment4NewSample runner(QStringLiteral("NodeBatchTreatment4NewSample"));
    NodeBase* output = nullptr;
    // With an empty name list the runner makes a prediction node. It returns the node through
    // output, and the caller takes ownership of it.
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, irisNew().release(), false, {},
                                  VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> made(output);
    EXPECT_TRUE(qobject_cast<NodeModelKNNPrediction*>(made.get()));
    // The first node already belongs to made. Clearing the pointer keeps a call that sets nothing
    // from handing that node to a second owner.
    output = nullptr;
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, irisNew().release(), true, {"Species"},
                                  VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> validated(output);
    EXPECT_TRUE(qobject_cast<NodeModelKNNValidation*>(validated.get()));
}

TEST(KNNModelNode, RepeatedCloneSaveLoadCycles)
{
    Built b;
    ASSERT_EQ(b.run.result, 0);
    std::unique_ptr<NodeBase> current(b.run.model->Clone());
    // Each turn destroys the source before the copy is saved and the copy before the project is
    // reopened, so what goes on to the next turn has come through both a clone and a file.
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(qobject_cast<NodeModelKNN*>(current.get()));
    }
    // The batch run still holds the original record, so any change that builds up over the ten
    // turns shows here.
    expectSameRecord(*qobject_cast<NodeModelKNN*>(current.get())->getKNNModel(), *b.run.model->getKNNModel());
}
