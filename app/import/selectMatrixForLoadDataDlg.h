#pragma once
// Asks where imported data go: into a new data matrix or into one of the data
// matrices directly under a node.

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

namespace VLT {
namespace Interfaces {
class NodeBase;
}
}

class selectMatrixForLoadDataDlg : public QDialog
{
    Q_OBJECT
public:
    selectMatrixForLoadDataDlg(VLT::Interfaces::NodeBase* node, bool offerNew);

    // The chosen matrix's GUID, empty for a new matrix; accepted tells
    // whether the user chose at all.
    QString getSelectedMatrix(bool& accepted) const;

    QComboBox* matrixList() const { return m_list; }

public slots:
    void slot_ok();
    void slot_cancel();

private:
    QComboBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_result;
    bool m_accepted = false;
    VLT::Interfaces::NodeBase* m_node;
};
