#pragma once
// The read-only frozen-header table over a view of a matrix (or over
// algorithm results): the shared frame with its three tables and the
// selection report. Its menus and commands come with their own work.

#include "FreezeFrameBase.h"

#include <QStringList>

#include <memory>

class QLineEditDelegate;
class subTableView;

class FreezeSubTabeView : public FreezeFrameBase
{
    Q_OBJECT
public:
    FreezeSubTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                      QAbstractItemModel* fixRowModel, QWidget* parent = nullptr);
    ~FreezeSubTabeView() override;

    // As the editable table's: the GUIDs of the view's rows and columns that
    // the centre selection involves, and whether whole rows or columns are selected.
    bool getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows, bool& wholeCols) const;

    subTableView* centreTable() const { return m_centTab; }
    subTableView* fixColTable() const { return m_fixColTab; }
    subTableView* fixRowTable() const { return m_fixRowTab; }

signals:
    void updata_project(QString guid);
    void updata_project();
    void updateBaseDataSignal();
    void showGraphicsSignal();

private:
    subTableView* m_fixColTab = nullptr;
    subTableView* m_fixRowTab = nullptr;
    subTableView* m_centTab = nullptr;
    std::unique_ptr<QLineEditDelegate> m_centDelegate;
};
