// Project-file round trips of the PCR and PLS-DA model nodes (the PLS node has
// its own tests), one typed suite over both.

#include "PCRModelFixture.h"
#include "PLSRecordCompare.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "core/VeltraneDLL.h"
#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"
#include "models/NodeModelPLSDA.h"
#include "pcr/PCRCrossValidation.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "pls/PLSDAFit.h"

#include <algorithm>
#include <random>

using namespace pcrmodeltest;

namespace {

// Holds the global setting for one scope and restores it on leaving, so the runs for the two model
// kinds do not affect each other.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// The PLS1 record's elements; the other two records are told by what they lack or add.
const QStringList kPLS1Elements = {
    "cvIndex", "xCent", "xScale", "xWeights", "yCent", "yWeights", "xScores", "xLoadings", "yScores", "yLoadings",
    "LoadingWeights", "QResidualLimits", "HotellingT2", "HotellingT2Limits", "HotellingT2Ellipse",
    "HotellingT2Validation", "BetaCoefficientsWeighted", "BetaCoefficientsRaw", "SampleLeverage", "VariableLeverage",
    "XCorrelationLoadings", "YCorrelationLoadings", "SquareSums", "Rotation", "vEigVal", "xScoresValidation",
    "xSampleLeverageValidation", "xResiduals", "xResidualsValidation", "xTotalResiduals",
    "xTotalResidualsValidation", "xVariableResiduals", "xVariableResidualsValidation", "xSampleResiduals",
    "xSampleResidualsValidation", "xDModX", "xDModXValidation", "xSample_Q_Residuals",
    "xSample_Q_ResidualsValidation", "fTestResiduals", "fTestResidualsValidation", "yResiduals",
    "yResidualsValidation", "yTotalResiduals", "yTotalResidualsValidation", "yVariableResiduals",
    "yVariableResidualsValidation", "ySampleResiduals", "ySampleResidualsValidation", "yDModY", "yDModYValidation",
    "YPredicted", "YPredictedError", "YPredictedValidation", "YPredictedErrorValidation", "StudentizedResiduals",
    "StudentizedResidualsValidation", "StandardError", "MultipleCorrelationCalibration",
    "MultipleCorrelationValidation", "RMSE_Calibration", "RMSE_Validation", "explained_X_TotalVariance",
    "explained_X_TotalVarianceValidation", "explained_X_VariableVariance", "explained_X_VariableVarianceValidation",
    "explained_X_SampleVariance", "explained_X_SampleVarianceValidation", "explained_Y_TotalVariance",
    "explained_Y_TotalVarianceValidation", "explained_Y_VariableVariance", "explained_Y_VariableVarianceValidation",
    "explained_Y_SampleVariance", "explained_Y_SampleVarianceValidation", "PredictionDiagnostics",
    "critical_F_Test", "RegressionCoefficients", "R2X", "R2Y", "Q2X", "Q2Y", "Q2Y_max", "optLV", "X_pretreat",
    "y_pretreat", "regcoef_pretreat", "regcoef_original_all", "regcoef_original", "VIP", "Wstar", "tpscores",
    "tploadings", "SR", "SST", "SSR", "SSE", "RMSEF", "R2"};

// Works on its own copy, so the shared constant stays whole. The remaining names keep their order,
// which matters because the tests compare element names in sequence.
QStringList without(QStringList list, const QStringList& drop)
{
    for (const QString& d : drop)
        list.removeAll(d);
    return list;
}

// Lists direct child elements in document order, repeated names included, and passes over text
// nodes and comments.
QStringList childNames(const QDomElement& e)
{
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName();
    return out;
}

// A small cross-validated fit on 20 samples and 30 variables, five folds.
arma::Col<unsigned int> fiveFolds(arma::uword n)
{
    // Sample i goes to fold i % 5, so sample 7 lands in fold 2. Twenty samples give four per fold,
    // sixty give twelve.
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = unsigned(i % 5);
    return folds;
}

// Gives the typed suite what differs between the models: types, element names, accessors and two
// ways to a result. PLSDAKind must offer the same names, since the tests reach both through Kind.
struct PCRKind
{
    using Node = NodeModelPCR;
    using Record = VLT::PCR1::PCR1_Model;
    using Members = ModelRecordXml::PCR1Members;
    static QString element() { return QStringLiteral("m_PCRModel"); }
    static QStringList elements()
    {
        // The PCR record is the PLS1 list less three elements, with the order of the rest
        // unchanged.
        return without(kPLS1Elements, {"yScores", "LoadingWeights", "Rotation"});
    }
    // Returns a reference into the node, valid as long as the node lives. Tests that compare
    // addresses rely on it not being a copy.
    static const Record& record(const Node& n) { return *n.getPCRModel(); }
    static void set(Node& n, const Record& r) { n.setPCRModel(r); }
    static Record fit()
    {
        // The bounds of submat are inclusive, so 0 to 19 and 0 to 29 cut out 20 samples and 30
        // variables. The vector of 30 ones and the 20 fold numbers have to match that cut.
        const Gasoline& g = gasoline();
        // The calls are checked with EXPECT_EQ because an ASSERT_ cannot be used in a function
        // that returns a value.
        Record m;
        EXPECT_EQ(VLT::PCR1::pcr(g.X.submat(0, 0, 19, 29), g.y.rows(0, 19), arma::ones<arma::rowvec>(30),
                                 arma::ones<arma::rowvec>(1), m, 3, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1,
                                 fiveFolds(20), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                 VLT::PCR1::PCR_SVD, VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                  0);
        return m;
    }
    // A model run through the node, for the whole-project trip.
    static std::unique_ptr<Node> built()
    {
        // Unlike fit(), this goes through the node's command, so the folders and tables are built
        // along with the record.
        auto model = pcrModelWith(pcrCommand(4));
        Calibration cal;
        EXPECT_EQ(runPCR(*model, &cal), 0);
        return model;
    }
};

struct PLSDAKind
{
    using Node = NodeModelPLSDA;
    using Record = VLT::PLS1::PLS1_LDA;
    using Members = ModelRecordXml::PLSDAMembers;
    static QString element() { return QStringLiteral("m_PLSLDAModel"); }
    static QStringList elements()
    {
        // Takes the PLS1 names up to and including optLV, hence the + 1, and then drops five that
        // this record lacks.
        QStringList head = without(kPLS1Elements.mid(0, kPLS1Elements.indexOf(QStringLiteral("optLV")) + 1),
                                   {"yWeights", "MultipleCorrelationCalibration", "MultipleCorrelationValidation",
                                    "RMSE_Calibration", "RMSE_Validation"});
        // The record's own tail. Names are case-sensitive: tpScores here is a different element
        // from tpscores in the PLS1 list.
        return head + QStringList{"scale_para", "yreal", "regcoef_pretreat", "regcoef_lda_origin", "tpScores",
                                  "tpLoadings", "VIP", "Wstar", "SR", "error", "sensitivity", "specificity", "AUC",
                                  "errorValidation", "errorValidation_min", "sensitivityValidation",
                                  "specificityValidation", "AUCValidation"};
    }
    static const Record& record(const Node& n) { return *n.getPLSDAModel(); }
    static void set(Node& n, const Record& r) { n.setPLSDAModel(r); }
    static arma::vec classes(arma::uword n)
    {
        arma::vec y(n);
        // Since 7 leaves remainder 1 on division by 3, the test holds when i is a multiple of 3:
        // samples 0, 3, 6 and so on get 1, the rest -1. Twenty samples give 7 against 13, and each
        // of the five folds holds both classes.
        for (arma::uword i = 0; i < n; ++i)
            y(i) = (i * 7) % 3 == 0 ? 1.0 : -1.0;
        return y;
    }
    static Record fit()
    {
        Record m;
        EXPECT_EQ(VLT::PLS1::plslda(gasoline().X.submat(0, 0, 19, 29), classes(20), arma::ones<arma::rowvec>(30), m,
                                    3, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, fiveFolds(20),
                                    VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                    VLT::PLS1::PLS_NIPALS, VLT_VeltraneDLL_Control_Data(), nullptr, nullptr),
                  0);
        return m;
    }
    static std::unique_ptr<Node> built()
    {
        auto command = std::make_unique<NodeCommandModelPLSDA>();
        // Five folds and four components. The fold vector needs one entry for each of the 60
        // samples in the run.
        command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 4, 1, fiveFolds(60),
                         arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        auto model = std::make_unique<Node>(QStringLiteral("PLS-DA"));
        // The model takes ownership of the command, and it must have it before Apply2Matrix runs.
        model->PushBackChildNode(command.release());
        Calibration cal;
        // Replaces the fixture's responses by one column of class labels, named as in the call
        // below.
        cal.setResponses(classes(60), {"Class"});
        EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Class"},
                                      VLT_VeltraneDLL_Control_Data()),
                  0);
        return model;
    }
};

template <typename Kind>
class XYModelProject : public ::testing::Test
{
protected:
    using Node = typename Kind::Node;
    using Record = typename Kind::Record;

    // A small fitted record with residual fields, a 2 x 3 field and negative settings.
    static Record smallRecord()
    {
        // Must be on during the fit so that the residual fields are filled. The record keeps them
        // after the guard has gone.
        ResidualSwitch on(true);
        Record m = Kind::fit();
        // Negative settings show whether the sign survives saving and loading.
        m.CenterMethod = -1;
        m.ScaleMethod = -7;
        // The smallest int is written as a difference because 2147483648 itself does not fit into
        // an int.
        m.StartSample = -2147483647 - 1;
        m.xResidualsValidation.set_size(2, 3);
        // Cell i becomes a 2 x (i + 1) matrix, so no two cells have the same shape and a swap
        // shows up. Fields count down the columns: i = 1 is row 1, column 0, and i = 2 is row 0,
        // column 1.
        for (arma::uword i = 0; i < m.xResidualsValidation.n_elem; ++i)
            m.xResidualsValidation(i) = arma::randu(2, i + 1);
        return m;
    }
    // The result comes in two parts that belong together: the XML goes into element, the matrix
    // data into the returned bytes. The session has to be open while the node saves.
    static QByteArray saveContent(Node& node, QDomDocument& doc, QDomElement& element)
    {
        VltTest::WriteSession write;
        node.Save2XML_Content(doc, element);
        return write.bytes();
    }
    // Reads into a fresh node and returns a copy of the record, as the node ends with the
    // function. The session must be open before the read starts.
    static Record readContent(QDomElement element, const QByteArray& bytes)
    {
        Node node(QStringLiteral("read"));
        VltTest::ReadSession read(bytes);
        node.ReadFromXML_Content(element);
        return Kind::record(node);
    }
};

using Kinds = ::testing::Types<PCRKind, PLSDAKind>;
// Each TYPED_TEST below runs once for PCR and once for PLS-DA.
TYPED_TEST_SUITE(XYModelProject, Kinds);

} // namespace

TYPED_TEST(XYModelProject, WholeProjectKeepsRecordTreeAndGUIDs)
{
    using Kind = TypeParam;
    ResidualSwitch on(true);
    auto model = Kind::built();
    // A copy, because the model and its record are destroyed before the project is opened again.
    const typename Kind::Record saved = Kind::record(*model);
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // Ownership passes to the project root, and model is null from here on.
    root->PushBackChildNode(model.release());
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // Destroying the source first means that the reopened project cannot lean on any of its
    // storage.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* reloaded = reopened->GetFirstChildOfClass<typename Kind::Node>();
    ASSERT_TRUE(reloaded);
    // A reference this time, since the checks below compare table addresses with the members of
    // the live record.
    const typename Kind::Record& r = Kind::record(*reloaded);
    expectSameRecord(r, saved);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    EXPECT_EQ(countNodes(reopened.get()), nodes);
    // The rebuilt tree shows the reloaded data.
    NodeBase* cv = folder(reloaded, NodeBase::NT_NodeFoldValidation);
    EXPECT_EQ(table(folder(reloaded, NodeBase::NT_NodeFoldResult), "X Scores")->getMat(), &r.xScores);
    // This table is compared with the matrix the node's accessor returns, not with a member of the
    // record.
    EXPECT_EQ(table(cv, "Y Predicted Validation")->getMat(), &reloaded->YPredictedValidation());
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(residuals);
    EXPECT_EQ(table(residuals, "X Residuals [PC 2]")->getMat(), &r.xResiduals(2));
    // Each plot must have taken its optimum from the reloaded record, whose first optLV entry is
    // compared as an int.
    for (NodeBase* p : folder(reloaded, NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0)));

    // Clones carry an equal record.
    std::unique_ptr<NodeBase> copy(reloaded->Clone());
    expectSameRecord(Kind::record(*qobject_cast<typename Kind::Node*>(copy.get())), saved);
}

TYPED_TEST(XYModelProject, RecordElementLayoutAndEdgeCases)
{
    using Kind = TypeParam;
    using Record = typename Kind::Record;
    // The fixture base depends on the type parameter, so its members are found only through
    // this->.
    const Record record = this->smallRecord();
    typename Kind::Node node(QStringLiteral("model"));
    Kind::set(node, record);
    QDomDocument doc;
    QDomElement element = VltTest::newRoot(doc);
    const QByteArray bytes = this->saveContent(node, doc, element);
    const QDomElement e = element.firstChildElement(Kind::element());
    ASSERT_FALSE(e.isNull());
    // Settings such as StartSample are attributes of the record element, while the matrices are
    // child elements.
    EXPECT_EQ(e.attributes().count(), 7);
    EXPECT_EQ(childNames(e), Kind::elements());
    EXPECT_EQ(e.attribute(QStringLiteral("StartSample")), QStringLiteral("-2147483648"));
    expectSameRecord(this->readContent(element, bytes), record);

    // An empty record: every element there, empty ones 0 x 0 (0 x 1 for the columns).
    typename Kind::Node bare(QStringLiteral("bare"));
    // A separate element, so the filled one stays intact for the cases further down.
    QDomElement bareElement = doc.createElement(QStringLiteral("Node"));
    const QByteArray bareBytes = this->saveContent(bare, doc, bareElement);
    const QDomElement bareRecord = bareElement.firstChildElement(Kind::element());
    EXPECT_EQ(childNames(bareRecord), Kind::elements());
    for (const QString& name : Kind::elements()) {
        const QDomElement c = bareRecord.firstChildElement(name);
        EXPECT_EQ(c.attribute(QStringLiteral("Row")), QStringLiteral("0")) << name.toStdString();
        // These two are column vectors, and an empty Armadillo column is 0 x 1 where an empty
        // matrix is 0 x 0.
        const bool column = name == QLatin1String("cvIndex") || name == QLatin1String("vEigVal");
        EXPECT_EQ(c.attribute(QStringLiteral("Col")), column ? QStringLiteral("1") : QStringLiteral("0"))
            << name.toStdString();
    }
    expectSameRecord(this->readContent(bareElement, bareBytes), Record());

    // Field cells row by row.
    EXPECT_EQ(childNames(e.firstChildElement(QStringLiteral("xResidualsValidation"))),
              (QStringList{"Field_ContentRow0Col0", "Field_ContentRow0Col1", "Field_ContentRow0Col2",
                           "Field_ContentRow1Col0", "Field_ContentRow1Col1", "Field_ContentRow1Col2"}));

    // Shuffled members with foreign elements among them load the same.
    {
        // The deep clone matters: QDomElement is a shared handle, so a plain assignment would
        // change the original as well.
        QDomElement shuffled = element.cloneNode(true).toElement();
        QDomElement r = shuffled.firstChildElement(Kind::element());
        QList<QDomNode> children;
        // Takes out all children first, so that the shuffled order is built up in an empty
        // element.
        while (!r.firstChild().isNull())
            children << r.removeChild(r.firstChild());
        // The fixed seed repeats the same shuffle on each run.
        std::mt19937 rng(7);
        std::shuffle(children.begin(), children.end(), rng);
        for (int i = 0; i < children.size(); ++i) {
            r.appendChild(children[i]);
            // Puts an unknown element after children 0, 10, 20 and so on; the reader has to pass
            // over them.
            if (i % 10 == 0)
                r.appendChild(doc.createElement(QStringLiteral("Other%1").arg(i)));
        }
        // The bytes are still in their saved order, so a member must be located by what its own
        // element says, not by its place among the others.
        expectSameRecord(this->readContent(shuffled, bytes), record);
    }

    // A truncated data file, a length that claims more than the shape, and a
    // column of another shape refuse the record and keep the node's.
    auto refused = [&](QDomElement damaged, const QByteArray& data) {
        VltTest::ReadSession read(data);
        EXPECT_EQ(VltTest::thrownText([&] { node.ReadFromXML_Content(damaged); }),
                  QString::fromLatin1(XMLIO::ReadMatrixFailed));
        expectSameRecord(Kind::record(node), record);
    };
    // The XML is intact here, but half of the data it refers to is missing.
    refused(element.cloneNode(true).toElement(), bytes.left(bytes.size() / 2));
    {
        QDomElement lying = element.cloneNode(true).toElement();
        QDomElement scores = lying.firstChildElement(Kind::element()).firstChildElement(QStringLiteral("xScores"));
        // Row and Col stay as they were, so a length 50 times as large contradicts the shape.
        scores.setAttribute(QStringLiteral("Length"),
                            QString::number(scores.attribute(QStringLiteral("Length")).toLongLong() * 50));
        refused(lying, bytes);
    }
    {
        QDomElement badShape = element.cloneNode(true).toElement();
        QDomElement eig = badShape.firstChildElement(Kind::element()).firstChildElement(QStringLiteral("vEigVal"));
        // The element now claims 1 x 3, a shape that a column vector cannot take.
        eig.setAttribute(QStringLiteral("Col"), QStringLiteral("3"));
        eig.setAttribute(QStringLiteral("Row"), QStringLiteral("1"));
        refused(badShape, bytes);
    }
}

TYPED_TEST(XYModelProject, StreamFlavourIsTheOldInlineForm)
{
    using Kind = TypeParam;
    const typename Kind::Record record = this->smallRecord();
    typename Kind::Node node(QStringLiteral("model"));
    Kind::set(node, record);
    // Here the whole node becomes one XML text, with no separate block of bytes.
    const QString text = VltTest::streamed(node);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement inlined = doc.documentElement().firstChildElement(Kind::element());
    EXPECT_EQ(childNames(inlined), Kind::elements());
    EXPECT_EQ(inlined.attributes().count(), 7);
    // Stays in force to the end of the test, so it covers the read below.
    VltTest::VersionGuard old(QStringLiteral("1.1.0"));
    typename Kind::Record loaded;
    // Reads the record without a node and without a read session, so the values have to come from
    // the text itself. Members tells the reader which record layout to expect.
    ASSERT_TRUE(ModelRecordXml::read(doc.documentElement(), Kind::element(), loaded, typename Kind::Members()));
    expectSameRecord(loaded, record);
}
