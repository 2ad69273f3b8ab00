/*
 * Checks what the validation base classes do by themselves: they store data, describe themselves,
 * save and copy, but compute nothing. fill() sets the members from a matrix of three samples, and
 * content() saves a node to XML text and a byte stream with its identity taken out, so that nodes
 * of different classes can be compared. The description test follows how a rename edits a text
 * that may no longer be the generated one.
 */
#include "ValidationFixture.h"

#include "../io/FileSession.h"

#include <QDomDocument>
#include <QRegularExpression>

using namespace validationtest;

namespace {

// Anchored at both ends, so nothing may precede or follow the time. Date and time are separated by
// two spaces.
const QRegularExpression kTime(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}  \\d{2}:\\d{2}:\\d{2}$"));

// Fills the members of a validation base from a small new-data matrix.
template <typename Node>
void fill(Node& node, const NodeMatrix& data, const NodeMatrix& y)
{
    // A recognizable text in place of a real GUID, so it shows when CloneFrom puts the parent's
    // GUID there instead.
    node.setGUID_Model(QStringLiteral("{model}"));
    node.setYNames({"Octane"});
    node.setMatY(y);
    node.setMat_X(*data.getX());
    node.setMat_Y(*data.getY());
    node.setMat_X_Titles(data.getX_Title());
    node.setMat_Y_Titles(data.getY_Title());
    node.setMat_X_rowGUIDs(data.getXrowGUIDs());
    node.setMat_Y_colGUIDs(data.getYcolGUIDs());
    node.setMat_rowGUIDs(data.getRowGUIDs());
    node.setMat_colGUIDs(data.getColGUIDs());
    node.setMat_rowNames(data.getRowNames());
    node.setMat_colNames(data.getColNames());
    node.setMat_rowNamesTitles(data.getRowNamesTitles());
    node.setMat_colNamesTitles(data.getColNamesTitles());
    node.setMat_rowNamesGUIDs(data.getRowNamesGUIDs());
    node.setMat_colNamesGUIDs(data.getColNamesGUIDs());
    // Three rows, one for each sample of the small matrix; this and the next three matrices share
    // one shape.
    node.setYPredicted(arma::ones(3, 2));
    node.setYPredictedError(arma::ones(3, 2));
    node.setYResiduals(arma::ones(3, 2));
    node.setYStudentizedResiduals(arma::ones(3, 2));
}

// The content of node without the attributes and texts that name the node itself.
template <typename Node>
QString content(Node& node, QByteArray& data)
{
    QDomDocument doc;
    QDomElement e = doc.createElement(QStringLiteral("Node"));
    doc.appendChild(e);
    // Has to be open while the node saves, because it collects the bytes that are written beside
    // the XML.
    VltTest::WriteSession write;
    node.Save2XML_Content(doc, e);
    data = write.bytes();
    // These attributes differ between the two classes or name the single node, so they would hide
    // whether the rest is equal.
    for (const char* own : {"NodeType", "Name", "Tag"})
        e.removeAttribute(QString::fromLatin1(own));
    // Every node has a GUID of its own, the embedded reference matrix too.
    e.removeAttribute(QStringLiteral("GUID"));
    QDomElement matY = e.firstChildElement(QStringLiteral("MatY"));
    // Follows first children only: MatY, its first child element, that one's first child, until
    // there is none. If MatY is missing, the element is null and the loop does not start.
    for (QDomElement c = matY; !c.isNull(); c = c.firstChildElement())
        c.removeAttribute(QStringLiteral("GUID"));
    return doc.toString();
}

} // namespace

TEST(ValidationBases, CarriersHaveTheirTypesAndBasesComputeNothing)
{
    NodeCommandValidationX x(QString(), nullptr);
    NodeCommandValidationXY xy(QString(), nullptr);
    EXPECT_EQ(x.GetNodeType(), 0x40100);
    EXPECT_EQ(xy.GetNodeType(), 0x40200);

    auto data = samples(0, 2, 5);
    NodeValidationXY node(QStringLiteral("V"), nullptr);
    NodeModelXY model(QStringLiteral("M"));
    VLT_VeltraneDLL_Control_Data control;
    // The data and the response name are valid, so the -1 comes from the base class itself, which
    // also leaves its names untouched.
    EXPECT_EQ(node.Apply2Matrix(data.get(), {"Octane"}, &xy, model, control), -1);
    EXPECT_TRUE(node.getYNames().isEmpty());
    EXPECT_EQ(NodeValidation(QStringLiteral("v"), nullptr).GetNodeType(), 0x100e);
    EXPECT_EQ(NodeValidationX(QStringLiteral("v"), nullptr).GetNodeType(), 0x100f);
    EXPECT_EQ(node.GetNodeType(), 0x1010);
}

TEST(ValidationBases, DescriptionAndRename)
{
    NodeValidation node(QStringLiteral("Run 1"), nullptr);
    node.addDisplayInformationOfValidationNode(QStringLiteral("Run 1"));
    const QStringList lines = node.GetDescription().split(QLatin1Char('\n'));
    // The text is a name line, a time line and an empty line, each with its line break. Splitting
    // at the breaks gives four parts, the last two empty.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Name:Run 1");
    ASSERT_TRUE(lines[1].startsWith(QStringLiteral("Created Time:")));
    // "Created Time:" has 13 characters, so the time starts at index 13.
    EXPECT_TRUE(kTime.match(lines[1].mid(13)).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].isEmpty() && lines[3].isEmpty());
    EXPECT_EQ(node.getValidationNodeAllInfo(), node.GetDescription());

    node.setNodeNameOfValidationNodeBasicInfo(QStringLiteral("Run 2"));
    // A rename replaces the name line only; the creation time stays as it was.
    EXPECT_EQ(node.GetDescription(), "Name:Run 2\n" + lines[1] + "\n\n");
    EXPECT_EQ(node.validationNodeBasicInfo().nodeName, "Run 2");

    node.SetDescription(QStringLiteral("my own words"));
    node.setNodeNameOfValidationNodeBasicInfo(QStringLiteral("Run 3"));
    // Without "Name:" in the text there is nothing to replace, so the user's words stay, while the
    // stored name still changes.
    EXPECT_EQ(node.GetDescription(), "my own words");
    EXPECT_EQ(node.validationNodeBasicInfo().nodeName, "Run 3");

    node.SetDescription(QStringLiteral("x Name:old"));
    node.setNodeNameOfValidationNodeBasicInfo(QStringLiteral("Run 4"));
    // The replacement runs from "Name:" to the end of the line and brings its own line break. The
    // "x " before it is kept.
    EXPECT_EQ(node.GetDescription(), "x Name:Run 4\n");

    node.setValidationNodeBasicInfo({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(node.getValidationNodeAllInfo(), "Name:A\nCreated Time:B\n\n");
    // Setting the basic info changes the generated text but does not touch the description.
    EXPECT_EQ(node.GetDescription(), "x Name:Run 4\n");
}

TEST(ValidationBases, BothBasesWriteTheSameContentAndCopyEveryMember)
{
    auto data = samples(0, 2, 5);
    NodeValidationXY xy(QStringLiteral("V"), nullptr);
    NodeValidationX x(QStringLiteral("V"), nullptr);
    NodeMatrix y(QStringLiteral("Y"));
    y.resetData(QStringLiteral("Y"), *data->getY(), data->getRowNames(), {QStringList{"Index", "Octane"}},
                data->getRowNamesTitles(), {QStringLiteral("Y")}, SampleClassTableMap(), arma::mat(),
                QVector<QString>(), arma::mat(), QVector<QString>(), nullptr, true);
    fill(xy, *data, y);
    fill(x, *data, y);

    QByteArray xyData, xData;
    const QString xyText = content(xy, xyData);
    EXPECT_EQ(xyText, content(x, xData));
    EXPECT_EQ(xyData, xData);

    // CloneFrom takes every member and its parent's GUID as the model's.
    NodeBase parent(QStringLiteral("P"), nullptr);
    auto* into = new NodeValidationXY(QStringLiteral("I"), nullptr);
    // Must come before CloneFrom, which reads the parent's GUID. The parent then owns the node.
    parent.PushBackChildNode(into);
    into->CloneFrom(xy);
    EXPECT_EQ(into->get_GUID_Model(), parent.GetGUID());
    EXPECT_EQ(into->getYNames(), QStringList{"Octane"});
    EXPECT_EQ(into->Mat_colGUIDs(), xy.Mat_colGUIDs());
    EXPECT_TRUE(arma::approx_equal(into->YPredicted(), xy.YPredicted(), "absdiff", 0.0));
    EXPECT_EQ(into->MatY().getRowNames(), xy.MatY().getRowNames());
    // The argument is the node's own matrix. A setter that cleared its target before copying would
    // lose the three rows.
    into->setMatY(into->MatY());
    EXPECT_EQ(into->MatY().getMat()->n_rows, 3u);
}
