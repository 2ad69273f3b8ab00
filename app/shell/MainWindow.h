#pragma once
// The program's one top-level window: ribbon, project dock, tabbed MDI area.

#include "RibbonWindow.h"
#include "tree/MethodMenuSource.h"
#include "tree/PlotWindowSource.h"
#include "tree/RangeDialogSource.h"
#include "widgets/StatusBarInfo.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPainter;
class QPrinter;
class QSignalMapper;
class MdiChild;
class database;
class ModelBaseDialog;
class ModelTransferBaseDialog;
class VarSelectBaseDialog;
class ProjectTreeModel;
class ProjectTreePan;
class UserWizard;

namespace Qtitan { class RibbonGroup; class RibbonPage; }

namespace VLT { namespace Interfaces {
class Msg;
class NodeBase;
class NodeBatchTreatment;
class NodeCommandModelTransfer;
class NodeCommandPretreat;
class NodeMatrix;
class NodeMatrixSubSetPlot;
class NodeProject;
} }

class MainWindow : public RibbonWindow, public MethodMenuSource, public PlotWindowSource,
                   public RangeDialogSource
{
    Q_OBJECT
public:
    explicit MainWindow(const QString& projectPath = QString());
    ~MainWindow() override;

    QList<QObject*>& getModelActionList() override { return m_modelActionList; }
    QList<QObject*>& getPretreatActionList() override { return m_pretreatActionList; }
    QList<QObject*>& getSamplePartitionActionList() override { return m_samplePartitionActionList; }
    QList<QObject*>& getVarSelActionList() override { return m_varSelActionList; }

    QMdiArea* mdiArea() const { return m_mdiArea; }
    QDockWidget* projectDock() const { return m_projectDock; }
    ProjectTreeModel* projectTreeModel() const { return m_projectTreeModel; }
    ProjectTreePan* projectTreePan() const { return m_projectTreePan; }
    QString currentProjectPath() const { return m_currentProjectPath; }
    bool projectPanClicked() const { return m_projectPanClicked; }

    void writeWindowSettings();
    void addSubWindowTabActions(QMenu* systemMenu);
    void applyActionIconAndTitle(QObject* sender, QWidget* dialog, bool setTitle);
    void showCalculationFailed();
    // Runs a model dialog and, after OK, the command addCommand puts into a
    // transient batch; a model that comes out joins the project (MainWindowModelLaunchers.cpp).
    void launchModel(ModelBaseDialog& dialog,
                     const std::function<void(VLT::Interfaces::NodeBatchTreatment&)>& addCommand, bool withY = true);
    // As above, the run taking the y titles that yTitles reads from the dialog after OK.
    void launchModel(ModelBaseDialog& dialog,
                     const std::function<void(VLT::Interfaces::NodeBatchTreatment&)>& addCommand,
                     const std::function<QStringList()>& yTitles);
    // Runs an accepted transfer dialog's choices through command, with a
    // copy of the chosen model under it; the transferred model joins the
    // project. Without master data only the slave data go to the run.
    void launchTransfer(ModelTransferBaseDialog& dialog,
                        std::unique_ptr<VLT::Interfaces::NodeCommandModelTransfer> command, bool withMaster);
    // Puts a run's result at the end of the project under a free name.
    void addRunResult(std::unique_ptr<VLT::Interfaces::NodeBase> made);
    // Runs batch on copies that it takes over and adds what comes out to the
    // project under a new name; a failed run is told.
    void runAndAdd(VLT::Interfaces::NodeBatchTreatment& batch, std::unique_ptr<VLT::Interfaces::NodeMatrix> x,
                   std::unique_ptr<VLT::Interfaces::NodeMatrix> second,
                   std::unique_ptr<VLT::Interfaces::NodeMatrix> validation,
                   std::unique_ptr<VLT::Interfaces::NodeMatrix> prediction, const QStringList& yTitles);
    // Runs a variable-selection dialog, preselecting the project tree's node
    // (MainWindowVarSelLaunchers.cpp).
    void launchVarSel(VarSelectBaseDialog& dialog);
    // Paints picture at the full width of the painter's page, on as many
    // pages (newPage) as its height needs.
    static void paintAcrossPages(QPainter& painter, const QPixmap& picture, const std::function<bool()>& newPage);

    // Node windows (MainWindowNodeWindows.cpp).
    // Null for a node without a window, when the memory cannot hold the
    // window (which is told, and *outOfMemory set) and when the user stopped
    // making it (*wasStopped set).
    MdiChild* createMdiChild(VLT::Interfaces::NodeBase* node, bool createOnly, bool* outOfMemory = nullptr,
                             bool* wasStopped = nullptr);
    std::unique_ptr<QWidget> hiddenPlotWindow(VLT::Interfaces::NodeBase* node, QwtPlot*& plot) override;
    bool askRange(VLT::Interfaces::NodeBase* node, QString& rows, QString& cols, QString& name) override;
    QMdiSubWindow* findMdiChild(VLT::Interfaces::NodeBase* node) const;
    void showNodeSizeInStatusBar(VLT::Interfaces::NodeBase* node);
    // Rows and columns involved in the table selection of a matrix or view window.
    static void countSelectedRowsCols(MdiChild* window, int& rows, int& cols);
    // The selection's shape for choosing a plot; true when exactly one row or one column is involved.
    static bool classifySelection(MdiChild* window, int& kind);
    // Add-plot commands (MainWindowPlotCommands.cpp): the chooser, the new
    // node in the matrix's "Plots" folder, its window; the ribbon's "Plot"
    // page follows the active window.
    void plotActiveSelection(int curveType);
    // Opens a new plot node's window and chooses the node in the tree, saying
    // once why the window cannot open; false where the memory cannot hold it
    // or the user stopped making it.
    bool openNewPlot(VLT::Interfaces::NodeBase* plot);
    void updatePlotPage(QMdiSubWindow* window);

    // Demo data sets (MainWindowDemoData.cpp): the demo node of the open
    // project, built from the "dataset" folder on first use; null when its
    // file cannot be read.
    VLT::Interfaces::NodeMatrix* loadDemoCornM5();
    VLT::Interfaces::NodeMatrix* loadDemoCornM6();
    VLT::Interfaces::NodeMatrix* loadDemoChromatograms();

signals:
    void sig_mdiChildActived(MdiChild* child);
    void signal_saveProjectSuccess(QString path);
    void signal_updateRecentFileActions(const QStringList& files);

public slots:
    // Window and panels.
    void exit();
    int closeProject();
    void cut();
    void copy();
    void paste();
    void predictDlgSlot();
    void updateMenus();
    void on_mdiChild_closed();
    void on_OutputPanel_clicked();
    void on_LogPanel_stateChanged(int state);
    void on_mdiSubWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void on_ProjectionPanel_visibilityChanged(bool visible);
    void on_LogPanel_visibilityChanged(bool visible);
    void on_ProjectionPanel_clicked();
    void on_ProjectionPanel_stateChanged(int state);
    void slot_projectPanClicked();
    void onReportMsg(QSharedPointer<VLT::Interfaces::Msg> msg);
    VLT::Interfaces::NodeProject* getProject();
    MdiChild* createMdiChildStartPage();
    void createDataBasePage();
    void openDataBase();
    void deleteDataBase();
    void dataReportDlg();
    void parameterSetDlg();
    void slot_preferenceSet();
    void showUserGuid();
    // The user guide once it was asked for; kept until the window goes.
    UserWizard* userWizard() const { return m_userWizard; }
    void on_testBaseLineAirPLS();
    void updateWindowMenu();
    void setActiveSubWindow(QWidget* window);
    void on_subWindowActivated(QMdiSubWindow* window);
    // The tree led to the front window that came up while it was changing.
    void followFrontWindow();
    void switchLayoutDirection();
    void slot_closeAll();
    void slot_closeLeft();
    void slot_closeRight();
    void slot_closeOthers();
    void on_action_printFile_triggered();
    void on_action_printPreviewFile_triggered();
    void slot_previewDialogPaintRequested(QPrinter* printer);

    // Project commands.
    int openFile(const QString& fileName);
    int openRecentFile(const QString& fileName);
    void openProjectFailedWarning(const QString& fileName);
    void writeSettingsAboutProjectList(QString fileName);
    QStringList readSettingsAboutProjectList();
    int newProject();
    int openProject();
    int saveProject();
    int saveProjectAs();
    void slot_importNodeFromFile();
    void openHelpDocument();
    void updata_newProject(QString guid);
    void update_currentProject();
    void update_open_currentProject(QString guid);

    // Node windows.
    void on_currentNodeChanged(VLT::Interfaces::NodeBase* node);
    void on_nodeNameChanged(VLT::Interfaces::NodeBase* node);

    // Commands whose dialogs and runs come with their own subsystems; until
    // then each shows the not-implemented notice.
    void pressButton();
    void notYetImplemented();
    void pop_SamplePartition_KS_Dialog();
    void pop_SamplePartition_SPXY_Dialog();
    void pop_SamplePartition_PCAScores_Dialog();
    void pop_SamplePartition_Random_Dialog();
    void pop_SamplePartition_Manual_Dialog();
    void pop_SamplePartition_Y_Dialog();
    void pop_ReduceAverageDialog();
    void pop_InterpolateDialog();
    void pop_TransposeDialog();
    void pop_NoiseDialog();
    void pop_Normalize_PeakNormDialog();
    void pop_CenterScaleDialog();
    void pop_SNVDialog();
    void pop_QuantileNormDialog();
    void pop_MoveAverageDialog();
    void pop_GaussiaFilterDialog();
    void pop_MedianFilterDialog();
    void pop_SGDialog();
    void pop_PLSDialog();
    void pop_Derivative_DiffDialog();
    void pop_Derivative_GapDialog();
    void pop_Derivative_GapSegDialog();
    void pop_Derivative_SGDialog();
    void pop_BaseLineRemove_airPLSDialog();
    void pop_Aliment_COWDialg();
    void pop_MSCDialog();
    void pop_OSCDialog();
    void pop_DeTrendingDialog();
    void pop_CalculateDialog();
    void test_Pretreat_BaseLineRemove_Offset();
    void test_Pretreat_BaseLineRemove_Manual();
    void test_Pretreat_BaseLineRemove_airPLSAndManual();
    void test_Pretreat_Aliment_Manual();
    void test_Pretreat_Aliment_COWwithManual();
    void testVarSel_UnweightedW();
    void testVarSel_WeightedW();
    void testVarSel_FisherCoefficient();
    void testVarSel_StepMLR();
    void testVarSel_VIP_PLS();
    void testVarSel_VIP_PLSDA();
    void testVarSel_VIP_OPLS();
    void testVarSel_VIP_OPLSDA();
    void testVarSel_VIP_PCR();
    void testVarSel_SR_PLS();
    void testVarSel_SR_PLSDA();
    void testVarSel_SR_OPLS();
    void testVarSel_SR_OPLSDA();
    void testVarSel_SR_PCR();
    void testVarSel_UVE_PLS();
    void testVarSel_UVE_PLSDA();
    void testVarSel_UVE_OPLS();
    void testVarSel_UVE_OPLSDA();
    void testVarSel_UVE_PCR();
    void testVarSel_MCUVE_PLS();
    void testVarSel_MCUVE_PLSDA();
    void testVarSel_MCUVE_OPLS();
    void testVarSel_MCUVE_OPLSDA();
    void testVarSel_MCUVE_PCR();
    void testVarSel_MWPLS();
    void testVarSel_SPlot_OPLS();
    void testVarSel_SPlot_OPLSDA();
    void testVarSel_CarsPLS();
    void testVarSel_RandomFrogPLS();
    void testVarSel_RandomFrogPLSDA();
    void testVarSel_MIA4SVC();
    void testVarSel_MIA4SVR();
    void test_Model_PCA();
    void test_Model_HCA();
    void test_Model_KMeans();
    void test_Model_KNN();
    // A SIMCA model of the demonstration spectra, without a dialog: one PCA
    // model per row set Row1, Row2, Row3, then the class limits over them.
    // No action triggers it, since it models the demonstration set whatever
    // the user picked.
    void test_Model_SIMCA();
    void test_Model_PCAMD();
    void test_Model_PLSDA();
    void test_Model_PLS2DA();
    void test_Model_OPLSDA();
    void test_Model_SVC();
    void test_Model_PCR();
    void test_Model_MLR();
    void test_Model_PLS();
    void test_Model_PLS2();
    void test_Model_OPLS();
    void test_Model_SVR();
    void test_ModelTransfer_PDS();
    void test_ModelTransfer_CCA();
    void test_ModelTransfer_SB();
    void test_ModelTransfer_Chen();
    void test_ModelUpdate_TR();
    void slot_newBatchNodeDlg();
    void slot_modifyBatchNodeDlg();
    void slot_applyBatchNodeDlg();
    void slot_regressionValidationDlg();
    void slot_classifiationValidationDlg();
    void slot_classificationPredictionDlg();
    void slot_regressionPredictionDlg();
    void slot_exploringlyPredictionDlg();
    void loadData();
    // Appends samples loaded from a folder to a matrix of the project.
    void addDataToMatrix(VLT::Interfaces::NodeMatrix* matrix);
    void slot_loadSpcFile();
    void slot_loadSpaFile();
    void slot_loadExcelFile();
    void slot_loadASCIIFile();
    void slot_loadFossFile();
    void slot_loadJcampFile();
    void slot_loadMatFile();
    void slot_loadJCAMP_DXFile();
    void slot_inertDataMatrix();
    void addLine();
    void addScatter();
    void addStick();
    void addArea();
    void addBar();
    void addSpectrogram();
    void add3DScatter();
    void add3DSurface();
    void slot_createCustomerPlotWidget();
    void slot_deleteCustomerPlotWidget();
    // Sets of the points marked in the plot of node, made with CreateRangeWidget.
    void createRangeActionSlot(VLT::Interfaces::NodeMatrixSubSetPlot* node);
    void addLineWithNoMid(int curveType);
    void slot_modifyBatch(VLT::Interfaces::NodeBatchTreatment* batch);
    void slot_applyBatch(VLT::Interfaces::NodeBatchTreatment* batch);
    // A fixed batch (PLS UVE, then PLS and PCR models) on the demonstration
    // data; no action triggers it.
    void TestBatchTreatment();

    // Pretreatment launchers (MainWindowLaunchers.cpp). applayPretreat runs the
    // command on a copy of the matrix and appends the copy to the project; the
    // quick-apply slots run one pretreatment with fixed parameters on a demo matrix.
    bool applayPretreat(VLT::Interfaces::NodeMatrix* matrix, VLT::Interfaces::NodeCommandPretreat* command,
                        QStringList responseTitles = QStringList());
    void test_Pretreat_Smoothing_MoveAverage();
    void test_Pretreat_Smoothing_GaussiaFilter();
    void test_Pretreat_Smoothing_MedianFilter();
    void test_Pretreat_Smoothing_SG();
    void test_Pretreat_Smoothing_PLS();
    void test_Pretreat_Normalize_AreaNorm();
    void test_Pretreat_Normalize_UnitVector();
    void test_Pretreat_Normalize_MeanNorm();
    void test_Pretreat_Normalize_MaxNorm();
    void test_Pretreat_Normalize_RangeNorm();
    void test_Pretreat_Normalize_PeakNorm();
    void test_Pretreat_Derivative_Gap();
    void test_Pretreat_Derivative_GapSeg();
    void test_Pretreat_Derivative_SG();
    void test_Pretreat_Derivative_Diff();
    void test_Pretreat_BaseLineRemove_airPLS();
    void test_Pretreat_SNV();
    void test_Pretreat_DeTrending();
    void test_Pretreat_MSC();
    void test_Pretreat_OSC();
    void test_Pretreat_ReduceAverage();
    void test_Pretreat_Transpose();
    void test_Pretreat_Noise();
    void test_Pretreat_Interpolate();
    void test_Pretreat_Center_Scale();
    void test_Pretreat_Quantile_Norm();
    void test_Pretreat_Calculate_Pow();
    void test_Pretreat_Calculate_Log10();
    void test_Pretreat_Calculate_Log2();
    void test_Pretreat_Calculate_Log();
    void test_Pretreat_Calculate_Exp();
    void test_Pretreat_Calculate_Exp2();
    void test_Pretreat_Calculate_Exp10();
    void test_Pretreat_Calculate_Sqrt();
    void test_Pretreat_Calculate_Square();
    void test_Pretreat_Calculate_Floor();
    void test_Pretreat_Calculate_Ceil();
    void test_Pretreat_Calculate_Round();
    void test_Pretreat_Calculate_Sign();
    void test_Pretreat_Calculate_Abs();
    void test_Pretreat_Aliment_COW();
    // Methods without an implementation: the not-implemented notice.
    void test_Pretreat_Deresolve();
    void test_Pretreat_Weights();
    void test_Pretreat_FillMissingValue();
    void test_Pretreat_FillZeroValue();
    void test_Pretreat_ZeroSet();
    void test_Pretreat_Calculate_Add();
    void test_Pretreat_Calculate_Sub();
    void test_Pretreat_Calculate_Devide();
    void test_Pretreat_Calculate_Multiply();
    void test_Model_MCR();
    void test_Model_KMedians();
    void test_Model_ANN();
    void test_Model_O2PLS();
    void test_Model_LPLS();
    void test_Model_O2PLSDA();
    void test_Model_LDA();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    UserWizard* m_userWizard = nullptr;

    void createDockWindows();
    void createSystemMenu();
    void createQuickAccessBar();
    void createStatusBar();
    void createRibbonPages();
    void readWindowSettings();
    // Where the window opens when no geometry is stored yet.
    QRect firstStartGeometry() const;
    // Back to one maximised tab per window, whatever arrangement was chosen.
    void restoreTabbedView();

    void createHomePage();
    void createPlotPage();
    void createSamplePartitionPage();
    void createPretreatPage();
    void createVarSelPage();
    void createModelingPage();
    void createModelTransferPage();
    void createPredictionPage();
    void createWindowsPage();
    void createHelpPage();

    enum OpenMode { OpenKeepsStoredName, OpenFromRecentList, OpenTakesFileName };
    int openProjectFile(const QString& path, OpenMode mode, const QString& operation, bool ask = true);
    int saveProjectTo(const QString& path);
    bool projectChanged() const;
    // Hides the property panel of the active 2-D or 3-D plot window, when it has one.
    void hideActivePlotPropertyPanel();
    QList<QMdiSubWindow*> subWindowsInOrder() const;
    int activePosition() const;
    void closeSubWindowsDirectly(const QList<QMdiSubWindow*>& windows);
    // The active window's picture for printing into m_printPixmap; false,
    // with "Out of Memory!" told, for a grab the memory could not paint whole.
    bool grabToPrint(MdiChild* child);
    VLT::Interfaces::NodeMatrix* loadDemoCorn(const QString& nodeName, const char* spectraVariable);
    void reportDemoReadFailure(const QString& fileName);

    QMdiArea* m_mdiArea = nullptr;
    // The sub-window whose node the tree showed last.
    QPointer<QMdiSubWindow> m_lastActivatedSubWindow;
    // A window came to the front while the tree was changing.
    bool m_treeFollowsFront = false;
    QSignalMapper* m_windowMapper = nullptr;
    QDockWidget* m_projectDock = nullptr;
    QMenu* m_windowMenu = nullptr;
    ProjectTreeModel* m_projectTreeModel = nullptr;
    // The new node whose window openNewPlot could not open, while it is chosen.
    VLT::Interfaces::NodeBase* m_windowRefused = nullptr;
    ProjectTreePan* m_projectTreePan = nullptr;
    VLT::Interfaces::NodeProject* m_project = nullptr;
    QString m_currentProjectPath;
    VLT::Interfaces::NodeMatrix* m_databaseMatrix = nullptr;
    database* m_databasePage = nullptr;
    Qtitan::RibbonPage* m_plotPage = nullptr;
    Qtitan::RibbonGroup* m_plot2DGroup = nullptr;
    Qtitan::RibbonGroup* m_plot3DGroup = nullptr;
    Qtitan::RibbonGroup* m_plotCustomGroup = nullptr;
    QString m_interiorScatterSymbolColGUID;
    QPixmap m_printPixmap;
    bool m_projectPanClicked = false;
    QList<QObject*> m_modelActionList;
    QList<QObject*> m_pretreatActionList;
    QList<QObject*> m_samplePartitionActionList;
    QList<QObject*> m_varSelActionList;
};

