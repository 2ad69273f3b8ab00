// The "HCH Tree" node of an HCA model trained by a batch opens the dendrogram
// window of the model's own cluster tree when it is chosen in the project tree.

#include "../dialogs/NewSampleRibbon.h"

#include "hca/HCADendrogramItems.h"
#include "hca/mdichildHCAPlot.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "commands/NodeCommandModelHCA.h"
#include "models/NodeModelHCA.h"
#include "plots/NodeHCATreePlot.h"

#include <QMdiSubWindow>

#include <qwt_plot.h>

using namespace ribbontest;

TEST(HCAModelTree, HCHTreeNodeOpensTheDendrogramOfTheModel)
{
    Ribbon ribbon;
    YMatrix* data = ribbon.addMatrix("Samples", YMatrix::data(9, 4), arma::zeros(9, 1), {"y"});
    auto* command = new NodeCommandModelHCA();
    command->setParm(arma::rowvec(), VLT::Gfun::Euclidean, 2, VLT::HCA::Average_Linkage,
                     VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None);
    auto* model = qobject_cast<NodeModelHCA*>(ribbon.addModel(command, *data, {}));
    ASSERT_TRUE(model);
    NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(plots);
    auto* tree = qobject_cast<NodeHCATreePlot*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodeHCATreePlot, QStringLiteral("HCH Tree"), false));
    ASSERT_TRUE(tree);

    const QModelIndex row = ribbon.indexOf(tree);
    ASSERT_TRUE(row.isValid());
    ribbon.window.projectTreePan()->m_treeView->setCurrentIndex(row);
    QMdiSubWindow* sub = ribbon.window.findMdiChild(tree);
    ASSERT_TRUE(sub);
    auto* window = qobject_cast<mdichildHCAPlot*>(sub->widget());
    ASSERT_TRUE(window);
    // One leaf number per sample of the model's tree.
    const QwtPlotItemList labels = window->plot()->itemList(HCALeafLabels::Rtti);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(static_cast<const HCALeafLabels*>(labels.first())->labels().size(), 9);
    EXPECT_EQ(tree->m_pHCAModel->pHCATrees->m_vSampleIndex.n_elem, 9u);
}
