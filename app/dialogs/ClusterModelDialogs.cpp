/*
 * Builds the parameter dialogs for HCA, KNN and K-means on top of ModelBaseDialog, each with its
 * own method tab. Every constructor creates the widgets, loads the stored defaults, lays the tab
 * out and only then connects signals, so the state that slots would set is first applied by direct
 * calls. The distance list is shared, and its item data decides whether the P value is shown. In
 * KNN and K-means a change of the training data resets the limits of the class or neighbour count;
 * K-means also rebuilds its table of starting samples, which is cleaned as the user edits it and
 * averaged into centroids on request.
 */
#include "ClusterModelDialogs.h"

#include "MethodPage.h"

#include "DefineRowRangeDlg.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeDefultValue;

namespace {

// Item data of the Minkowski entry, the one distance that takes P.
constexpr int kMinkowski = 5;
// This and the next constant are positions in lists filled below: Ward is entry 4 of the linkages,
// Squared Euclidean entry 1 of the distances. Reordering either list means changing them too.
constexpr int kWard = 4;
constexpr int kSquaredEuclidean = 1;

} // namespace

// Each entry's data is its position, which is also the number compared with stored distance types
// and returned by the getDistanceType methods. A new name therefore belongs at the end: inserted
// at the top, it would move Squared Euclidean from 1 to 2 and break the Ward rule, and the P value
// would appear for the wrong distance.
void fillDistanceList(QComboBox* list)
{
    const QStringList names{QObject::tr("Euclidean"),
                            QObject::tr("Squared Euclidean"),
                            QObject::tr("Standardized Euclidean"),
                            QObject::tr("Mahalanobis"),
                            QObject::tr("City Block"),
                            QObject::tr("Kowalski"),
                            QObject::tr("Chebychev"),
                            QObject::tr("Cosine(c)"),
                            QObject::tr("Absolute Cosine(1-|c|)"),
                            QObject::tr("Correlation Coefficient(r)"),
                            QObject::tr("Absolute Correlation Coefficient(1-|r|)"),
                            QObject::tr("Hamming"),
                            QObject::tr("Jaccard"),
                            QObject::tr("Spearman Rank Correlation"),
                            QObject::tr("Kendall's tau Correlation"),
                            QObject::tr("Bray Curtis")};
    for (int i = 0; i < names.size(); ++i)
        list->addItem(names.at(i), i);
}

// ---- HCA ----

ModelDlg_HCA::ModelDlg_HCA(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    // HCA works without a Y variable or a number of components, so those inputs are hidden and Y
    // is marked as not required.
    m_nModelType = 0x208000;
    for (QWidget* w : {static_cast<QWidget*>(m_groupBox_Parameters), static_cast<QWidget*>(m_label_MaxPC),
                       static_cast<QWidget*>(spinBox_MaxPC), static_cast<QWidget*>(label_2),
                       static_cast<QWidget*>(comboBox_Y_Variable)})
        w->hide();
    // The index is looked up for each page because every removal shifts the tabs behind it.
    // QTabWidget does not delete a removed page, so the page pointers stay valid.
    for (QWidget* page : {tab_Page2, tab_Page3, tab_Page4})
        tabWidget->removeTab(tabWidget->indexOf(page));
    m_bYRequired = false;
    // Has to come first: the widgets below take this page as parent, and changeLayout places them
    // in gridLayout_Method.
    tab_MethodParameters = MethodPage::insert(*this, tr("HCA Parameters Setting."), gridLayout_Method);

    label_ClusteringMethod = new QLabel(tr("Clustering Methods"), tab_MethodParameters);
    label_DistanceMeasure = new QLabel(tr("Distance Measure"), tab_MethodParameters);
    label_PValue = new QLabel(tr("P Value"), tab_MethodParameters);
    comboBox_ClusteringMethod = MethodPage::combo(tab_MethodParameters, "comboBox_ClusteringMethod");
    spinBox_PValue = MethodPage::spin(tab_MethodParameters, "spinBox_PValue", -100, 100);
    comboBox_DistanceMeasure = MethodPage::combo(tab_MethodParameters, "comboBox_DistanceMeasure");
    const QStringList linkages{tr("Single Linkage"), tr("Complete Linkage"), tr("Average Linkage"),
                               tr("Median Linkage"), tr("Ward Linkage")};
    for (int i = 0; i < linkages.size(); ++i)
        comboBox_ClusteringMethod->addItem(linkages.at(i), i);
    fillDistanceList(comboBox_DistanceMeasure);

    MethodPage::dress(*this, 0, tr("HCA Method for Exploratory Analysis"), QStringLiteral("Model_HCA.png"));
    // No signal is connected yet, so loading the defaults triggers nothing. The next two calls
    // apply the Ward rule and then the layout, in that order, because the rule can change the
    // distance that the layout depends on.
    ModelDlg_HCA::setParaDefaultValue();
    doWhenClusteringMethodChanged();
    changeLayout();
    connect(comboBox_DistanceMeasure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_HCA::changeLayout);
    connect(comboBox_ClusteringMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_HCA::doWhenClusteringMethodChanged);
}

// Without stored defaults the widgets keep their initial values. Combo entries are chosen by item
// data, so the stored numbers must use the same numbering as the lists.
void ModelDlg_HCA::setParaDefaultValue()
{
    const auto* stored = NodeDefultValue::Instance()->getModelHCA();
    if (stored == nullptr)
        return;
    setCenterMethod(stored->getCenterMethod());
    setScaleMethod(stored->getScaleMethod());
    MethodPage::selectByData(comboBox_ClusteringMethod, int(stored->getLinkageMethods()));
    MethodPage::selectByData(comboBox_DistanceMeasure, int(stored->getDistanceType()));
    spinBox_PValue->setValue(stored->getDistanceTypeParm());
}

// Rebuilds the grid for the current distance: two rows normally, a third for P when the distance
// is entry 5. The P widgets are hidden as well as left out of the rows, since a widget outside a
// layout would still be drawn on its parent page.
void ModelDlg_HCA::changeLayout()
{
    const bool withP = getDistanceType() == kMinkowski;
    QVector<MethodPage::Row> rows{{label_ClusteringMethod, comboBox_ClusteringMethod},
                                  {label_DistanceMeasure, comboBox_DistanceMeasure}};
    if (withP)
        rows.append({label_PValue, spinBox_PValue});
    label_PValue->setVisible(withP);
    spinBox_PValue->setVisible(withP);
    MethodPage::placeRows(gridLayout_Method, rows, {label_PValue, spinBox_PValue});
}

// Keeps the distance fixed while Ward is chosen. If this changes the distance, the combo box's
// signal runs changeLayout, which also hides a P value that was showing. Leaving Ward only unlocks
// the list: the distance stays Squared Euclidean and the earlier choice is not restored.
void ModelDlg_HCA::doWhenClusteringMethodChanged()
{
    if (getLinkageMethod() == kWard) {
        // Ward's merging cost is a squared Euclidean one.
        MethodPage::selectByData(comboBox_DistanceMeasure, kSquaredEuclidean);
        comboBox_DistanceMeasure->setEnabled(false);
    } else {
        comboBox_DistanceMeasure->setEnabled(true);
    }
}

int ModelDlg_HCA::getLinkageMethod() const
{
    return comboBox_ClusteringMethod->currentData().toInt();
}

// Returns the entry's data, not its text; an empty selection gives 0, the number of Euclidean.
int ModelDlg_HCA::getDistanceType() const
{
    return comboBox_DistanceMeasure->currentData().toInt();
}

int ModelDlg_HCA::getPValue() const
{
    return spinBox_PValue->value();
}

// ---- KNN ----

ModelDlg_KNN::ModelDlg_KNN(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    // Only the component count is hidden here. The Y variable stays, since KNN classifies samples
    // against known classes.
    m_nModelType = 0x206000;
    m_label_MaxPC->hide();
    spinBox_MaxPC->hide();
    tab_MethodParameters = MethodPage::insert(*this, tr("KNN Parameters Setting."), gridLayout_Method);

    label_MaxK = new QLabel(tr("Maximum Number of K Value"), tab_MethodParameters);
    label_DistanceMeasure = new QLabel(tr("Distance Measure"), tab_MethodParameters);
    label_PValue = new QLabel(tr("P Value"), tab_MethodParameters);
    label_DistanceWeights = new QLabel(tr("Distance Weights"), tab_MethodParameters);
    label_SampleWeights = new QLabel(tr("Sample Weights"), tab_MethodParameters);
    // No range is set here, so Qt's default of 0 to 99 holds until selfDoWhenMatChanged derives
    // one from the training data.
    spinBox_MaxK = new QSpinBox(tab_MethodParameters);
    spinBox_MaxK->setObjectName(QStringLiteral("spinBox_MaxK"));
    comboBox_DistanceMeasure = MethodPage::combo(tab_MethodParameters, "comboBox_DistanceMeasure");
    spinBox_PValue = MethodPage::spin(tab_MethodParameters, "spinBox_PValue", -100, 100);
    comboBox_DistanceWeights = MethodPage::combo(tab_MethodParameters, "comboBox_DistanceWeights");
    comboBox_SampleWeights = MethodPage::combo(tab_MethodParameters, "comboBox_SampleWeights");
    fillDistanceList(comboBox_DistanceMeasure);
    // The enum values are stored as item data, so getDistanceWeight and getSampleWeight return
    // them as plain ints whatever the order of the entries.
    comboBox_DistanceWeights->addItem(tr("None"), int(VLT::KNN::DistanceWeight_None));
    comboBox_DistanceWeights->addItem(tr("Reciprocal of Distance"), int(VLT::KNN::DistanceWeight_Reciprocal));
    comboBox_SampleWeights->addItem(tr("None"), int(VLT::KNN::SampleWeight_None));
    comboBox_SampleWeights->addItem(tr("Reciprocal of Sample Number"), int(VLT::KNN::SampleWeight_Reciprocal));

    MethodPage::dress(*this, 780, tr("KNN Method for Classification"), QStringLiteral("Model_KNN.png"));
    // Comes before the connections, so changeLayout has to be called by hand to show or hide P for
    // the loaded distance.
    ModelDlg_KNN::setParaDefaultValue();
    changeLayout();
    connect(comboBox_DistanceMeasure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_KNN::changeLayout);
    // Runs after the frame has rebuilt the segment table from the new training data.
    connect(this, &ModelBaseDialog::matChanged, this, &ModelDlg_KNN::selfDoWhenMatChanged);
}

// Loads the stored KNN settings, including the cross validation type and segment count, which
// belong to the base dialog's widgets. With nothing stored it changes nothing. A stored K outside
// the spin box's current range is clamped by Qt.
void ModelDlg_KNN::setParaDefaultValue()
{
    const auto* stored = NodeDefultValue::Instance()->getModelKNN();
    if (stored == nullptr)
        return;
    setCenterMethod(stored->getCenterMethod());
    setScaleMethod(stored->getScaleMethod());
    spinBox_MaxK->setValue(stored->getMaxK());
    MethodPage::selectByData(comboBox_DistanceMeasure, int(stored->getDistanceType()));
    spinBox_PValue->setValue(stored->getDistanceTypeParm());
    MethodPage::selectByData(comboBox_DistanceWeights, int(stored->getDistanceWeight()));
    MethodPage::selectByData(comboBox_SampleWeights, int(stored->getSampleWeight()));
    setCVMethod(stored->getCVType());
    spinBox_NoSegmengt->setValue(stored->getFold());
}

// P goes directly below the distance it belongs to, so the two weight rows move down by one when
// it appears: they take rows 2 and 3 without P, 3 and 4 with it.
void ModelDlg_KNN::changeLayout()
{
    const bool withP = getDistanceType() == kMinkowski;
    QVector<MethodPage::Row> rows{{label_MaxK, spinBox_MaxK}, {label_DistanceMeasure, comboBox_DistanceMeasure}};
    if (withP)
        rows.append({label_PValue, spinBox_PValue});
    rows.append({label_DistanceWeights, comboBox_DistanceWeights});
    rows.append({label_SampleWeights, comboBox_SampleWeights});
    label_PValue->setVisible(withP);
    spinBox_PValue->setVisible(withP);
    MethodPage::placeRows(gridLayout_Method, rows, {label_PValue, spinBox_PValue});
}

// Limits K by the smallest segment. With 8 samples in it the range becomes 1 to 7; with 0 or 1 the
// lower bound keeps it at 1 to 1. A negative count leaves the old range in place, and a K above
// the new limit is lowered by the spin box.
void ModelDlg_KNN::selfDoWhenMatChanged()
{
    if (m_nCurrentList != 1)
        return;
    const int smallest = getMinSamplesInSegment();
    if (smallest < 0)
        return;
    // K neighbours must be found outside the sample's own segment.
    spinBox_MaxK->setRange(1, std::max(1, smallest - 1));
}

int ModelDlg_KNN::getMaxK() const
{
    return spinBox_MaxK->value();
}

int ModelDlg_KNN::getDistanceType() const
{
    return comboBox_DistanceMeasure->currentData().toInt();
}

int ModelDlg_KNN::getPValue() const
{
    return spinBox_PValue->value();
}

int ModelDlg_KNN::getDistanceWeight() const
{
    return comboBox_DistanceWeights->currentData().toInt();
}

int ModelDlg_KNN::getSampleWeight() const
{
    return comboBox_SampleWeights->currentData().toInt();
}

// ---- K-means ----

ModelDlg_KMeans::ModelDlg_KMeans(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : ModelBaseDialog(treeModel, root, parent)
{
    // K-means has no use for a Y variable or a component count either. Unlike HCA it keeps
    // tab_Page4 and removes only two pages.
    m_nModelType = 0x204000;
    for (QWidget* w : {static_cast<QWidget*>(m_groupBox_Parameters), static_cast<QWidget*>(label_2),
                       static_cast<QWidget*>(comboBox_Y_Variable), static_cast<QWidget*>(m_label_MaxPC),
                       static_cast<QWidget*>(spinBox_MaxPC)})
        w->hide();
    for (QWidget* page : {tab_Page2, tab_Page3})
        tabWidget->removeTab(tabWidget->indexOf(page));
    m_bYRequired = false;

    // This page is built by hand because it needs two stacked grids: an upper one that
    // changeLayout refills, and a lower one that never changes.
    tab_MethodParameters = new QWidget(this);
    tab_MethodParameters->setObjectName(QStringLiteral("tab_MethodParameters"));
    tabWidget->insertTab(1, tab_MethodParameters, QIcon(), tr("K-means Parameters Setting."));
    QWidget* page = tab_MethodParameters;
    label_KClass = new QLabel(tr("Class Number of Clustering."), page);
    spinBox_KClass = new QSpinBox(page);
    spinBox_KClass->setObjectName(QStringLiteral("spinBox_KClass"));
    label_DistanceMeasure = new QLabel(tr("Distance Measure"), page);
    comboBox_DistanceMeasure = MethodPage::combo(page, "comboBox_DistanceMeasure");
    fillDistanceList(comboBox_DistanceMeasure);
    label_PValue = new QLabel(tr("P Value"), page);
    spinBox_PValue = MethodPage::spin(page, "spinBox_PValue", -100, 100);
    label_Overclustering = new QLabel(tr("Over Clustering."), page);
    doubleSpinBox_Overclustering = new QDoubleSpinBox(page);
    doubleSpinBox_Overclustering->setObjectName(QStringLiteral("doubleSpinBox_Overclustering"));
    // The lower limit of 1.0 means that overclustering can never reduce the number of clusters
    // below the chosen class number.
    doubleSpinBox_Overclustering->setRange(1.0, 5.0);
    doubleSpinBox_Overclustering->setDecimals(2);
    doubleSpinBox_Overclustering->setSingleStep(1.0);
    checkBox_allowEmptyClusters = new QCheckBox(tr("Allow Empty Clusters"), page);
    checkBox_allowEmptyClusters->setObjectName(QStringLiteral("checkBox_allowEmptyClusters"));
    checkBox_refinedStart = new QCheckBox(tr("Initial Values Optimization"), page);
    checkBox_refinedStart->setObjectName(QStringLiteral("checkBox_refinedStart"));
    label_Samplings = new QLabel(tr("Running Times"), page);
    spinBox_Samplings = MethodPage::spin(page, "spinBox_Samplings", 1, 10000000);
    label_Percentage = new QLabel(tr("Percentage(%)"), page);
    doubleSpinBox_Percentage = new QDoubleSpinBox(page);
    doubleSpinBox_Percentage->setObjectName(QStringLiteral("doubleSpinBox_Percentage"));
    doubleSpinBox_Percentage->setSuffix(QStringLiteral(" %"));
    doubleSpinBox_Percentage->setDecimals(2);
    // The box shows percent while the stored default and getPercentage use fractions. The minimum
    // of 0.01 keeps the fraction above zero.
    doubleSpinBox_Percentage->setRange(0.01, 100.0);
    spinBox_MaxIter = MethodPage::spin(page, "spinBox_MaxIter", 1, 10000000);
    checkBox_initialCentroidGuess = new QCheckBox(tr("Initial Clustering Samples"), page);
    checkBox_initialCentroidGuess->setObjectName(QStringLiteral("checkBox_initialCentroidGuess"));
    // Starts without rows; showTableInitCentroids adds one per class once training samples are
    // known.
    tableWidget_InitCentroids = new QTableWidget(0, 3, page);
    tableWidget_InitCentroids->setObjectName(QStringLiteral("tableWidget_InitCentroids"));
    tableWidget_InitCentroids->setHorizontalHeaderLabels({tr("Class No."), tr("Initial Samples"),
                                                          tr("Selected Samples")});
    tableWidget_InitCentroids->verticalHeader()->hide();
    tableWidget_InitCentroids->verticalHeader()->setDefaultSectionSize(25);
    tableWidget_InitCentroids->setColumnWidth(0, 50);
    tableWidget_InitCentroids->setColumnWidth(1, 360);
    tableWidget_InitCentroids->horizontalHeader()->setStretchLastSection(true);

    auto* pageGrid = new QGridLayout(page);
    gridLayout_Upper = new QGridLayout;
    // Columns 1 and 3 hold the editors and take the spare width; columns 0 and 2 hold labels.
    gridLayout_Upper->setColumnStretch(1, 1);
    gridLayout_Upper->setColumnStretch(3, 1);
    gridLayout_Lower = new QGridLayout;
    auto* iterations = new QHBoxLayout;
    iterations->addWidget(new QLabel(tr("Maximum Number of Iteration"), page));
    iterations->addWidget(spinBox_MaxIter);
    iterations->addWidget(new QLabel(tr("Running Times"), page));
    iterations->addStretch();
    gridLayout_Lower->addLayout(iterations, 0, 0);
    gridLayout_Lower->addWidget(checkBox_initialCentroidGuess, 1, 0);
    gridLayout_Lower->addWidget(tableWidget_InitCentroids, 2, 0);
    pageGrid->addLayout(gridLayout_Upper, 0, 0);
    pageGrid->addLayout(gridLayout_Lower, 1, 0);

    MethodPage::dress(*this, 0, tr("K-means Method for Exploratory Analysis"), QStringLiteral("Model_KMeans.png"));
    // Admits empty text, or digits and commas starting with 1 to 9. Text such as "3,,7," passes,
    // so the code that splits it must skip empty parts. The validator has no parent and is shared
    // by all the table's edits, so the destructor deletes it.
    m_rowListValidator = new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")));

    // The check box slots are not connected yet, so the layout and the table's enabled state are
    // set directly from the loaded defaults.
    ModelDlg_KMeans::setParaDefaultValue();
    changeLayout();
    tableWidget_InitCentroids->setEnabled(checkBox_initialCentroidGuess->isChecked());

    connect(comboBox_DistanceMeasure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_KMeans::changeLayout);
    connect(checkBox_refinedStart, &QCheckBox::stateChanged, this, &ModelDlg_KMeans::changeLayout);
    // Every change of the class number rebuilds the table, so samples already entered are dropped.
    connect(spinBox_KClass, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ModelDlg_KMeans::showTableInitCentroids);
    connect(this, &ModelBaseDialog::matChanged, this, &ModelDlg_KMeans::selfDoWhenMatChanged);
    connect(checkBox_initialCentroidGuess, &QCheckBox::stateChanged, this,
            &ModelDlg_KMeans::enableOrDisableTableInitCentroids);
    connect(checkBox_initialCentroidGuess, &QCheckBox::stateChanged, this,
            &ModelDlg_KMeans::on_checkBox_initialCentroidGuess_stateChanged);
    connect(checkBox_refinedStart, &QCheckBox::stateChanged, this,
            &ModelDlg_KMeans::on_checkBox_refinedStart_stateChanged);
}

ModelDlg_KMeans::~ModelDlg_KMeans()
{
    // The table's editors go first: they point at the validator.
    tableWidget_InitCentroids->setRowCount(0);
    delete m_rowListValidator;
}

// The percentage is stored as a fraction and shown as percent, so 0.25 appears as 25.00 %. The
// class number set here lasts only until training data arrives, because selfDoWhenMatChanged
// resets it.
void ModelDlg_KMeans::setParaDefaultValue()
{
    const auto* stored = NodeDefultValue::Instance()->getModelKMeans();
    if (stored == nullptr)
        return;
    setCenterMethod(stored->getCenterMethod());
    setScaleMethod(stored->getScaleMethod());
    spinBox_KClass->setValue(stored->getKclass());
    MethodPage::selectByData(comboBox_DistanceMeasure, int(stored->getDistanceType()));
    spinBox_PValue->setValue(stored->getDistanceTypeParm());
    doubleSpinBox_Overclustering->setValue(stored->getOverclustering());
    checkBox_allowEmptyClusters->setChecked(stored->getAllowEmptyClusters());
    checkBox_refinedStart->setChecked(stored->getRefinedStart());
    spinBox_Samplings->setValue(stored->getSamplings());
    doubleSpinBox_Percentage->setValue(stored->getPercentage() * 100.0);
    spinBox_MaxIter->setValue(stored->getMaxIter());
    checkBox_initialCentroidGuess->setChecked(stored->getInitialCentroidGuess());
}

// Refills the upper grid after a change of distance or of the refined start. The row counter
// closes the gaps: without P the two check boxes are in rows 3 and 4 and the sampling row is 5;
// with P each is one lower.
void ModelDlg_KMeans::changeLayout()
{
    const bool withP = getDistanceType() == kMinkowski;
    const bool refined = checkBox_refinedStart->isChecked();
    const QList<QWidget*> all{label_KClass, spinBox_KClass, label_DistanceMeasure, comboBox_DistanceMeasure,
                              label_PValue, spinBox_PValue, label_Overclustering, doubleSpinBox_Overclustering,
                              checkBox_allowEmptyClusters, checkBox_refinedStart, label_Samplings,
                              spinBox_Samplings, label_Percentage, doubleSpinBox_Percentage};
    // Everything is taken out first, so that a widget not placed again leaves no entry behind in
    // the grid.
    for (QWidget* w : all)
        gridLayout_Upper->removeWidget(w);
    int row = 0;
    // Places a label in column 0 and lets its editor span columns 1 to 3, then moves on to the
    // next row.
    auto wide = [&](QWidget* label, QWidget* editor) {
        gridLayout_Upper->addWidget(label, row, 0);
        gridLayout_Upper->addWidget(editor, row, 1, 1, 3);
        ++row;
    };
    wide(label_KClass, spinBox_KClass);
    wide(label_DistanceMeasure, comboBox_DistanceMeasure);
    if (withP)
        wide(label_PValue, spinBox_PValue);
    wide(label_Overclustering, doubleSpinBox_Overclustering);
    const int span = withP ? 1 : 4;
    gridLayout_Upper->addWidget(checkBox_allowEmptyClusters, row++, 0, 1, span);
    gridLayout_Upper->addWidget(checkBox_refinedStart, row++, 0, 1, span);
    // The two settings of the refined start share one row, which is why the grid has four columns.
    if (refined) {
        gridLayout_Upper->addWidget(label_Samplings, row, 0);
        gridLayout_Upper->addWidget(spinBox_Samplings, row, 1);
        gridLayout_Upper->addWidget(label_Percentage, row, 2);
        gridLayout_Upper->addWidget(doubleSpinBox_Percentage, row, 3);
    }
    // Taking a widget out of the grid does not hide it, so visibility is set separately for the
    // optional rows.
    label_PValue->setVisible(withP);
    spinBox_PValue->setVisible(withP);
    for (QWidget* w : {static_cast<QWidget*>(label_Samplings), static_cast<QWidget*>(spinBox_Samplings),
                       static_cast<QWidget*>(label_Percentage), static_cast<QWidget*>(doubleSpinBox_Percentage)})
        w->setVisible(refined);
}

// Restarts the class number at 2 with the sample count as upper limit, since no more clusters than
// samples can be formed. Other lists, or training data without samples, leave everything as it is.
void ModelDlg_KMeans::selfDoWhenMatChanged()
{
    if (m_nCurrentList != 1)
        return;
    const int n = trainingSamples();
    if (n <= 0)
        return;
    {
        // One rebuild of the table below, whatever the old class number was.
        const QSignalBlocker block(spinBox_KClass);
        spinBox_KClass->setRange(2, n);
        spinBox_KClass->setValue(2);
    }
    // The spin box was blocked above, so the table would otherwise keep rows for the old class
    // number.
    showTableInitCentroids();
}

// Rebuilds the table with one row per class: a fixed number starting at 1, an edit for sample
// numbers and a button to pick them. Text from the previous table is not carried over. Without
// training samples the table is left alone.
void ModelDlg_KMeans::showTableInitCentroids()
{
    if (trainingSamples() <= 0)
        return;
    tableWidget_InitCentroids->clearContents();
    const int k = getKclass();
    tableWidget_InitCentroids->setRowCount(k);
    for (int row = 0; row < k; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // Without flags the class number can be neither edited nor selected.
        number->setFlags(Qt::NoItemFlags);
        tableWidget_InitCentroids->setItem(row, 0, number);
        auto* edit = new QLineEdit;
        edit->setValidator(m_rowListValidator);
        tableWidget_InitCentroids->setCellWidget(row, 1, edit);
        auto* select = new QPushButton(QIcon(QStringLiteral(":/res/selecteSampleForCurrentSeg_Btn.png")), tr("Select"));
        tableWidget_InitCentroids->setCellWidget(row, 2, select);
        // All rows share these two slots, which find their row from the sending widget. That is
        // why the edit has to stay in column 1 and the button in column 2.
        connect(select, &QPushButton::clicked, this, &ModelDlg_KMeans::selfShowDefineRowRangeDlg);
        connect(edit, &QLineEdit::editingFinished, this, &ModelDlg_KMeans::checkLineEditContents);
    }
}

// Null when the row does not exist or its cell holds no line edit, so callers check the result.
QLineEdit* ModelDlg_KMeans::samplesEdit(int row) const
{
    return qobject_cast<QLineEdit*>(tableWidget_InitCentroids->cellWidget(row, 1));
}

// Finds a cell widget by comparing pointers down one column. Returns -1 when the widget is not
// there, which callers take as a reason to stop.
int ModelDlg_KMeans::rowOfWidget(const QObject* widget, int column) const
{
    for (int row = 0; row < tableWidget_InitCentroids->rowCount(); ++row)
        if (tableWidget_InitCentroids->cellWidget(row, column) == widget)
            return row;
    return -1;
}

// Opens the range dialog with the row's current text and writes the accepted result back. Nothing
// changes when the dialog is cancelled or no training matrix is selected.
void ModelDlg_KMeans::selfShowDefineRowRangeDlg()
{
    const int row = rowOfWidget(sender(), 2);
    if (row < 0 || !getSelectedMatrix(m_training) || m_training.matrix == nullptr)
        return;
    QLineEdit* edit = samplesEdit(row);
    DefineRowRangeDlg dialog(m_training.matrix, edit->text(), nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    edit->setText(dialog.m_rangeLineEdit->text());
    // QLineEdit does not emit this signal for setText, so it is sent by hand to put the picked
    // samples through the same cleaning as typed ones.
    emit edit->editingFinished();
}

void ModelDlg_KMeans::checkLineEditContents()
{
    if (auto* edit = qobject_cast<QLineEdit*>(sender()))
        cleanSamplesEdit(edit);
}

// Removes sample numbers that are used in another row, out of range or repeated, and lists them in
// the tool tip. With 50 samples, "7,8" in another row and "3,5,5,99,7" here, 7 is taken, 99 is out
// of range and the second 5 is a repeat, so "3,5" remains.
void ModelDlg_KMeans::cleanSamplesEdit(QLineEdit* edit)
{
    const int row = rowOfWidget(edit, 1);
    const int n = trainingSamples();
    if (row < 0 || n <= 0)
        return;
    // An emptied edit has nothing to report, so a tip from an earlier cleaning is cleared.
    if (edit->text().isEmpty()) {
        edit->setToolTip(QString());
        return;
    }
    QStringList tokens = edit->text().split(',', Qt::SkipEmptyParts);
    QString others;
    for (int r = 0; r < tableWidget_InitCentroids->rowCount(); ++r) {
        const QLineEdit* other = samplesEdit(r);
        if (r == row || other == nullptr)
            continue;
        const QString text = other->text().trimmed();
        if (text.isEmpty())
            continue;
        // Each row's text must end in a comma before the next is added; otherwise "3,5" and "8"
        // would join to "3,58" and hide both 5 and 8.
        others += text.endsWith(',') ? text : text + ',';
    }
    const QStringList taken = others.split(',', Qt::SkipEmptyParts);
    QString inOther, outOfRange, repeated;
    // Loops over a copy because the body removes entries from tokens.
    for (const QString& token : QStringList(tokens)) {
        if (taken.contains(token)) {
            tokens.removeOne(token);
            inOther += token + ' ';
        }
        // A number too large for an int converts to 0 and is therefore reported as out of range.
        const int sample = token.toInt();
        if (sample > n || sample < 1) {
            tokens.removeOne(token);
            outOfRange += token + ' ';
        }
    }
    for (int i = 0; i < tokens.size(); ++i) {
        bool removed = false;
        // Going backwards keeps the indices still to be visited valid after removeAt. The first
        // occurrence stays, so the order of the entries is kept.
        for (int j = tokens.size() - 1; j > i; --j)
            if (tokens.at(j) == tokens.at(i)) {
                tokens.removeAt(j);
                removed = true;
            }
        if (removed)
            repeated += tokens.at(i) + ' ';
    }
    QString tip;
    if (!inOther.isEmpty())
        tip += inOther + QStringLiteral("had been in other lineEdit. ");
    if (!outOfRange.isEmpty())
        tip += outOfRange + QStringLiteral("are out of range. ");
    if (!repeated.isEmpty())
        tip += repeated + QStringLiteral("are repetitive. ");
    edit->setToolTip(tip);
    // Setting the text does not emit editingFinished, so the cleaning does not start itself again.
    edit->setText(tokens.join(','));
}

// Disabling the table keeps its text, so the samples are still there when the box is checked
// again. Code that reads the table must therefore ask the check box first.
void ModelDlg_KMeans::enableOrDisableTableInitCentroids()
{
    tableWidget_InitCentroids->setEnabled(checkBox_initialCentroidGuess->isChecked());
}

void ModelDlg_KMeans::on_checkBox_initialCentroidGuess_stateChanged()
{
    // Given starting centres and a refined start exclude each other.
    if (checkBox_initialCentroidGuess->isChecked())
        checkBox_refinedStart->setChecked(false);
}

// The counterpart of the slot above. Unchecking the other box fires its signal too, but each slot
// acts only when its own box is checked, so the two do not call each other endlessly. Both boxes
// may be off.
void ModelDlg_KMeans::on_checkBox_refinedStart_stateChanged()
{
    if (checkBox_refinedStart->isChecked())
        checkBox_initialCentroidGuess->setChecked(false);
}

// Tests the settings against the number of training samples and warns about the first rule broken.
// Without samples it fails silently.
bool ModelDlg_KMeans::checkParaValidity()
{
    const int n = trainingSamples();
    if (n <= 0)
        return false;
    // The share drawn for a refined start must exceed 2 samples: 10 % of 20 gives exactly 2 and is
    // refused, 10 % of 30 gives 3 and passes.
    if (getRefinedStart() && !(doubleSpinBox_Percentage->value() / 100.0 * n > 2.0)) {
        warn(tr("Percentage * Samples must be greater than 2"));
        return false;
    }
    // The enlarged cluster count must stay below the sample count: 5 classes at 2.0 make 10, which
    // is refused for 10 samples and accepted for 11.
    if (!(getKclass() * getOverclustering() < n)) {
        warn(tr("Over Clustering * Class Number of Clustering must be less than Samples"));
        return false;
    }
    return true;
}

// Accepts the dialog only when the parameters fit and, if starting samples are to be used, every
// class has some. Otherwise the dialog stays open for correction.
void ModelDlg_KMeans::on_pushButton_OK_clicked()
{
    if (!checkParaValidity())
        return;
    if (getInitialCentroidGuess()) {
        for (int row = 0; row < tableWidget_InitCentroids->rowCount(); ++row) {
            const QLineEdit* edit = samplesEdit(row);
            if (edit == nullptr || edit->text().isEmpty()) {
                warn(tr("Please Check the Table of Initial Clustering Samples."));
                return;
            }
        }
    }
    accept();
}

// Returns one centroid per table row, the column-wise mean of the samples listed there, so row 0
// belongs to class 1. The result is an empty matrix when starting samples are switched off or no
// training matrix is available.
arma::Mat<double> ModelDlg_KMeans::getInitCentroids()
{
    if (!getInitialCentroidGuess() || !getSelectedMatrix(m_training) || m_training.matrix == nullptr
        || m_training.matrix->getMat() == nullptr)
        return arma::Mat<double>();
    const arma::mat& data = *m_training.matrix->getMat();
    // Starts with no rows but the full column count, so that each mean inserted below has a
    // matching width.
    arma::mat centroids(0, data.n_cols);
    for (int row = 0; row < tableWidget_InitCentroids->rowCount(); ++row) {
        const QLineEdit* edit = samplesEdit(row);
        const QStringList tokens = edit ? edit->text().split(',', Qt::SkipEmptyParts) : QStringList();
        std::vector<arma::uword> rows;
        for (const QString& token : tokens) {
            const int sample = token.toInt();
            // Sample numbers count from 1 and matrix rows from 0, so "1,3" averages rows 0 and 2.
            // Numbers outside the matrix are skipped.
            if (sample >= 1 && arma::uword(sample) <= data.n_rows)
                rows.push_back(arma::uword(sample - 1));
        }
        // A class without usable samples gets a row of NaN instead of being left out, which keeps
        // the row count and the class order intact.
        arma::rowvec mean(data.n_cols, arma::fill::value(arma::datum::nan));
        if (!rows.empty())
            mean = arma::mean(data.rows(arma::uvec(rows)), 0);
        centroids.insert_rows(centroids.n_rows, mean);
    }
    return centroids;
}

int ModelDlg_KMeans::getKclass() const
{
    return spinBox_KClass->value();
}

int ModelDlg_KMeans::getMaxIter() const
{
    return spinBox_MaxIter->value();
}

double ModelDlg_KMeans::getOverclustering() const
{
    return doubleSpinBox_Overclustering->value();
}

// Decides whether the table counts at all: both the check on OK and getInitCentroids ignore the
// table's text when this is false.
bool ModelDlg_KMeans::getInitialCentroidGuess() const
{
    return checkBox_initialCentroidGuess->isChecked();
}

bool ModelDlg_KMeans::getAllowEmptyClusters() const
{
    return checkBox_allowEmptyClusters->isChecked();
}

bool ModelDlg_KMeans::getRefinedStart() const
{
    return checkBox_refinedStart->isChecked();
}

int ModelDlg_KMeans::getSamplings() const
{
    return spinBox_Samplings->value();
}

// Gives the fraction, the reverse of the scaling in setParaDefaultValue: 25.00 % returns 0.25.
double ModelDlg_KMeans::getPercentage() const
{
    return doubleSpinBox_Percentage->value() / 100.0;
}

int ModelDlg_KMeans::getDistanceType() const
{
    return comboBox_DistanceMeasure->currentData().toInt();
}

// Returns the spin box value even while P is hidden, so it has a meaning only when getDistanceType
// gives the entry that takes P.
int ModelDlg_KMeans::getPValue() const
{
    return spinBox_PValue->value();
}
