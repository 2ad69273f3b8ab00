/*
 * Runs a grid search over C and gamma for an SVM model dialog and shows the scores. The base class
 * owns the widgets and the flow: Start reads the exponents, takes the training matrix and y column
 * from the model dialog, calls the derived search and fills the table. Find Best and Use Setting
 * then work on the stored best indices and values, so they stay disabled until a search has
 * succeeded. The two derived classes supply the check of the model dialog's kind, the library call
 * and the corner text. Settings collects what both searches read from the model dialog.
 */
#include "GridSearchDialogs.h"

#include "SvmModelDialogs.h"

#include "matrix/NodeMatrix.h"
#include "svm/SVMGridSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QTableView>

#include <cmath>

using VLT::Interfaces::NodeMatrix;

namespace {

// A line edit does not take ownership of its validator, so the four edits can share the one that
// the dialog owns.
QLineEdit* exponentEdit(QWidget* parent, const char* name, const QString& text, const QValidator* validator)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(validator);
    return edit;
}

QSpinBox* levelBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Two levels are the least allowed, because the step is divided by levels minus one and a
    // single level would divide by zero.
    box->setRange(2, 99);
    box->setValue(5);
    return box;
}

// The exponent an edit holds; blank reads as 0 and is shown so.
double exponentOf(QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
    return edit->text().trimmed().toDouble();
}

QStandardItem* textItem(const QString& text)
{
    return new QStandardItem(text);
}

} // namespace

// The model dialog is both the source of the settings and, when it is a widget, the parent. For
// any other object qobject_cast gives null and this dialog has no parent.
GridSearchBaseDialog::GridSearchBaseDialog(QObject* modelDialog)
    : QDialog(qobject_cast<QWidget*>(modelDialog))
    , m_modelDialog(modelDialog)
    // An exponent is 0 or a non-zero digit with up to two decimals.
    , m_validator(new QRegExpValidator(QRegExp(QStringLiteral("^(0|-?[1-9](\\.[0-9]{1,2})?)$")), this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Grid Search"));
    resize(725, 320);

    label_Gamma = new QLabel(tr("Log10(Gamma)"), this);
    lineEdit_GammaStart = exponentEdit(this, "lineEdit_GammaStart", QStringLiteral("-2"), m_validator);
    lineEdit_GammaEnd = exponentEdit(this, "lineEdit_GammaEnd", QStringLiteral("2"), m_validator);
    spinBox_GammaLevels = levelBox(this, "spinBox_GammaLevels");
    label_C = new QLabel(tr("Log10(C)"), this);
    lineEdit_CStart = exponentEdit(this, "lineEdit_CStart", QStringLiteral("-2"), m_validator);
    lineEdit_CEnd = exponentEdit(this, "lineEdit_CEnd", QStringLiteral("2"), m_validator);
    spinBox_CLevels = levelBox(this, "spinBox_CLevels");
    pushButton_Start = new QPushButton(tr("Start"), this);
    pushButton_Best = new QPushButton(tr("Find Best"), this);
    pushButton_Use = new QPushButton(tr("Use Setting"), this);
    tableView_Grid = new QTableView(this);
    tableView_Grid->setObjectName(QStringLiteral("tableView_Grid"));

    auto* parameters = new QGridLayout;
    parameters->addWidget(new QLabel(tr("Start"), this), 0, 1);
    parameters->addWidget(new QLabel(tr("End"), this), 0, 2);
    parameters->addWidget(new QLabel(tr("Levels"), this), 0, 3);
    parameters->addWidget(label_Gamma, 1, 0);
    parameters->addWidget(lineEdit_GammaStart, 1, 1);
    parameters->addWidget(lineEdit_GammaEnd, 1, 2);
    parameters->addWidget(spinBox_GammaLevels, 1, 3);
    parameters->addWidget(pushButton_Start, 1, 4, 2, 1);
    parameters->addWidget(label_C, 2, 0);
    parameters->addWidget(lineEdit_CStart, 2, 1);
    parameters->addWidget(lineEdit_CEnd, 2, 2);
    parameters->addWidget(spinBox_CLevels, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pushButton_Best);
    buttons->addWidget(pushButton_Use);
    auto* grid = new QGridLayout(this);
    grid->addWidget(tableView_Grid, 0, 0);
    grid->setRowStretch(0, 1);
    grid->addLayout(parameters, 1, 0);
    grid->addLayout(buttons, 2, 0);

    // An empty 7 by 7 table until the first search: the default 5 by 5 levels plus two header rows
    // and two header columns.
    m_gridModel.setRowCount(7);
    m_gridModel.setColumnCount(7);
    tableView_Grid->setModel(&m_gridModel);
    tableView_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_Grid->verticalHeader()->setDefaultSectionSize(25);
    tableView_Grid->verticalHeader()->hide();
    tableView_Grid->horizontalHeader()->hide();
    tableView_Grid->horizontalHeader()->setStretchLastSection(false);
    tableView_Grid->verticalHeader()->setStretchLastSection(false);
    tableView_Grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    // Before a search has succeeded the best values are still their initial 0, which must not
    // reach the model.
    pushButton_Best->setEnabled(false);
    pushButton_Use->setEnabled(false);
    connect(pushButton_Start, &QPushButton::clicked, this, &GridSearchBaseDialog::on_pushButton_Start_clicked);
    connect(pushButton_Best, &QPushButton::clicked, this, &GridSearchBaseDialog::on_pushButton_Best_clicked);
    connect(pushButton_Use, &QPushButton::clicked, this, &GridSearchBaseDialog::on_pushButton_Use_clicked);
}

// Members are destroyed before the QWidget base deletes the child widgets, so without the explicit
// delete the view would outlive m_gridModel.
GridSearchBaseDialog::~GridSearchBaseDialog()
{
    // The view goes before the model it shows, which is a member.
    delete tableView_Grid;
}

// Disables the result buttons and clears the table before anything can return early, so a search
// that fails or never starts leaves no earlier result to mark or send.
void GridSearchBaseDialog::on_pushButton_Start_clicked()
{
    pushButton_Best->setEnabled(false);
    pushButton_Use->setEnabled(false);
    m_gridModel.clear();
    // Null when the model dialog is not of the kind the derived class searches for; the table then
    // stays empty.
    SvmModelDialog* dialog = modelDialog();
    if (dialog == nullptr)
        return;
    const double gStart = exponentOf(lineEdit_GammaStart);
    const double gEnd = exponentOf(lineEdit_GammaEnd);
    const double cStart = exponentOf(lineEdit_CStart);
    const double cEnd = exponentOf(lineEdit_CEnd);
    // Levels count the points, not the gaps between them: from -2 to 2 in 5 levels the step is 4 /
    // 4 = 1. The step is a magnitude and carries no sign.
    const double cStep = std::fabs(cEnd - cStart) / (spinBox_CLevels->value() - 1);
    const double gStep = std::fabs(gEnd - gStart) / (spinBox_GammaLevels->value() - 1);

    NodeMatrix* training = dialog->getSelectedTrainingMatrix();
    if (training == nullptr || training->getMat() == nullptr || training->getY() == nullptr)
        return;
    // The y column is found by its title. indexOf gives -1 for a title the matrix does not have,
    // and the second test covers a list of titles longer than the y matrix is wide.
    const int column = training->getY_Title().indexOf(dialog->getSelectedYTitle());
    if (column < 0 || arma::uword(column) >= training->getY()->n_cols)
        return;
    // The search gets its own copies: the whole x matrix and y cut down to the one selected
    // column.
    Data data{*training->getMat(), training->getY()->col(arma::uword(column))};

    pushButton_Start->setEnabled(false);
    VLT::SVM::SVM_GridSearch result;
    const int outcome = search(*dialog, data, cStart, cEnd, gStart, gEnd, cStep, gStep, result);
    pushButton_Start->setEnabled(true);
    // An outcome other than 0 leaves the table empty and both result buttons disabled; the fields
    // below keep their former values.
    if (outcome != 0)
        return;
    // The indices locate the cell to mark, while C and gamma are kept as plain values to send: an
    // exponent of -2 becomes 0.01.
    m_bestCIndex = result.bestCIndex;
    m_bestGammaIndex = result.bestGammaIndex;
    m_bestC = std::pow(10.0, result.cExponents(arma::uword(result.bestCIndex)));
    m_bestGamma = std::pow(10.0, result.gammaExponents(arma::uword(result.bestGammaIndex)));
    fillTable(result);
    pushButton_Best->setEnabled(true);
    pushButton_Use->setEnabled(true);
}

// The score grid has C by row and gamma by column, and the table shows it transposed behind two
// header rows and columns. The score at C index 1 and gamma index 3 therefore lands in row 5,
// column 3.
void GridSearchBaseDialog::fillTable(const VLT::SVM::SVM_GridSearch& result)
{
    const int cCount = int(result.scoreGrid.n_rows);
    const int gammaCount = int(result.scoreGrid.n_cols);
    m_gridModel.setRowCount(gammaCount + 2);
    m_gridModel.setColumnCount(cCount + 2);
    m_gridModel.setItem(0, 0, textItem(cornerText()));
    m_gridModel.setItem(0, 1, textItem(QStringLiteral("C")));
    m_gridModel.setItem(1, 0, textItem(QStringLiteral("Gamma")));
    m_gridModel.setItem(1, 1, textItem(QStringLiteral(" ")));
    for (int k = 0; k < cCount; ++k) {
        // Row 0 shows the plain value, so exponent -2 reads 0.01, and row 1 the level counted from
        // 1. The gamma headers in columns 0 and 1 follow the same pattern.
        m_gridModel.setItem(0, k + 2, textItem(QString::number(std::pow(10.0, result.cExponents(arma::uword(k))), 'g', 6)));
        m_gridModel.setItem(1, k + 2, textItem(QString::number(k + 1)));
    }
    for (int j = 0; j < gammaCount; ++j) {
        m_gridModel.setItem(j + 2, 0,
                            textItem(QString::number(std::pow(10.0, result.gammaExponents(arma::uword(j))), 'g', 6)));
        m_gridModel.setItem(j + 2, 1, textItem(QString::number(j + 1)));
        for (int k = 0; k < cCount; ++k) {
            auto* cell = new QStandardItem;
            // Stored as a number, not as text, which leaves the formatting to the view.
            cell->setData(result.scoreGrid(arma::uword(k), arma::uword(j)), Qt::DisplayRole);
            m_gridModel.setItem(j + 2, k + 2, cell);
        }
    }
    const QBrush header(Qt::lightGray, Qt::SolidPattern);
    // Every cell in the first two rows and columns was given an item above, so item() returns no
    // null for the cells coloured here.
    for (int r = 0; r < m_gridModel.rowCount(); ++r)
        for (int c = 0; c < m_gridModel.columnCount(); ++c)
            if (r < 2 || c < 2)
                m_gridModel.item(r, c)->setBackground(header);
}

void GridSearchBaseDialog::on_pushButton_Best_clicked()
{
    // Uses the same offset of two as fillTable. The colour stays until the next Start clears the
    // model, and marking again changes nothing.
    if (QStandardItem* best = m_gridModel.item(int(m_bestGammaIndex) + 2, int(m_bestCIndex) + 2))
        best->setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
}

// Sends plain values, not exponents, and leaves this dialog open, so another search can follow.
void GridSearchBaseDialog::on_pushButton_Use_clicked()
{
    emit setValueOfC_Signal(m_bestC);
    emit setValueOfGamma_Signal(m_bestGamma);
}

namespace {

// Everything the search reads from the model dialog besides data and axes.
struct Settings
{
    svm_parameter parameter;
    VLT::CV_Type method;
    int segments;
    arma::Col<unsigned int> index;
    VLT::CDataPretreat::CenterMethod center;
    VLT::CDataPretreat::ScaleMethod scale;

    // Takes each setting from the dialog once, when a search starts. The combo box index is cast
    // straight to CV_Type, so the order of its entries must match that enumeration.
    explicit Settings(SvmModelDialog& dialog)
        : parameter(dialog.getSVMParameter())
        , method(VLT::CV_Type(dialog.comboBox_CrossValidationMethod->currentIndex()))
        , segments(dialog.spinBox_NoSegmengt->value())
        , index(dialog.getCVIndex())
        , center(dialog.getCenterMethod())
        , scale(dialog.getScaleMethod())
    {
    }
};

} // namespace

GridSearchDialog_SVC::GridSearchDialog_SVC(QObject* modelDialog)
    : GridSearchBaseDialog(modelDialog)
{
    label_C->setText(tr("Log10(C)/Nu"));
}

// The cast gives null for any object that is not a ModelDlg_SVC, and Start then stops before it
// reads any setting.
SvmModelDialog* GridSearchDialog_SVC::modelDialog() const
{
    return qobject_cast<ModelDlg_SVC*>(m_modelDialog);
}

int GridSearchDialog_SVC::search(SvmModelDialog& dialog, const Data& data, double cStart, double cEnd,
                                 double gStart, double gEnd, double cStep, double gStep,
                                 VLT::SVM::SVM_GridSearch& out)
{
    const Settings s(dialog);
    const VLT_VeltraneDLL_Control_Data control;
    VLT::SVM::SVC_GridSearch result;
    const int outcome = VLT::SVM::svcGridSearch(data.x, data.y, arma::rowvec(data.x.n_cols, arma::fill::ones),
                                                s.parameter, result, 10, cStart, cEnd, gStart, gEnd, cStep, gStep,
                                                s.method, VLT::CV_Y_Original, s.segments, 1, s.index, s.center,
                                                s.scale, control, nullptr, nullptr);
    // The base class reads results through the common SVM_GridSearch type. The assignment is made
    // whatever the outcome, and the caller looks at it only when the outcome is 0.
    out = result;
    return outcome;
}

QString GridSearchDialog_SVC::cornerText() const
{
    return QStringLiteral("Accuracy %");
}

GridSearchDialog_SVR::GridSearchDialog_SVR(QObject* modelDialog)
    : GridSearchBaseDialog(modelDialog)
{
}

SvmModelDialog* GridSearchDialog_SVR::modelDialog() const
{
    return qobject_cast<ModelDlg_SVR*>(m_modelDialog);
}

int GridSearchDialog_SVR::search(SvmModelDialog& dialog, const Data& data, double cStart, double cEnd,
                                 double gStart, double gEnd, double cStep, double gStep,
                                 VLT::SVM::SVM_GridSearch& out)
{
    const Settings s(dialog);
    const VLT_VeltraneDLL_Control_Data control;
    VLT::SVM::SVR_GridSearch result;
    // Unlike the classification search this call takes a second row of ones, of length 1; data.y
    // has one column as well.
    const int outcome = VLT::SVM::svrGridSearch(data.x, data.y, arma::rowvec(data.x.n_cols, arma::fill::ones),
                                                arma::rowvec(1, arma::fill::ones), s.parameter, result, 10, cStart,
                                                cEnd, gStart, gEnd, cStep, gStep, s.method, VLT::CV_Y_Original,
                                                s.segments, 1, s.index, s.center, s.scale, control, nullptr,
                                                nullptr);
    out = result;
    return outcome;
}

QString GridSearchDialog_SVR::cornerText() const
{
    return QStringLiteral("RMSE(Val)");
}
