#include "FreezeSubTabeView.h"

#include "LineEditDelegates.h"
#include "MatrixSubTableModels.h"
#include "TableViews.h"

#include "matrix/NodeMatrixSubSet.h"

#include <QPushButton>


using VLT::Interfaces::NodeMatrixSubSet;

FreezeSubTabeView::FreezeSubTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                                     QAbstractItemModel* fixRowModel, QWidget* parent)
    : FreezeFrameBase(parent)
{
    m_buttonSelecteAll = new QPushButton(this);
    m_centTab = new subTableView(this);
    m_fixColTab = new subTableView(this);
    m_fixRowTab = new subTableView(this);
    assemble(m_centTab, m_fixColTab, m_fixRowTab, centreModel, fixColModel, fixRowModel);
    for (subTableView* t : {m_centTab, m_fixColTab, m_fixRowTab})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_centDelegate = std::make_unique<QLineEditDelegate>();
    m_centTab->setItemDelegate(m_centDelegate.get());
    on_FixColTab_modelReset();
    on_FixRowTab_modelReset();
}

FreezeSubTabeView::~FreezeSubTabeView()
{
    delete m_centTab;
    delete m_fixColTab;
    delete m_fixRowTab;
}

bool FreezeSubTabeView::getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows,
                                            bool& wholeCols) const
{
    auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    NodeMatrixSubSet* node = centre != nullptr ? centre->nodeMatrixSubSet() : nullptr;
    if (node == nullptr) {
        rowGUIDs.clear();
        colGUIDs.clear();
        wholeRows = wholeCols = true;
        return true;
    }
    reportSelection(m_centTab->selectionModel(), node->getRowGUIDs(), node->getColGUIDs(), rowGUIDs, colGUIDs,
                    wholeRows, wholeCols);
    return true;
}
