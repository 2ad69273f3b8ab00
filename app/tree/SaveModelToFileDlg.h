#pragma once
// Chooses which prediction and validation nodes of a model go into its node
// file, then writes the model with them; everything else below the model
// (result folders, plots, matrices) is always written.

#include <QDialog>
#include <QList>
#include <QStringList>

class QDialogButtonBox;
class QDomDocument;
class QDomElement;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace VLT { namespace Interfaces { class NodeBase; } }

class SaveModelToFileDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SaveModelToFileDlg(VLT::Interfaces::NodeBase* modelNode);

    // The direct children of the model that are prediction or validation
    // nodes, in child order; empty for a null node. No candidates, no dialog.
    static QList<VLT::Interfaces::NodeBase*> candidateNodes(VLT::Interfaces::NodeBase* modelNode);

    QStringList selectedNames() const;
    // Writes the model's content and its children, leaving out the candidates
    // whose names were not chosen.
    void saveToXML(QDomDocument& document, QDomElement& element);

    QListWidget* m_chosenList = nullptr;
    QTreeWidget* m_candidateTree = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;

public slots:
    void slot_addItemBtn();
    void slot_deleteItemBtn();
    void slot_updateBtnState();

private:
    bool isChosen(const QString& name) const;

    VLT::Interfaces::NodeBase* m_modelNode = nullptr;
};
