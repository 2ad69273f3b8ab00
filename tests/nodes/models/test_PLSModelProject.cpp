/*
 * Saves PLS model nodes and reads them back, comparing the record member by member and, for a
 * whole project, also the node tree and its GUIDs. Two forms are covered: XML elements with their
 * data in separate binary blocks, and the inline text form that older projects use. A small record
 * with awkward values feeds the edge cases, which edit deep copies of one saved element and read
 * them against the same bytes. Reads that should succeed go into a new node, while reads that
 * should change nothing go into the node that already holds the record. A write or read session
 * must exist around the content calls of the binary form.
 */
#include "PLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "core/VeltraneDLL.h"
#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "pls/PLS1CrossValidation.h"

#include <algorithm>
#include <random>

using namespace plsmodeltest;

namespace {

// Sets the global residual flag for one scope and puts the earlier value back in the destructor,
// so a failed ASSERT that returns early cannot leak the setting into other tests.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// The child elements of the record, in the order the file keeps them.
const QStringList kElements = {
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

// Lists the direct child elements only, in document order; text nodes and deeper levels are
// skipped.
QStringList childNames(const QDomElement& e)
{
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName();
    return out;
}

// A small fitted record with residual fields, a 2 x 3 field and negative settings.
VLT::PLS1::PLS1_Model smallRecord()
{
    ResidualSwitch on(true);
    const Gasoline& g = gasoline();
    // The bounds of submat are inclusive, so 0 to 19 and 0 to 29 give 20 samples by 30 variables.
    // The weights of 30 ones and the 20 fold entries below have to match these sizes.
    const arma::mat X = g.X.submat(0, 0, 19, 29);
    const arma::mat y = g.y.rows(0, 19);
    VLT::PLS1::PLS1_Model m;
    VLT_VeltraneDLL_Control_Data control;
    arma::Col<unsigned int> folds(20);
    // Cycles through 0, 1, 2, 3, 4, which puts four of the 20 samples in each of the five folds.
    for (arma::uword i = 0; i < folds.n_elem; ++i)
        folds(i) = unsigned(i % 5);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a record.
    EXPECT_EQ(VLT::PLS1::pls(X, y, arma::ones<arma::rowvec>(30), arma::ones<arma::rowvec>(1), m, 3,
                             VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, folds,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                             control, nullptr, nullptr),
              0);
    // The settings are overwritten after the fit, so they test only how signs and limits survive
    // storage and have no influence on the computed members.
    m.CenterMethod = -1;
    m.ScaleMethod = -7;
    // The smallest 32-bit int, written as a subtraction because 2147483648 by itself does not fit
    // into an int.
    m.StartSample = -2147483647 - 1;
    // Each cell gets its own width, i + 1 columns: cell 0 is 2 x 1 and cell 5 is 2 x 6. Linear
    // indexes run down the columns of a field, so cell 1 is row 1, column 0. Cells swapped on
    // reading would therefore differ in shape as well as in values.
    m.xResidualsValidation.set_size(2, 3);
    for (arma::uword i = 0; i < m.xResidualsValidation.n_elem; ++i)
        m.xResidualsValidation(i) = arma::randu(2, i + 1);
    return m;
}

// Saves a model node's content into element; the data blocks come back.
QByteArray saveContent(NodeModelPLS& node, QDomDocument& doc, QDomElement& element)
{
    // The session has to exist before the content is saved, and its bytes are taken only once the
    // save is done.
    VltTest::WriteSession write;
    node.Save2XML_Content(doc, element);
    return write.bytes();
}

// Reads into a new node, so nothing from an earlier read can hide a member that was not loaded.
// The record is returned by value because the node ends with the function. The element parameter
// is a shared handle, not a deep copy.
VLT::PLS1::PLS1_Model readContent(QDomElement element, const QByteArray& bytes)
{
    NodeModelPLS node(QStringLiteral("read"));
    VltTest::ReadSession read(bytes);
    node.ReadFromXML_Content(element);
    return *node.getPLSModel();
}

} // namespace

TEST(PLSModelProject, RoundTripKeepsRecordTreeAndGUIDs)
{
    ResidualSwitch on(true);
    std::unique_ptr<NodeModelPLS> model = builtModel(4);
    // A copy, because the original model is destroyed with its project before the comparison.
    const VLT::PLS1::PLS1_Model saved = *model->getPLSModel();
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The raw pointer goes to the project and model is null from here on; the GUIDs and the node
    // count are taken from the root for that reason.
    root->PushBackChildNode(model.release());
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    QDomDocument doc;
    const QDomElement project = matrixtest::projectXml(file, doc);
    // The original tree goes away before the file is opened, so what follows can only compare
    // against the copies taken above.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* reloaded = reopened->GetFirstChildOfClass<NodeModelPLS>();
    ASSERT_TRUE(reloaded);
    expectSameRecord(*reloaded->getPLSModel(), saved);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    EXPECT_EQ(countNodes(reopened.get()), nodes);

    const VLT::PLS1::PLS1_Model& r = *reloaded->getPLSModel();
    NodeBase* modeling = folder(reloaded, NodeBase::NT_NodeFoldResult);
    NodeBase* cv = folder(reloaded, NodeBase::NT_NodeFoldValidation);
    // Equal addresses show that the rebuilt tables look into the reloaded record and do not carry
    // matrices of their own.
    EXPECT_EQ(table(modeling, "X Scores")->getMat(), &r.xScores);
    EXPECT_EQ(table(cv, "Y Predicted Validation")->getMat(), &reloaded->YPredictedValidation());
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(residuals);
    // The number in the table name is the index into the field as it stands, with no shift by one.
    EXPECT_EQ(table(residuals, "X Residuals [PC 4]")->getMat(), &r.xResiduals(4));
    for (NodeBase* p : folder(reloaded, NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0)));

    // The record element: after the model base's content, before the children.
    QDomElement element;
    // Finds the element that has the record as a direct child. Despite its name the list works as
    // a queue: elements leave at the front and their children join at the back, so upper levels
    // are searched first. The break ends only the inner loop; the outer one stops because element
    // is no longer null.
    for (QDomElement e = project.firstChildElement(); e.isNull() == false && element.isNull();
         e = e.nextSiblingElement()) {
        QList<QDomElement> stack{e};
        while (!stack.isEmpty()) {
            QDomElement x = stack.takeFirst();
            if (!x.firstChildElement(QStringLiteral("PLS1_Model")).isNull()) {
                element = x;
                break;
            }
            for (QDomElement c = x.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                stack << c;
        }
    }
    ASSERT_FALSE(element.isNull());
    const QStringList content = childNames(element);
    const int at = content.indexOf(QStringLiteral("PLS1_Model"));
    EXPECT_LT(content.indexOf(QStringLiteral("Mat_colNamesGUIDs")), at);
    // value() yields an empty string past the end of the list, so a record that came last would
    // fail the comparison instead of reading out of range.
    EXPECT_EQ(content.value(at + 1), QStringLiteral("Children"));
    const QDomElement record = element.firstChildElement(QStringLiteral("PLS1_Model"));
    EXPECT_EQ(childNames(record), kElements);
    // The seven settings are attributes of the record element; the stream test below names them.
    EXPECT_EQ(record.attributes().count(), 7);
}

TEST(PLSModelProject, RecordElementEdgeCases)
{
    const VLT::PLS1::PLS1_Model record = smallRecord();
    NodeModelPLS node(QStringLiteral("PLS"));
    node.setPLSModel(record);
    QDomDocument doc;
    QDomElement element = VltTest::newRoot(doc);
    const QByteArray bytes = saveContent(node, doc, element);
    QDomElement e = element.firstChildElement(QStringLiteral("PLS1_Model"));
    ASSERT_FALSE(e.isNull());
    // The limit value must appear in full as signed text.
    EXPECT_EQ(e.attribute(QStringLiteral("StartSample")), QStringLiteral("-2147483648"));

    // Saved and read again: equal member by member, negative settings too.
    expectSameRecord(readContent(element, bytes), record);

    // Empty members still have their elements.
    const QDomElement empty = e.firstChildElement(QStringLiteral("Rotation"));
    EXPECT_EQ(empty.attribute(QStringLiteral("Row")), QStringLiteral("0"));
    EXPECT_EQ(empty.attribute(QStringLiteral("Col")), QStringLiteral("0"));
    EXPECT_EQ(empty.attribute(QStringLiteral("Length")), QStringLiteral("0"));
    NodeModelPLS bare(QStringLiteral("bare"));
    QDomElement bareElement = doc.createElement(QStringLiteral("Node"));
    // This node was never given a record, yet it must write the same list of elements as a fitted
    // one.
    const QByteArray bareBytes = saveContent(bare, doc, bareElement);
    const QDomElement bareRecord = bareElement.firstChildElement(QStringLiteral("PLS1_Model"));
    EXPECT_EQ(childNames(bareRecord), kElements);
    // These two members are column vectors. An empty one is still one column wide, so it is stored
    // as 0 x 1 where an empty matrix is 0 x 0.
    for (const char* column : {"cvIndex", "vEigVal"}) {
        const QDomElement c = bareRecord.firstChildElement(QString::fromLatin1(column));
        EXPECT_EQ(c.attribute(QStringLiteral("Row")), QStringLiteral("0")) << column;
        EXPECT_EQ(c.attribute(QStringLiteral("Col")), QStringLiteral("1")) << column;
    }
    expectSameRecord(readContent(bareElement, bareBytes), VLT::PLS1::PLS1_Model());

    // A field of 2 x 3 matrices: six cells, row by row.
    EXPECT_EQ(childNames(e.firstChildElement(QStringLiteral("xResidualsValidation"))),
              (QStringList{"Field_ContentRow0Col0", "Field_ContentRow0Col1", "Field_ContentRow0Col2",
                           "Field_ContentRow1Col0", "Field_ContentRow1Col1", "Field_ContentRow1Col2"}));

    // Shuffled members with foreign elements among them load the same.
    {
        // The clone is deep, so the edits here and in the blocks below leave the saved element
        // intact for the next case.
        QDomElement shuffled = element.cloneNode(true).toElement();
        QDomElement r = shuffled.firstChildElement(QStringLiteral("PLS1_Model"));
        QList<QDomNode> children;
        while (!r.firstChild().isNull())
            children << r.removeChild(r.firstChild());
        // A fixed seed repeats the same order from run to run.
        std::mt19937 rng(5);
        std::shuffle(children.begin(), children.end(), rng);
        for (int i = 0; i < children.size(); ++i) {
            r.appendChild(children[i]);
            // Adds an unknown element after children 0, 10, 20 and so on, which the reader has to
            // pass over.
            if (i % 10 == 0)
                r.appendChild(doc.createElement(QStringLiteral("Unknown%1").arg(i)));
        }
        // The bytes keep their original order while the elements do not, so members must be
        // matched by name and find their data independently of their position.
        expectSameRecord(readContent(shuffled, bytes), record);
    }

    // Attributes only: every member empty, the settings read.
    {
        QDomElement onlyAttributes = element.cloneNode(true).toElement();
        QDomElement r = onlyAttributes.firstChildElement(QStringLiteral("PLS1_Model"));
        while (!r.firstChild().isNull())
            r.removeChild(r.firstChild());
        // Not a number, so it cannot be read as a fold count. The expected record below copies the
        // other six settings and leaves KFold at its default, which is what the read has to
        // produce.
        r.setAttribute(QStringLiteral("KFold"), QStringLiteral("five"));
        VLT::PLS1::PLS1_Model expected;
        expected.CenterMethod = record.CenterMethod;
        expected.ScaleMethod = record.ScaleMethod;
        expected.CVType = record.CVType;
        expected.StartSample = record.StartSample;
        expected.MaxPC = record.MaxPC;
        expected.Algorithm = record.Algorithm;
        expectSameRecord(readContent(onlyAttributes, bytes), expected);
    }

    // No record element: the node keeps what it held.
    {
        QDomElement without = element.cloneNode(true).toElement();
        without.removeChild(without.firstChildElement(QStringLiteral("PLS1_Model")));
        // Reads into the node that already holds the record, since a new node could not show that
        // earlier content is kept.
        VltTest::ReadSession read(bytes);
        node.ReadFromXML_Content(without);
        expectSameRecord(*node.getPLSModel(), record);
    }

    // A column member of another shape, and a short data block, refuse the file
    // and leave the node's record as it was.
    {
        QDomElement badShape = element.cloneNode(true).toElement();
        // Together the two edits declare vEigVal as 1 x 3, a row, which a column vector member
        // cannot take.
        badShape.firstChildElement(QStringLiteral("PLS1_Model"))
            .firstChildElement(QStringLiteral("vEigVal"))
            .setAttribute(QStringLiteral("Col"), QStringLiteral("3"));
        badShape.firstChildElement(QStringLiteral("PLS1_Model"))
            .firstChildElement(QStringLiteral("vEigVal"))
            .setAttribute(QStringLiteral("Row"), QStringLiteral("1"));
        VltTest::ReadSession read(bytes);
        EXPECT_EQ(VltTest::thrownText([&] { node.ReadFromXML_Content(badShape); }),
                  QString::fromLatin1(XMLIO::ReadMatrixFailed));
        // The other members of this element are still readable, so the check also rules out a
        // record that was partly replaced before the error was thrown.
        expectSameRecord(*node.getPLSModel(), record);
    }
    {
        // Keeps the first half of the bytes, so the elements are well formed but data that they
        // refer to is cut off.
        VltTest::ReadSession read(bytes.left(bytes.size() / 2));
        QDomElement copy = element.cloneNode(true).toElement();
        EXPECT_EQ(VltTest::thrownText([&] { node.ReadFromXML_Content(copy); }),
                  QString::fromLatin1(XMLIO::ReadMatrixFailed));
        expectSameRecord(*node.getPLSModel(), record);
    }
}

TEST(PLSModelProject, StreamFlavourAndTheOldInlineForm)
{
    const VLT::PLS1::PLS1_Model record = smallRecord();
    NodeModelPLS node(QStringLiteral("PLS"));
    node.setPLSModel(record);
    const QString text = VltTest::streamed(node);
    const int start = text.indexOf(QStringLiteral("<PLS1_Model"));
    ASSERT_GE(start, 0);
    // cvIndex is the first child of the record, so its position marks the end of the region where
    // the record's own attributes can stand.
    const int cvIndex = text.indexOf(QStringLiteral("<cvIndex"), start);
    for (const char* attribute :
         {"CenterMethod=", "ScaleMethod=", "CVType=", "KFold=", "StartSample=", "MaxPC=", "Algorithm="}) {
        // The search begins at the record's tag, so an attribute of the same name further up does
        // not count. A missing one gives -1 and fails the first check.
        const int at = text.indexOf(QString::fromLatin1(attribute), start);
        EXPECT_GT(at, start) << attribute;
        EXPECT_LT(at, cvIndex) << attribute;
    }

    // The inline elements are the form of a "1.1.0" project: it loads into the same record.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    const QDomElement record11 = doc.documentElement().firstChildElement(QStringLiteral("PLS1_Model"));
    EXPECT_EQ(childNames(record11), kElements);
    // Created after the text was streamed, so the changed version applies to the read below and
    // not to the writing.
    VltTest::VersionGuard old(QStringLiteral("1.1.0"));
    VLT::PLS1::PLS1_Model loaded;
    // Reads straight into a plain record without a node. No read session is opened, because the
    // values stand in the text itself.
    ASSERT_TRUE(ModelRecordXml::read(doc.documentElement(), QStringLiteral("PLS1_Model"), loaded,
                                     ModelRecordXml::PLS1Members()));
    expectSameRecord(loaded, record);
}
