#pragma once
// The default parameters of every method: the method catalogue on the left,
// the pressed method's parameter panel on the right. OK and Apply copy the
// panels into the default-parameter store; the store can be saved to and
// loaded from a ".VTD" file.

#include "panels/ParameterPanelFactory.h"

#include <QDialog>
#include <QPointer>

#include <map>

class ProjectTreeModel;
class QGroupBox;
class QModelIndex;
class QPushButton;
class QTreeView;
class QVBoxLayout;

class defaultParaDlg : public QDialog
{
    Q_OBJECT
public:
    defaultParaDlg();
    ~defaultParaDlg() override;

    QTreeView* m_treeView = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_applyBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QPushButton* m_loadBtn = nullptr;

    ProjectTreeModel* model() const { return m_model; }
    // What the panel area shows now: a panel's widget or the message box.
    QWidget* shownWidget() const { return m_shown.data(); }
    // The text of the message box, empty while a panel is shown.
    QString message() const;
    // The panel built for the method of node's class, or null.
    QObject* cachedPanel(const QString& className) const;

public slots:
    void selectedChangedSlot(const QModelIndex& index);
    void OkBtnSlot();
    void slot_save();
    void slot_load();

private:
    struct Cached
    {
        ParameterPanel panel;
        QPointer<QObject> node; // the node the panel edits; null for a record-bound panel
    };

    void buildCatalogue();
    void dropCatalogue(VLT::Interfaces::NodeBase* root, ProjectTreeModel* model);
    void showMessage(const QString& text);
    QModelIndex firstMethod() const;

    QWidget* m_panelArea = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QPointer<QWidget> m_shown;
    QPointer<QGroupBox> m_messageBox;
    VLT::Interfaces::NodeBase* m_root = nullptr;
    ProjectTreeModel* m_model = nullptr;
    std::map<QString, Cached> m_cache;
};
