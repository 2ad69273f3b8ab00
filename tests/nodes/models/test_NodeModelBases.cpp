/*
 * Exercises what the X and XY model bases give to a concrete model: the description text, compute
 * calls that do nothing, marking, the calibration frame, saving and copying. Most tests build a
 * small LabelledMatrix, pass its frame to a model through fillFrame, and compare the model's
 * getters with that same matrix. After a save and reopen the comparison still goes back to the
 * matrix, so a value lost on filling shows as well as one lost in the file. The last test runs one
 * generic check over a model and two validation nodes, which share the Y name calls.
 */
#include "../matrix/MatrixFixture.h"
#include "../matrix/ProjectRoundTrip.h"

#include "commands/NodeCommandModelPCA.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"
#include "validation/NodeValidation.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// A model whose calibration frame is taken from the labelled test matrix.
template<class Model>
void fillFrame(Model& model, const NodeMatrix& m)
{
    // The frame is gathered in a local object and handed over in one call. The template needs only
    // setCalibrationFrame, so it serves NodeModelX and NodeModelXY alike.
    ModelCalibrationFrame frame;
    frame.takeFrameOf(m);
    model.setCalibrationFrame(frame);
}

} // namespace

TEST(NodeModelBases, InformationTextAndRenaming)
{
    NodeCommandModelPCA command;
    NodeModel model("Run1");
    model.addDisplayInformationOfModelNode("PCA", "Run1", &command);
    const QString text = model.GetDescription();
    // The pattern is anchored at the start and pins the two spaces between date and time, and the
    // blank line that parts the header from the command's own text.
    const QRegularExpression header("^Model:PCA\nName:Run1\nCreated Time:\\d{4}/\\d{2}/\\d{2}  \\d{2}:\\d{2}:\\d{2}\n\n");
    EXPECT_TRUE(header.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.endsWith(command.GetDescription()));
    EXPECT_EQ(model.getModelNodeAllInfo(), text);

    // Sections count from 0, so section 2 is the "Created Time" line and section 1 the "Name"
    // line. Renaming may replace section 1 only; the time must stay that of the creation.
    const QString timeLine = text.section('\n', 2, 2);
    model.setNodeNameOfModelNodeBasicInfo("Renamed");
    EXPECT_EQ(model.GetDescription().section('\n', 1, 1), "Name:Renamed");
    EXPECT_EQ(model.GetDescription().section('\n', 2, 2), timeLine);
    EXPECT_TRUE(model.GetDescription().endsWith(command.GetDescription()));
    EXPECT_EQ(model.getModelNodeBasicInfo().nodeName, "Renamed");

    // Basic information alone leaves the description; an empty one stays empty.
    NodeModel loaded("Loaded");
    // The third value is the created time, read back below to show that a rename leaves it alone.
    loaded.setModelNodeBasicInfo({"PLS", "X", "2015/03/04  09:05:07"});
    EXPECT_TRUE(loaded.GetDescription().isEmpty());
    loaded.setNodeNameOfModelNodeBasicInfo("Y");
    EXPECT_TRUE(loaded.GetDescription().isEmpty());
    EXPECT_EQ(loaded.getModelNodeBasicInfo().nodeName, "Y");
    EXPECT_EQ(loaded.getModelNodeBasicInfo().createdTime, "2015/03/04  09:05:07");

    // A saved description is patched even without basic information.
    loaded.SetDescription("Model:PLS\nName:Old\nCreated Time:2015/03/04  09:05:07\n\n1  K-fold = 7\n");
    // Only the second line of the text is exchanged: "Name:Old" becomes "Name:New", while the time
    // and the parameter line after the blank line stay as they were.
    loaded.setNodeNameOfModelNodeBasicInfo("New");
    EXPECT_EQ(loaded.GetDescription(), "Model:PLS\nName:New\nCreated Time:2015/03/04  09:05:07\n\n1  K-fold = 7\n");
}

TEST(NodeModelBases, BaseOperationsComputeNothing)
{
    VLT_VeltraneDLL_Control_Data control;
    NodeModelX x("x");
    NodeModelXY xy("xy");
    // Types are compared as plain numbers, so moving an enum value fails here even if the code
    // still compiles.
    EXPECT_EQ(int(x.GetNodeType()), 0x1009);
    EXPECT_EQ(int(xy.GetNodeType()), 0x100a);
    // All pointers are null: the bases must return -1 without reading a matrix.
    EXPECT_EQ(x.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, control), -1);
    EXPECT_EQ(x.ModelTransfer(nullptr, nullptr, nullptr, control), -1);
    EXPECT_EQ(x.ApplyModelTransfer2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, control), -1);
    EXPECT_EQ(xy.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, {}, control), -1);
    EXPECT_EQ(xy.ModelTransfer(nullptr, nullptr, {}, nullptr, control), -1);
    EXPECT_EQ(xy.MatY().GetName(), "Y");
    // The Y matrix has no parent and is not among the children, so code that walks the tree does
    // not meet it; it is reached through MatY().
    EXPECT_EQ(xy.MatY().GetParent(), nullptr);
    EXPECT_TRUE(xy.GetChildren().isEmpty());
}

TEST(NodeModelBases, MarkingKeepsReportAndListsTheOthersInOrder)
{
    LabelledMatrix m;
    NodeModelXY model("m");
    fillFrame(model, m);
    const QStringList rows = m.getRowGUIDs();
    // One GUID is a row of the frame and the other is in no list. The report is kept word for
    // word, while the unmarked list is the frame's rows less the reported ones, here rows 0 and 1.
    QStringList report{rows[2], "{not-a-sample}"};
    // The model listens to its own signal, so emitting it is enough to set the marking. The flag
    // chooses the side: true for rows, false for columns.
    emit model.markedDataGUIDsChangedSignal(report, true);
    EXPECT_EQ(model.markedRowGUIDs(), report);
    EXPECT_EQ(model.unmarkedRowGUIDs(), (QStringList{rows[0], rows[1]}));
    EXPECT_TRUE(model.markedColGUIDs().isEmpty());

    NodeModelX x("x");
    fillFrame(x, m);
    QStringList cols{m.getColGUIDs()[1]};
    emit x.markedDataGUIDsChangedSignal(cols, false);
    // The frame has four columns and one is marked, which leaves three.
    EXPECT_EQ(x.unmarkedColGUIDs().size(), 3);
    EXPECT_FALSE(x.unmarkedColGUIDs().contains(cols[0]));

    // Copies carry the marking.
    std::unique_ptr<NodeBase> copy(x.Clone());
    EXPECT_EQ(qobject_cast<NodeModelX*>(copy.get())->markedColGUIDs(), cols);
}

TEST(NodeModelBases, SaveAndReloadKeepFrameYMatrixAndClassTables)
{
    LabelledMatrix m;
    NodeModelXY model("Cal_PLS");
    fillFrame(model, m);
    model.setYNames({"Class"});
    model.setMatY(m);
    // Predictions and marking are set before saving so that their absence after reopening means
    // something.
    model.setYPredicted(arma::Mat<double>(3, 1, arma::fill::ones));
    QStringList marked{m.getRowGUIDs()[0]};
    emit model.markedDataGUIDsChangedSignal(marked, true);
    // The parent argument hangs the node under the model, which then owns it; it gives the save
    // something to write under "Children".
    new NodeBase("result", &model);

    SavedProject saved = saveProject(model);
    QDomDocument doc;
    const QDomElement root = projectXml(saved, doc);
    QStringList tags;
    for (QDomElement k = root.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        tags << k.tagName();
    // The elements must follow one another in exactly this order. What stands before "vYnames" is
    // left open, since the slice starts there.
    const QStringList expected = {"vYnames", "MatY", "Mat_X", "Mat_Y", "vMat_X_Titles", "vMat_Y_Titles",
                                  "Mat_X_rowGUIDs", "Mat_Y_colGUIDs", "Mat_rowGUIDs", "Mat_colGUIDs",
                                  "Mat_rowNames", "Mat_rowNamesTitles", "Mat_rowNamesGUIDs", "Mat_colNames",
                                  "Mat_colNamesTitles", "Mat_colNamesGUIDs", "SampleClassTable"};
    const int first = tags.indexOf("vYnames");
    // Without this stop a missing "vYnames" would give -1 and a meaningless slice.
    ASSERT_GE(first, 0);
    EXPECT_EQ(tags.mid(first, expected.size()), expected);
    EXPECT_EQ(tags.last(), "Children");

    auto back = openProject(saved);
    auto* r = qobject_cast<NodeModelXY*>(back.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getYNames(), QStringList{"Class"});
    expectSameTables(m, r->MatY());
    EXPECT_TRUE(arma::approx_equal(r->Mat_X(), *m.getX(), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r->Mat_Y(), *m.getY(), "absdiff", 0.0));
    EXPECT_EQ(r->Mat_rowGUIDs(), m.getRowGUIDs());
    EXPECT_EQ(r->Mat_colGUIDs(), m.getColGUIDs());
    EXPECT_EQ(r->Mat_X_rowGUIDs(), m.getXrowGUIDs());
    EXPECT_EQ(r->Mat_Y_colGUIDs(), m.getYcolGUIDs());
    EXPECT_EQ(r->Mat_rowNames(), m.getRowNames());
    EXPECT_EQ(r->Mat_colNamesTitles(), m.getColNamesTitles());
    EXPECT_EQ(r->Mat_colNamesGUIDs(), m.getColNamesGUIDs());
    EXPECT_EQ(r->Mat_X_Titles(), m.getX_Title());
    // Class tables come back with the model.
    ASSERT_EQ(r->map_YcolGuid_SampleClassTable().size(), 1);
    // The tables are keyed by the GUID of the Y column. value() returns an empty table for an
    // unknown key, which is why the size is asserted first.
    const ClassTable table = r->map_YcolGuid_SampleClassTable().value(m.getYcolGUIDs().first());
    EXPECT_EQ(table.value(1).name, "Good");
    EXPECT_EQ(table.value(2).color, QColor(Qt::red));
    // Results and marking are not saved.
    EXPECT_TRUE(r->YPredicted().is_empty());
    EXPECT_TRUE(r->markedRowGUIDs().isEmpty());
    EXPECT_EQ(r->GetChildren().size(), 1);

    // The X model reads the same frame.
    NodeModelX x("x");
    fillFrame(x, m);
    SavedProject savedX = saveProject(x);
    auto backX = openProject(savedX);
    auto* rx = qobject_cast<NodeModelX*>(backX.get());
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->Mat_rowNamesGUIDs(), m.getRowNamesGUIDs());
    EXPECT_EQ(rx->map_YcolGuid_SampleClassTable().size(), 1);
}

TEST(NodeModelBases, CopyingWithinAndAcrossBases)
{
    LabelledMatrix m;
    NodeModelXY source("S");
    fillFrame(source, m);
    source.setMatY(m);
    source.setYNames({"Class"});
    source.setYResidualsValidation(arma::Mat<double>(2, 2, arma::fill::eye));
    source.SetDescription("about S");
    new NodeBase("child", &source);

    std::unique_ptr<NodeBase> copy(source.Clone());
    auto* c = qobject_cast<NodeModelXY*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getYNames(), source.getYNames());
    EXPECT_TRUE(arma::approx_equal(c->YResidualsValidation(), source.YResidualsValidation(), "absdiff", 0.0));
    expectSameTables(m, c->MatY());
    // The clone's Y matrix holds equal tables but is a node of its own, with a new GUID.
    EXPECT_NE(c->MatY().GetGUID(), source.MatY().GetGUID());
    EXPECT_EQ(c->Mat_colGUIDs(), m.getColGUIDs());
    EXPECT_EQ(c->GetChildren().size(), 1);

    // Across bases only the node part moves.
    NodeModelX other("O");
    // A value that the source does not have, so that an overwritten frame would be noticed below.
    other.setMat_rowGUIDs({"{kept}"});
    other.CloneFrom(source);
    EXPECT_EQ(other.GetName(), "S");
    EXPECT_EQ(other.GetDescription(), "about S");
    EXPECT_EQ(other.GetChildren().size(), 1);
    EXPECT_EQ(other.Mat_rowGUIDs(), QStringList{"{kept}"});

    // Between nodes of the same class the frame and the Y names are copied too.
    NodeModelXY target("T");
    target.CloneFrom(source);
    EXPECT_EQ(target.Mat_rowGUIDs(), m.getRowGUIDs());
    EXPECT_EQ(target.getYNames(), source.getYNames());
}

// The Y names of the model and validation bases: vYnames is the list itself,
// getYNames a copy that later changes leave alone.
TEST(NodeModelBases, YNamesByReferenceAndByCopy)
{
    // A generic lambda, because the three classes are handled only through the Y name calls they
    // share.
    auto check = [](auto& node) {
        node.setYNames({"Octane"});
        // The reference is held across the second setYNames, so the setter has to change the list
        // in place: names then shows two entries and copy still one.
        const QStringList& names = node.vYnames();
        const QStringList copy = node.getYNames();
        EXPECT_EQ(&names, &node.vYnames());
        node.setYNames({"Octane", "Density"});
        EXPECT_EQ(names, (QStringList{"Octane", "Density"}));
        EXPECT_EQ(copy, QStringList{"Octane"});
    };
    NodeModelXY model("M");
    NodeValidationX x("X", nullptr);
    NodeValidationXY xy("XY", nullptr);
    check(model);
    check(x);
    check(xy);
}
