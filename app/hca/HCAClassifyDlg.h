#pragma once
// Cuts the dendrogram of a clustering into a chosen number of classes and
// lists them; the table copies as tab-separated text. Closing only hides it.

#include <QDialog>

#include <memory>

class QSpinBox;
class QTableView;
class HCAClassifyModel;
class mdichildHCAPlot;
namespace VLT { namespace Interfaces { class NodeHCATreePlot; } }

class HCAClassifyDlg : public QDialog
{
    Q_OBJECT
public:
    HCAClassifyDlg(VLT::Interfaces::NodeHCATreePlot* node, mdichildHCAPlot* window);
    ~HCAClassifyDlg() override;

    QColor classColorOfSample(int sampleIndex) const;
    QSpinBox* spinBox() const { return m_spinBox; }
    QTableView* tableView() const { return m_tableView; }
    HCAClassifyModel* model() const { return m_model.get(); }

public slots:
    void on_customContextMenu(const QPoint& pos);
    // The selected block as tab-separated rows; without a selection the
    // clipboard keeps what it holds.
    void onCopy();

private:
    QSpinBox* m_spinBox = nullptr;
    QTableView* m_tableView = nullptr;
    std::unique_ptr<HCAClassifyModel> m_model;
    VLT::Interfaces::NodeHCATreePlot* m_node;
    mdichildHCAPlot* m_window;
};
