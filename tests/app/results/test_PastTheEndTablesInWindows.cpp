// A PLS model of five components on a 40 x 6 table whose only non-zero
// column is x4, its result tables opened from the project tree as a user
// opens them: the tables stay at the one component X holds, and the
// selectivity ratio of x4, whose residual is rounding, reads its sum of
// squares over machine epsilon, a large finite number.
#include "../../nodes/models/PLSModelFixture.h"

#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/LineEditDelegates.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "windows/MdiChildMatrix.h"

#include "project/NodeProject.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMdiSubWindow>
#include <QVector>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VLT::Interfaces;

namespace {

QModelIndex indexOf(MainWindow& window, NodeBase* node)
{
    QList<int> rows;
    for (NodeBase* n = node; n->GetParent() != nullptr; n = n->GetParent())
        rows.prepend(n->GetParent()->GetChildren().indexOf(n));
    QModelIndex index;
    for (int r : rows)
        index = window.projectTreeModel()->index(r, 0, index);
    return index;
}

// The centre table's own delegate, keeping the text it draws in each cell
// (before the cell's width cuts it short).
class DrawnCells : public QLineEditDelegate
{
public:
    DrawnCells(int rows, int columns) : m_text(rows)
    {
        for (QStringList& row : m_text)
            for (int c = 0; c < columns; ++c)
                row << QString();
    }
    const QVector<QStringList>& text() const { return m_text; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_at = index;
        QLineEditDelegate::paint(painter, option, index);
    }

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override
    {
        if (m_at.row() < m_text.size() && m_at.column() < m_text[m_at.row()].size())
            m_text[m_at.row()][m_at.column()] = text;
        QLineEditDelegate::drawDisplay(painter, option, rect, text);
    }

private:
    mutable QModelIndex m_at;
    mutable QVector<QStringList> m_text;
};

// The table's window opened by picking it in the tree; its numbers as the
// centre table holds them, and the text drawn in its cells.
struct Shown
{
    arma::mat values;
    QVector<QStringList> text;
    QLocale locale;
};

Shown open(MainWindow& window, NodeBase* table)
{
    window.projectTreePan()->m_treeView->setCurrentIndex(indexOf(window, table));
    QMdiSubWindow* sub = window.findMdiChild(table);
    auto* child = sub != nullptr ? qobject_cast<MdiChildMatrix*>(sub->widget()) : nullptr;
    if (child == nullptr) {
        ADD_FAILURE() << "no window of " << table->GetTag().toStdString();
        return {};
    }
    tableView* view = child->freezeTable()->centreTable();
    QAbstractItemModel* model = view->model();
    Shown s;
    s.values.set_size(static_cast<arma::uword>(model->rowCount()), static_cast<arma::uword>(model->columnCount()));
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            s.values(r, c) = model->data(model->index(r, c)).toDouble();
    // Large enough for every cell of a 5 x 6 table, painted as on screen.
    sub->showMaximized();
    QCoreApplication::processEvents();
    DrawnCells drawn(model->rowCount(), model->columnCount());
    QAbstractItemDelegate* own = view->itemDelegate();
    view->setItemDelegate(&drawn);
    view->viewport()->grab();
    view->setItemDelegate(own);
    s.text = drawn.text();
    s.locale = view->locale();
    return s;
}

// The digits of a number's text before its exponent, leading zeros left out.
int significantDigits(const QString& text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    }
    return digits;
}

} // namespace

TEST(PastTheEndTablesInWindows, TablesStayAtTheEndOfXAndALoneColumnsRatioIsLargeAndFinite)
{
    arma::arma_rng::set_seed(2);
    const arma::vec x = arma::randn(40);
    const arma::vec noise = arma::randn(40);
    arma::mat X(40, 6, arma::fill::zeros);
    X.col(3) = x;
    arma::Col<unsigned int> folds(40);
    for (arma::uword i = 0; i < 40; ++i)
        folds(i) = static_cast<unsigned int>(i % 8 + 1);
    auto model = plsmodeltest::modelWith(plsmodeltest::plsCommand(5, folds));
    plsmodeltest::Calibration calibration(X, x + 0.4 * noise);
    ASSERT_EQ(plsmodeltest::run(*model, &calibration), 0);

    MainWindow window;
    window.resize(1400, 900);
    window.show();
    window.projectTreeModel()->beginResetModel();
    NodeBase* node = model.release();
    window.getProject()->PushBackChildNode(node);
    window.projectTreeModel()->endResetModel();
    NodeBase* modeling = plsmodeltest::folder(node, NodeBase::NT_NodeFoldResult);
    ASSERT_NE(modeling, nullptr);
    const auto table = [&](const char* tag) {
        NodeMatrixDataRef* t = plsmodeltest::table(modeling, QString::fromLatin1(tag));
        EXPECT_NE(t, nullptr) << tag;
        return t ? open(window, t) : Shown();
    };

    const Shown weights = table("Loading Weights"), leverage = table("Variable Leverage"), sr = table("SR"),
                vip = table("VIP"), beta = table("Beta Coefficients");
    for (const Shown* s : {&weights, &leverage, &sr, &vip})
        ASSERT_EQ(arma::size(s->values), arma::size(5, 6));
    ASSERT_EQ(beta.values.n_rows, 5u);
    ASSERT_EQ(sr.text.size(), 5);
    const double eps = std::numeric_limits<double>::epsilon();
    // x4 about its mean is what the model's target projection reproduces;
    // each entry of its projected part is within delta = 4 n eps of it
    // relative (scores and loadings are sums of n terms): the explained sum of
    // squares is within (2 + delta) delta ss of ss = x4'x4, the residual's at
    // most delta^2 ss, far below the eps the ratio adds to its denominator.
    const arma::vec xc = x - arma::mean(x);
    const double ss = arma::dot(xc, xc), delta = 4.0 * 40.0 * eps, spread = (2.0 + delta) * delta * ss;
    const double low = (ss - spread) / (eps + delta * delta * ss), high = (ss + spread) / eps;
    for (arma::uword a = 0; a < 5; ++a) {
        for (arma::uword j = 0; j < 6; ++j) {
            // w = +-e4 for the one component, nothing after it; its squares
            // add up to 1 and stay there.
            EXPECT_NEAR(std::abs(weights.values(a, j)), a == 0 && j == 3 ? 1.0 : 0.0, 4.0 * eps)
                << "Loading Weights, PC " << a + 1 << ", x" << j + 1;
            EXPECT_NEAR(leverage.values(a, j), j == 3 ? 1.0 : 0.0, 4.0 * eps)
                << "Variable Leverage, PC " << a + 1 << ", x" << j + 1;
            EXPECT_NEAR(vip.values(a, j), j == 3 ? std::sqrt(6.0) : 0.0, 16.0 * eps)
                << "VIP, PC " << a + 1 << ", x" << j + 1;
        }
        // The cells as drawn: 0 off x4, and on it a finite number in the
        // table's notation that reads back within the bounds.
        const QStringList cells = sr.text.value(int(a));
        ASSERT_EQ(cells.size(), 6) << "PC " << a + 1;
        for (int j = 0; j < 6; ++j)
            if (j != 3) {
                EXPECT_EQ(cells.at(j).toStdString(), "0") << "SR, PC " << a + 1 << ", x" << j + 1;
            }
        EXPECT_GE(sr.values(a, 3), low) << "PC " << a + 1;
        EXPECT_LE(sr.values(a, 3), high) << "PC " << a + 1;
        bool number = false;
        const double shown = sr.locale.toDouble(cells.at(3), &number);
        EXPECT_TRUE(number && std::isfinite(shown)) << cells.at(3).toStdString();
        // The text rounds the value to the digits it shows.
        const double rounding = 0.5 * std::pow(10.0, 1 - significantDigits(cells.at(3)));
        EXPECT_GE(shown, low * (1.0 - rounding)) << cells.at(3).toStdString() << ", PC " << a + 1;
        EXPECT_LE(shown, high * (1.0 + rounding)) << cells.at(3).toStdString() << ", PC " << a + 1;
        // The coefficients are those of the one component at every count.
        EXPECT_EQ(beta.text.value(int(a)).join('\t').toStdString(), beta.text.value(0).join('\t').toStdString())
            << "PC " << a + 1;
    }
}
