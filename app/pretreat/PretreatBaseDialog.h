#pragma once
// Frame of the pretreatment dialogs: the data is picked from the project
// tree, one command runs on a working copy of it, the data before and after
// is drawn as line plots, and OK adds the treated copy to the project. A
// concrete dialog brings the command, its parameter panel and its calculate
// step.
//
// OK adds only a result made from the data and parameters shown now: after a
// failed run it adds nothing and the dialog stays open.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class ProjectTreeModel;
class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRectF;
class QTabWidget;
class QTreeView;
class QwtPlot;
class QwtPlotZoomerEx;

namespace VLT { namespace Interfaces {
class Msg;
class NodeBase;
class NodeCommandPretreat;
class NodeMatrix;
} }

class PretreatBaseDialog : public QDialog
{
    Q_OBJECT
public:
    ~PretreatBaseDialog() override;

    QSize sizeHint() const override;

    // ---- for the opener ----
    // Makes index current in the dialog's tree (nothing for an invalid one).
    void setCurrentTreeIndex(const QModelIndex& index);
    // The treated matrix of the data and parameters shown now, calculated if
    // needed and named as its input; null when there is none. The dialog
    // keeps owning it.
    VLT::Interfaces::NodeMatrix* getResultMatrix();

    // ---- steps ----
    // Runs command on a working copy of source; the copy becomes the result on success.
    bool applyCommand(VLT::Interfaces::NodeBase* source, VLT::Interfaces::NodeCommandPretreat* command,
                      const QStringList& yTitles);
    // The input matrix of the chosen data; false when the choice gives none.
    bool prepareInputMatrix();
    bool getVariableCount(int& count) const;
    bool getSampleCountAndYTitles(int& count, QVector<QString>& yTitles) const;
    // Draws every row of matrix as one curve over 1..columns.
    void plotMatrix(const VLT::Interfaces::NodeMatrix* matrix, QwtPlot* plot, QwtPlotZoomerEx* zoomer);

    VLT::Interfaces::NodeMatrix* inputMatrix() const { return m_input; }
    VLT::Interfaces::NodeMatrix* resultMatrix() const { return m_result.get(); }
    const QStringList& chosenGUIDs() const { return m_chosenGUIDs; }
    QPushButton* okButton() const;

    // ---- widgets ----
    QTreeView* m_treeView = nullptr;
    QListWidget* m_chosenList = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QGroupBox* m_dataGroup = nullptr;
    QGroupBox* m_resultGroup = nullptr;
    QCheckBox* m_previewBox = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_defaultBtn = nullptr;
    QwtPlot* m_dataPlot = nullptr;
    QwtPlot* m_resultPlot = nullptr;
    QwtPlotZoomerEx* m_dataZoomer = nullptr;
    QwtPlotZoomerEx* m_resultZoomer = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    QGridLayout* m_paraGrid = nullptr;

signals:
    void matChanged();
    void reportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);

public slots:
    virtual void addMatrixToProjectNode();
    virtual void addMatrix(bool);
    virtual void enableOrDisableAddBtn();
    // Each dialog fits its panel to the chosen data.
    virtual void selfDoWhenMatChanged() {}
    // Each dialog loads its method's stored defaults into its panel.
    virtual void setParaDefaultValue() {}
    virtual void doThisAfterPressOK();
    void deleteMatrix(bool);
    void updateOriginZoom(const QRectF& rect);
    void updateTransformZoom(const QRectF& rect);
    void hideThePlot();
    void doWhenParaOrMatChanged();
    void preViewYesOrNo(int state);
    void popFailedMessage();

protected:
    PretreatBaseDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);

    // Prepares the input and runs the command; does nothing while nothing changed.
    virtual void calculate() = 0;
    // The common calculate: prepares the input, asks readyToRun, writes the
    // panel into the command (passValues) and runs it with responseTitles.
    void calculateWith(VLT::Interfaces::NodeCommandPretreat* command);
    virtual bool readyToRun() { return true; }
    virtual void passValues() {}
    virtual QStringList responseTitles() const { return {}; }
    // Title and icon (a file under :/res/) of the window.
    void setTitleAndIcon(const QString& title, const QString& icon);
    // The first step of a two-step treatment: OK only closes the dialog and
    // the opener takes the result with getResultMatrix.
    void useAsFirstStep(const QString& title);

    void initLayout(QWidget* parameters);
    void hidePlots();
    void refreshPreview();
    VLT::Interfaces::NodeBase* currentTreeNode() const;

    ProjectTreeModel* m_treeModel;
    VLT::Interfaces::NodeBase* m_project;

    bool m_upToDate = false;
    bool m_recalculate = false;
    bool m_dataPlotStale = false;
    bool m_resultPlotStale = false;
    bool m_lastRunFailed = true;
    // The result was made from the data and parameters shown now.
    bool m_resultFresh = false;
    int m_failureBoxes = 0;

    QList<QColor> m_colors;
    QStringList m_chosenGUIDs;

    VLT::Interfaces::NodeMatrix* m_input = nullptr;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> m_ownedInput;
    std::unique_ptr<VLT::Interfaces::NodeMatrix> m_result;
};
