/*
 * Checks how a matrix node travels through project XML: a save and reopen, the layout of the
 * written elements, and a read of a node that holds almost none of them. The first two tests save
 * a LabelledMatrix and look at the result as a reopened node or as raw DOM. The third calls
 * ReadFromXML on a matrix that already holds data.
 */
#include "MatrixFixture.h"
#include "ProjectRoundTrip.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace matrixtest;

TEST(NodeMatrixXml, LabelledMatrixSurvivesSaveAndReopen)
{
    LabelledMatrix source;
    // Passing &source as the parent puts the child in the saved tree, and its GUID identifies it
    // again after reopening.
    auto* child = new NodeMatrix("Child", arma::Mat<double>(2, 1, arma::fill::ones), true, false, &source);
    const QString childGuid = child->GetGUID();

    SavedProject saved = saveProject(source);
    auto back = openProject(saved);
    auto* m = qobject_cast<NodeMatrix*>(back.get());
    ASSERT_TRUE(m);
    expectSameTables(source, *m);
    EXPECT_EQ(m->GetGUID(), source.GetGUID());
    EXPECT_EQ(m->GetName(), source.GetName());
    EXPECT_EQ(m->GetDescription(), source.GetDescription());
    EXPECT_EQ(m->getInfo().createTime, source.getInfo().createTime);
    EXPECT_EQ(int(m->getSpectrumType()), 2);
    ASSERT_EQ(m->GetChildren().size(), 1);
    EXPECT_EQ(m->GetChildren().first()->GetGUID(), childGuid);

    // The description rebuilt after reopening still shows the history.
    m->resetDescription();
    EXPECT_EQ(m->GetDescription(), source.GetDescription());

    // A clone of the reopened matrix still carries every GUID.
    std::unique_ptr<NodeBase> copy(m->Clone());
    expectSameTables(source, *qobject_cast<NodeMatrix*>(copy.get()));
}

TEST(NodeMatrixXml, ElementLayout)
{
    LabelledMatrix source;
    SavedProject saved = saveProject(source);
    QDomDocument doc;
    const QDomElement e = projectXml(saved, doc);
    QStringList tags;
    for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        tags << k.tagName();
    const QStringList expected = {"Description", "Note", "Parent", "RowNames", "RowNamesTitles",
                                  "RowNamesGUIDs", "ColNames", "ColNamesTitles", "ColNamesGUIDs",
                                  "X", "X_Titles", "X_rowGUIDs", "Y", "Y_Titles", "Y_rowGUIDs",
                                  "Mat", "RowGUIDs", "ColGUIDs", "SampleClassTable"};
    // Only the first 19 tags are compared, so elements after SampleClassTable are free to change,
    // while a new or moved one before it fails.
    EXPECT_EQ(tags.mid(0, expected.size()), expected);
    EXPECT_EQ(e.attribute("m_spectrumType"), QString("2"));
    const QDomElement mat = e.firstChildElement("Mat");
    EXPECT_EQ(mat.attribute("Row"), QString("3"));
    EXPECT_EQ(mat.attribute("Col"), QString("4"));
    // Length counts bytes: 3 rows by 4 columns are 12 doubles of 8 bytes, which gives 96.
    EXPECT_EQ(mat.attribute("Length"), QString("96"));
}

TEST(NodeMatrixXml, MissingElementsReadAsEmptyAndOldChildrenGo)
{
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QString(
        "<Node Name=\"Old\" NodeType=\"512\" GUID=\"{00000000-0000-0000-0000-000000000001}\">"
        "<Description>saved text</Description></Node>")));
    QDomElement e = doc.documentElement();

    // The matrix starts with values and a child, so the empty results below show that reading
    // replaces old content.
    NodeMatrix m("Fresh", arma::Mat<double>(2, 2, arma::fill::ones), true, true);
    new NodeBase("stale child", &m);
    const QString loadTime = m.getInfo().createTime;
    m.ReadFromXML(e);
    EXPECT_TRUE(m.GetChildren().isEmpty());
    EXPECT_TRUE(m.isMatEmpty());
    EXPECT_TRUE(m.isX_Empty());
    EXPECT_TRUE(m.getY()->is_empty());
    EXPECT_TRUE(m.getRowGUIDs().isEmpty());
    EXPECT_TRUE(m.getY_Title().isEmpty());
    EXPECT_TRUE(m.getSampleClassTables().isEmpty());
    EXPECT_EQ(int(m.getSpectrumType()), 0);
    // The XML carries no creation time, so the matrix keeps the one it had before the read.
    EXPECT_EQ(m.getInfo().createTime, loadTime);
    EXPECT_EQ(m.GetDescription(), QString("saved text"));
}
