// The dendrogram window of a cluster tree and its classify dialog: leaf rows
// and axes, cutting into classes with their colours, the table's texts and
// its copy to the clipboard.

#include "hca/HCAClassifyDlg.h"
#include "hca/HCAClassifyModel.h"
#include "hca/HCADendrogramItems.h"
#include "hca/mdichildHCAPlot.h"
#include "windows/NodeWindows.h"

#include "hca/HCA.h"
#include "plots/NodeHCATreePlot.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;
using VLT::HCA::HCATrees;

namespace {

HCATrees* leaf(unsigned int sample)
{
    auto* t = new HCATrees;
    t->m_vSampleIndex = {sample};
    return t;
}

HCATrees* join(HCATrees* first, HCATrees* second, double distance)
{
    auto* t = new HCATrees;
    t->m_pSubHCATree1 = first;
    t->m_pSubHCATree2 = second;
    first->m_pParentTree = second->m_pParentTree = t;
    t->m_vSampleIndex = arma::join_cols(first->m_vSampleIndex, second->m_vSampleIndex);
    t->m_fDistanceOfTwoSubTress = distance;
    return t;
}

// A tree-plot node on a clustering record; the record owns the tree.
struct Tree
{
    explicit Tree(HCATrees* root) { model.pHCATrees = root; node.m_pHCAModel = &model; }
    // One-column samples clustered with single linkage on Euclidean distances.
    explicit Tree(const arma::vec& x)
    {
        VLT_VeltraneDLL_Control_Data control;
        const VLT::Result r = VLT::HCA::applay(arma::mat(x), arma::ones<arma::rowvec>(1), model, VLT::Gfun::Euclidean,
                                               2, VLT::HCA::Single_Linkage, VLT::CDataPretreat::Center_None,
                                               VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
        EXPECT_EQ(int(r), 0);
        node.m_pHCAModel = &model;
    }
    ~Tree() { delete model.pHCATrees; }

    VLT::HCA::HCA_Model model;
    NodeHCATreePlot node{QStringLiteral("Cluster Tree"), nullptr};
};

// The plot's only item of that kind; null when there is none or several.
template <typename Item>
const Item* only(QwtPlot* plot)
{
    const QwtPlotItemList list = plot->itemList(Item::Rtti);
    return list.size() == 1 ? static_cast<const Item*>(list.first()) : nullptr;
}

// Segments without direction, in a fixed order, for comparing drawings.
std::vector<std::vector<double>> segments(const QVector<QLineF>& lines)
{
    std::vector<std::vector<double>> out;
    for (const QLineF& l : lines) {
        std::vector<double> s{l.x1(), l.y1(), l.x2(), l.y2()};
        if (std::make_pair(s[0], s[1]) > std::make_pair(s[2], s[3]))
            s = {s[2], s[3], s[0], s[1]};
        out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList column(HCAClassifyModel& m, int col, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, col), role).toString();
    return out;
}

// (1, 2) at 1, (3, 4) at 1: equal distances under a root at 5.
HCATrees* twoPairs()
{
    return join(join(leaf(0), leaf(1), 1.0), join(leaf(2), leaf(3), 1.0), 5.0);
}

} // namespace

TEST(HCAWindow, DrawsOneRowPerLeafUnderTheRootsSpan)
{
    EXPECT_TRUE(NodeWindows::isRegistered(NodeBase::NT_NodeHCATreePlot));
    Tree tree(arma::vec{0.0, 1.0, 3.0, 7.0});
    std::unique_ptr<MdiChild> made(NodeWindows::create(&tree.node, nullptr));
    auto* window = qobject_cast<mdichildHCAPlot*>(made.get());
    ASSERT_TRUE(window);
    QwtPlot* plot = window->plot();
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->objectName(), "m_qwtPlot");

    // The whole tree is two items: the segments and the leaf numbers.
    EXPECT_EQ(plot->itemList().size(), 2);
    const auto* labels = only<HCALeafLabels>(plot);
    const auto* lines = only<HCADendrogramLines>(plot);
    ASSERT_TRUE(labels && lines);
    ASSERT_EQ(labels->labels().size(), 4);
    QMap<double, QString> rows;
    for (const HCALeafLabel& l : labels->labels()) {
        EXPECT_EQ(l.pos.x(), 0.0);
        rows.insert(l.pos.y(), l.text);
    }
    EXPECT_EQ(rows.keys(), QList<double>({1.0, 2.0, 3.0, 4.0}));
    QStringList texts = rows.values();
    texts.sort();
    EXPECT_EQ(texts, QStringList({"1", "2", "3", "4"}));
    // Leaves 4, merges 3, stubs of the two inner merges 2.
    EXPECT_EQ(lines->lines().size(), 9);

    // Merges at 1, 2 and 4: the root spans -0.4 to 4.4.
    EXPECT_DOUBLE_EQ(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), -0.4);
    EXPECT_DOUBLE_EQ(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 4.4);
    EXPECT_DOUBLE_EQ(plot->axisScaleDiv(QwtPlot::yLeft).upperBound(), 5.0);
    EXPECT_FALSE(plot->axisEnabled(QwtPlot::yLeft));

    // The window opened cut in two: 7 stands alone, the rest is the other class.
    HCAClassifyDlg* dlg = window->classifyDlg();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->spinBox()->value(), 2);
    EXPECT_EQ(dlg->model()->rowCount(), 2);
    for (const HCALeafLabel& l : only<HCALeafLabels>(plot)->labels())
        EXPECT_EQ(l.colour, dlg->classColorOfSample(l.text.toInt() - 1));
    EXPECT_NE(dlg->classColorOfSample(3), dlg->classColorOfSample(0));
    EXPECT_EQ(dlg->classColorOfSample(0), dlg->classColorOfSample(2));

    // Many cuts later each leaf has exactly one label.
    for (int n : {3, 1, 4, 9, 0, 2, 4})
        dlg->spinBox()->setValue(n);
    EXPECT_EQ(plot->itemList().size(), 2);
    ASSERT_TRUE(only<HCALeafLabels>(plot));
    EXPECT_EQ(only<HCALeafLabels>(plot)->labels().size(), 4);
    EXPECT_EQ(only<HCADendrogramLines>(plot)->lines().size(), 9);
    EXPECT_EQ(dlg->model()->rowCount(), 4);
}

TEST(HCAWindow, DrawsTheSegmentsAndColouredNumbersOfTheTree)
{
    Tree tree(twoPairs());
    mdichildHCAPlot window(&tree.node);
    QwtPlot* plot = window.plot();
    ASSERT_TRUE(plot);
    const auto* lines = only<HCADendrogramLines>(plot);
    const auto* labels = only<HCALeafLabels>(plot);
    ASSERT_TRUE(lines && labels);

    // Leaves at rows 1-4 reach their pair's merge at 1; the pairs' stubs leave
    // from rows 1.5 and 3.5 for the root's merge at 5.
    const QVector<QLineF> expected{
        {0, 1, 1, 1},     {0, 2, 1, 2},     {1, 1, 1, 2}, {1, 1.5, 5, 1.5}, {0, 3, 1, 3},
        {0, 4, 1, 4},     {1, 3, 1, 4},     {1, 3.5, 5, 3.5}, {5, 1.5, 5, 3.5}};
    EXPECT_EQ(segments(lines->lines()), segments(expected));

    // Cut in two: (3, 4) is class 1, blue; (1, 2) class 2, red.
    QStringList texts;
    QList<QColor> colours;
    for (const HCALeafLabel& l : labels->labels()) {
        EXPECT_EQ(l.pos, QPointF(0.0, texts.size() + 1));
        texts << l.text;
        colours << l.colour;
    }
    EXPECT_EQ(texts, QStringList({"1", "2", "3", "4"}));
    const QColor blue(Qt::blue), red(Qt::red);
    EXPECT_EQ(colours, QList<QColor>({red, red, blue, blue}));

    // The items paint: the root's merge line in black, the numbers left of
    // distance 0 in their class colours.
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    plot->replot();
    const QImage image = plot->canvas()->grab().toImage();
    const QwtScaleMap xMap = plot->canvasMap(QwtPlot::xBottom), yMap = plot->canvasMap(QwtPlot::yLeft);
    const auto dark = [&](double x, double y) {
        const QPoint p(qRound(xMap.transform(x)), qRound(yMap.transform(y)));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (qGray(image.pixel(p + QPoint(dx, dy))) < 64)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark(5.0, 2.5));
    EXPECT_TRUE(dark(3.0, 3.5));
    EXPECT_FALSE(dark(3.0, 2.5));
    // Pixels of the row's number (left of 0, within half a row) closest to red or blue.
    const auto inks = [&](double row) {
        int reds = 0, blues = 0;
        const int right = qRound(xMap.transform(0.0));
        const int top = qRound(yMap.transform(row + 0.4)), bottom = qRound(yMap.transform(row - 0.4));
        for (int x = 0; x < right; ++x)
            for (int y = top; y <= bottom; ++y) {
                const QColor c = image.pixelColor(x, y);
                reds += c.red() > 150 && c.green() < 100 && c.blue() < 100;
                blues += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        return std::make_pair(reds, blues);
    };
    for (const double row : {1.0, 2.0}) {
        EXPECT_GT(inks(row).first, 0) << row;
        EXPECT_EQ(inks(row).second, 0) << row;
    }
    for (const double row : {3.0, 4.0}) {
        EXPECT_EQ(inks(row).first, 0) << row;
        EXPECT_GT(inks(row).second, 0) << row;
    }
}

TEST(HCAWindow, NodesWithoutATreeGiveAnEmptyWindow)
{
    NodeHCATreePlot bare(QStringLiteral("Cluster Tree"), nullptr);
    VLT::HCA::HCA_Model noTree;
    NodeHCATreePlot rootless(QStringLiteral("Cluster Tree"), nullptr);
    rootless.m_pHCAModel = &noTree;
    NodeBase other(QStringLiteral("Other"));
    for (NodeBase* node : {static_cast<NodeBase*>(&bare), static_cast<NodeBase*>(&rootless), &other}) {
        mdichildHCAPlot window(node);
        EXPECT_FALSE(window.plot());
        EXPECT_FALSE(window.classifyDlg());
        window.show_ClassifyDlg();
        window.rePlot();
    }
}

TEST(HCAWindow, CutsIntoClassesWithTheirColours)
{
    // (0, 1) at 1 under (.., 2) at 3; (3, 4) at 2; root at 6.
    Tree tree(join(join(join(leaf(0), leaf(1), 1.0), leaf(2), 3.0), join(leaf(3), leaf(4), 2.0), 6.0));
    HCAClassifyModel model(&tree.node, nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.classColorOfSample(0).isValid());

    // Two classes: the root's second sub-tree first, blue, then its first, red.
    model.updateModel(2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Samples Index");
    EXPECT_EQ(column(model, 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(model, 1), QStringList({"2", "3"}));
    EXPECT_EQ(column(model, 2), QStringList({"5,  4", "3,  2,  1"}));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(2, 0)).isValid());
    EXPECT_EQ(model.classColorOfSample(4), QColor(Qt::blue));
    EXPECT_EQ(model.classColorOfSample(0), QColor(Qt::red));

    // The widest merge splits next: 3 before 2.
    model.updateModel(3);
    EXPECT_EQ(column(model, 2), QStringList({"5,  4", "3", "2,  1"}));
    // Nothing: the last cut stays.
    model.updateModel(0);
    EXPECT_EQ(model.rowCount(), 3);
    // One class with every sample, blue.
    model.updateModel(1);
    EXPECT_EQ(column(model, 1), QStringList({"5"}));
    EXPECT_EQ(model.classColorOfSample(2), QColor(Qt::blue));
    // More classes than leaves: one per leaf.
    model.updateModel(9);
    EXPECT_EQ(model.rowCount(), 5);

    // Equal distances: the later entry splits first.
    Tree pairs(twoPairs());
    HCAClassifyModel tied(&pairs.node, nullptr);
    tied.updateModel(3);
    EXPECT_EQ(column(tied, 2), QStringList({"4,  3", "2", "1"}));
}

TEST(HCAWindow, FourteenClassesWrapThePalette)
{
    // Gaps 1, 2, ..., 19: cutting the 13 widest leaves samples 1 to 7 together.
    arma::vec x(20);
    x(0) = 0.0;
    for (arma::uword i = 1; i < 20; ++i)
        x(i) = x(i - 1) + double(i);
    Tree tree(x);
    HCAClassifyModel model(&tree.node, nullptr);
    model.updateModel(14);
    ASSERT_EQ(model.rowCount(), 14);
    QStringList sizes = column(model, 1);
    EXPECT_EQ(sizes.count("7"), 1);
    EXPECT_EQ(sizes.count("1"), 13);
    const QColor first = model.data(model.index(0, 2), Qt::ForegroundRole).value<QColor>();
    EXPECT_EQ(first, QColor(Qt::blue));
    EXPECT_EQ(model.data(model.index(13, 2), Qt::ForegroundRole).value<QColor>(), first);
    EXPECT_EQ(model.data(model.index(12, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(model.data(model.index(9, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
}

TEST(HCAWindow, CopiesTheSelectedBlockAsTabSeparatedText)
{
    Tree tree(twoPairs());
    HCAClassifyDlg dlg(&tree.node, nullptr);
    dlg.spinBox()->setValue(3);
    QTableView* view = dlg.tableView();
    QItemSelectionModel* selection = view->selectionModel();
    HCAClassifyModel* m = dlg.model();
    ASSERT_EQ(m->rowCount(), 3);

    QApplication::clipboard()->setText("before");
    dlg.onCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    selection->select(m->index(1, 2), QItemSelectionModel::ClearAndSelect);
    dlg.onCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "2");

    view->selectAll();
    dlg.onCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\t4,  3\r\n2\t1\t2\r\n3\t1\t1");

    // Unselected cells inside the block stay a lone tab, the last column too.
    selection->select(m->index(0, 0), QItemSelectionModel::ClearAndSelect);
    selection->select(m->index(1, 1), QItemSelectionModel::Select);
    dlg.onCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t\t\r\n\t1");
}
