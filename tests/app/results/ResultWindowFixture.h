#pragma once
// Result windows under test: a ribbon page for their groups, small hand-made
// result matrices whose entries tell where they sit, and the gasoline PLS
// model whose plot nodes the windows show.

#include "../../nodes/matrix/ProjectRoundTrip.h"
#include "../../nodes/models/PLSModelFixture.h"

#include "results/ResultScatterWindow.h"
#include "ribbon/RibbonPage.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/NodeWindows.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/ModelResultPlots.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace resultwindowtest {

using namespace VLT::Interfaces;

// Entry (i, j) = 100 i + j: a read value names its row and column.
inline arma::mat positional(arma::uword rows, arma::uword cols)
{
    arma::mat m(rows, cols);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j)
            m(i, j) = 100.0 * double(i) + double(j);
    return m;
}

inline QStringList names(const QString& pattern, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << pattern.arg(i);
    return out;
}

// A matrix of positional values with one row-name list and one column-name list (none without names).
inline std::unique_ptr<NodeMatrix> matrix(arma::uword rows, arma::uword cols, const QStringList& colNames,
                                          const QStringList& rowNames = {})
{
    const QStringList rowList = rowNames.isEmpty() ? names("s%1", int(rows)) : rowNames;
    // No column names: no list at all, as a list must name every column.
    const QVector<QStringList> colLists = colNames.isEmpty() ? QVector<QStringList>{} : QVector<QStringList>{colNames};
    return std::make_unique<NodeMatrix>(QStringLiteral("m"), positional(rows, cols), QVector<QStringList>{rowList},
                                        colLists);
}

// Windows are built on a page that outlives them and deleted before it.
struct Page
{
    Qtitan::RibbonPage page{QStringLiteral("Plot")};

    template <typename Window>
    std::unique_ptr<Window> open(NodeBase* node)
    {
        auto window = std::make_unique<Window>(&page, node);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(640, 480);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }
    // Through the table of node windows, as the project tree opens them.
    std::unique_ptr<MdiChild> openByType(NodeBase* node)
    {
        std::unique_ptr<MdiChild> window(NodeWindows::create(node, &page));
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->resize(640, 480);
            window->show();
            QCoreApplication::processEvents();
        }
        return window;
    }
};

// A window of a node through the table of node windows, as the class asked for; null otherwise.
template <typename Window>
std::unique_ptr<Window> openAs(Page& page, NodeBase* node)
{
    std::unique_ptr<MdiChild> child = page.openByType(node);
    auto* window = dynamic_cast<Window*>(child.get());
    EXPECT_TRUE(window) << "node type " << std::hex << (node ? node->GetNodeType() : 0);
    if (!window)
        return nullptr;
    child.release();
    return std::unique_ptr<Window>(window);
}

// The gasoline PLS model with four components, its plot nodes by class.
struct PLSModel
{
    std::unique_ptr<NodeModelPLS> model = plsmodeltest::builtModel(4);

    // A project holding the model, for a save; model stays a borrowed
    // pointer, to be released before the project goes.
    std::unique_ptr<NodeBase> intoProject()
    {
        std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
        NodeModelPLS* borrowed = model.release();
        root->PushBackChildNode(borrowed);
        model.reset(borrowed);
        return root;
    }

    NodeBase* plots() const { return model->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }
    template <typename Plot>
    Plot* plot(NodeBase::NodeType type, const char* tag) const
    {
        return qobject_cast<Plot*>(plots()->GetSubNodeByTag(type, QString::fromLatin1(tag), false));
    }
    NodePLSScores* scores() const { return plot<NodePLSScores>(NodeBase::NT_NodePLSScores, "Scores"); }
    NodePLSPredictedReference* predicted() const
    {
        return plot<NodePLSPredictedReference>(NodeBase::NT_NodePLSPredictedReference, "Predicted vs. Reference");
    }
    NodePLSBetaCoefficients* coefficients() const
    {
        return plot<NodePLSBetaCoefficients>(NodeBase::NT_NodePLSBetaCoefficients, "Beta Coefficients");
    }
    NodePLSResiduals* residuals() const { return plot<NodePLSResiduals>(NodeBase::NT_NodePLSResiduals, "Residuals"); }
};

// Saves root, the project holding m's model, lets both go and opens the file
// again; the new tree, whose model again then borrows.
inline std::unique_ptr<NodeBase> saveAndReopen(std::unique_ptr<NodeBase> root, PLSModel& m, PLSModel& again)
{
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    m.model.release();
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    again.model.reset(reopened ? reopened->GetFirstChildOfClass<NodeModelPLS>() : nullptr);
    return reopened;
}

} // namespace resultwindowtest
