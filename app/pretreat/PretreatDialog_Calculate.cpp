/*
 * Evaluates the typed formula against the chosen matrix and turns the value into a new matrix
 * node. OK runs doThisAfterPressOK, calculate and evaluateExpression in that order; bind first
 * copies the referenced columns or rows into parser variables, then storeResult fits the value
 * into a copy of the input. Success and failure leave by signals: calSucceedSignal leads to
 * addMatrixToProjectNode, which hands the copy to the project and closes the dialog, while
 * errorSignal shows its text in the panel. m_mode, set from the radio buttons, decides between
 * columns and rows, so bindings, result check and target index have to agree on it.
 */
#include "pretreat/PretreatDialog_Calculate.h"

#include "dataedit/DefineExpression.h"
#include "dataedit/ParserComplex.h"
#include "panels/PreCalculatePropertyDlg.h"
#include "tree/DataChoice.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <muparserx/mpError.h>
#include <muparserx/mpParser.h>
#include <muparserx/mpValue.h>
#include <muparserx/mpVariable.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTabWidget>

using namespace VLT::Interfaces;

namespace {

QStringList numbered(const QString& prefix, int count, const QString& first = QString())
{
    // With prefix V, count 3 and first "New Column" this gives New Column, V1, V2, V3; with count
    // 0 just the optional first entry is left.
    QStringList names;
    if (!first.isEmpty())
        names << first;
    for (int k = 1; k <= count; ++k)
        names << prefix + QString::number(k);
    return names;
}

// The 1-based numbers of the references "vK"/"VK" (or s) in text, in order,
// repeats kept, those outside 1..count skipped.
QMap<int, int> references(const QString& text, QChar letter, int count)
{
    // The keys are the positions 0, 1, 2 and so on, so iterating the map follows the text:
    // "V3+v1*V3" with count 4 gives 3, 1, 3.
    QMap<int, int> found;
    // The digit run is taken whole, so V12 is reference 12 and not 1. The pattern is not tied to
    // word starts: a longer word ending in the letter and a number matches too.
    const QRegularExpression pattern(QStringLiteral("(%1|%2)(\\d+)").arg(letter.toLower()).arg(letter.toUpper()));
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        qDebug() << "reference" << match.captured(0);
        bool ok = false;
        const int k = match.captured(2).toInt(&ok);
        // ok is false when the digits do not fit an int.
        if (ok && k >= 1 && k <= count)
            found.insert(found.size(), k);
    }
    return found;
}

} // namespace

PretreatDialog_Calculate::PretreatDialog_Calculate(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatBaseDialog(treeModel, project, parent)
    , m_panel(new PreCalculatePropertyDlg(this))
    , m_variableTargets(new QStringListModel(this))
    , m_variableNames(new QStringListModel(this))
    , m_sampleTargets(new QStringListModel(this))
    , m_sampleNames(new QStringListModel(this))
    , m_parser(VLT::Calc::makeCalculationParser())
{
    initLayout(m_panel);
    m_previewBox->hide();
    m_dataGroup->hide();
    m_resultGroup->hide();
    // setModelAccordingToRadioBtnState has a target model for columns and one for rows, none for
    // this third button.
    m_panel->m_allBtn->hide();
    for (int row = 0; row < 4; ++row)
        m_paraGrid->setRowStretch(row, row == 0 ? 1 : 0);
    m_tabWidget->setTabText(0, tr("Parameters Setting and Data Calculation"));
    resize(800, 550);
    setTitleAndIcon(tr("Calculation (Sample/Variable)"), QStringLiteral("Pretreat_GroupCalculation.png"));
    m_panel->m_expression->setEditable(true);
    refillFormulas(QString());
    m_panel->m_expression->setFocus();
    m_panel->m_target->setMinimumWidth(90);

    connect(this, &PretreatDialog_Calculate::errorSignal, this, &PretreatDialog_Calculate::showErrorMessage);
    // doThisAfterPressOK is overridden without adding anything itself, so this connection is what
    // brings a successful result into the project.
    connect(this, &PretreatDialog_Calculate::calSucceedSignal, this,
            &PretreatDialog_Calculate::addMatrixToProjectNode);
    for (QRadioButton* button : {m_panel->m_variableBtn, m_panel->m_sampleBtn, m_panel->m_allBtn})
        connect(button, &QRadioButton::toggled, this, &PretreatDialog_Calculate::setModelAccordingToRadioBtnState);
    connect(m_panel->m_calculator, &QPushButton::clicked, this, &PretreatDialog_Calculate::showBuildExpressionDlg);
}

PretreatDialog_Calculate::~PretreatDialog_Calculate()
{
    // The parser refers to the bound values.
    m_parser.reset();
}

QStringList& PretreatDialog_Calculate::formulaList()
{
    // Lives until the program ends, so a dialog opened later offers the formulas of earlier ones.
    static QStringList formulas;
    return formulas;
}

QString PretreatDialog_Calculate::formula() const
{
    return m_panel->m_expression->currentText();
}

// clear() also empties the edit field, so a caller must read the text beforehand and pass it as
// current to see it again. A text missing from the list gives index -1, which leaves the field
// blank.
void PretreatDialog_Calculate::refillFormulas(const QString& current)
{
    QComboBox* box = m_panel->m_expression;
    box->clear();
    box->addItems(formulaList());
    box->setCurrentIndex(formulaList().indexOf(current));
}

// ---- targets ----

void PretreatDialog_Calculate::selfDoWhenMatChanged()
{
    if (chosenGUIDs().isEmpty()) {
        // Clearing the box removes the rows of the attached string list model itself; the next
        // chosen matrix fills the models again.
        m_panel->m_target->clear();
        return;
    }
    int n = 0;
    getVariableCount(n);
    // The extra first entry makes the index of a target equal its 1-based number: index 0 is the
    // new column, index 2 is V2. storeResult relies on this offset; the name lists without the
    // extra entry are for the formula editor.
    m_variableTargets->setStringList(numbered(QStringLiteral("V"), n, tr("New Column")));
    m_variableNames->setStringList(numbered(QStringLiteral("V"), n));
    int m = 0;
    QVector<QString> titles;
    getSampleCountAndYTitles(m, titles);
    m_sampleTargets->setStringList(numbered(QStringLiteral("S"), m, tr("New Row")));
    m_sampleNames->setStringList(numbered(QStringLiteral("S"), m));
    setModelAccordingToRadioBtnState();
}

// toggled fires for the button switched off as well as the one switched on, so repeated runs must
// give the same outcome. Without data m_mode keeps its value until selfDoWhenMatChanged calls this
// again.
void PretreatDialog_Calculate::setModelAccordingToRadioBtnState()
{
    if (chosenGUIDs().isEmpty()) {
        m_panel->m_target->clear();
        return;
    }
    if (m_panel->m_variableBtn->isChecked()) {
        m_panel->m_target->setModel(m_variableTargets);
        m_mode = 0;
    } else if (m_panel->m_sampleBtn->isChecked()) {
        m_panel->m_target->setModel(m_sampleTargets);
        m_mode = 1;
    }
}

void PretreatDialog_Calculate::setParaDefaultValue()
{
    m_panel->m_variableBtn->setChecked(true);
}

// ---- OK ----

void PretreatDialog_Calculate::doThisAfterPressOK()
{
    // Read before refillFormulas clears the field. The formula is remembered before it is
    // evaluated, so one that fails can still be picked and corrected.
    const QString text = formula();
    if (!text.isEmpty() && !formulaList().contains(text)) {
        formulaList() << text;
        refillFormulas(text);
    }
    m_panel->m_message->hide();
    if (chosenGUIDs().isEmpty())
        return;
    if (text.isEmpty()) {
        emit errorSignal(tr("Please Generate Suitable Expression First."));
        return;
    }
    calculate();
}

void PretreatDialog_Calculate::calculate()
{
    if (!prepareInputMatrix() || m_input == nullptr || formula().isEmpty())
        return;
    // evaluateExpression reports parse and evaluation errors itself. What binding the variables or
    // storing the result throws ends up here, so that it does not escape into the Qt event loop.
    try {
        evaluateExpression();
    } catch (const mup::ParserError& error) {
        emit errorSignal(tr("Initialization error: ") + QString::fromStdString(error.GetMsg()));
    } catch (...) {
        emit errorSignal(QStringLiteral("aborting..."));
    }
}

// ---- evaluation ----

void PretreatDialog_Calculate::releaseBindings()
{
    // The variables go before the values, because each variable holds a bare pointer to its value.
    for (const QString& name : m_boundNames)
        if (m_parser->IsVarDefined(name.toStdString()))
            m_parser->RemoveVar(name.toStdString());
    m_boundNames.clear();
    m_columnValues.clear();
    m_rowValues.clear();
}

void PretreatDialog_Calculate::bind()
{
    // Names of the other mode go too: a formula never reads a row or column
    // bound by an earlier evaluation.
    releaseBindings();
    const arma::Mat<double>& data = *m_input->getMat();
    const bool variables = m_mode == 0;
    QMap<int, int>& found = variables ? m_vReferences : m_sReferences;
    found = references(formula(), variables ? QLatin1Char('v') : QLatin1Char('s'),
                       int(variables ? data.n_cols : data.n_rows));
    auto& values = variables ? m_columnValues : m_rowValues;
    QList<int> bound;
    for (int k : found) {
        // A repeated reference, as in "V1+V1", shares one value; each name is defined once.
        if (bound.contains(k))
            continue;
        bound << k;
        const arma::uword index = arma::uword(k - 1);
        // A column becomes a matrix of rows x 1 and a row one of 1 x columns: for 10 x 4 data, V2
        // is 10 x 1 and S2 is 1 x 4.
        const mup::int_type rows = variables ? mup::int_type(data.n_rows) : 1;
        const mup::int_type cols = variables ? 1 : mup::int_type(data.n_cols);
        auto value = std::make_unique<mup::Value>(rows, cols, 0.0);
        for (mup::int_type r = 0; r < rows; ++r)
            for (mup::int_type c = 0; c < cols; ++c)
                value->At(int(r), int(c)) = variables ? data(arma::uword(r), index) : data(index, arma::uword(c));
        for (const QString& name : {QString(variables ? "v%1" : "s%1").arg(k), QString(variables ? "V%1" : "S%1").arg(k)}) {
            m_parser->DefineVar(name.toStdString(), mup::Variable(value.get()));
            m_boundNames << name;
        }
        // Moving the pointer leaves the value at its address, so the variables defined above stay
        // valid even when the vector grows.
        values.push_back(std::move(value));
    }
}

void PretreatDialog_Calculate::evaluateExpression()
{
    bind();
    try {
        // Lower case lets function names be typed in either case: "SIN(V1)" is evaluated as
        // "sin(v1)".
        m_parser->SetExpr(formula().toLower().toStdString());
        // Keeps a copy, independent of what the parser does with its own value in a later
        // evaluation.
        m_resultValue = std::make_unique<mup::Value>(m_parser->Eval());
        qDebug().noquote() << "Result (type: '" << QChar(m_resultValue->GetType()) << "'):\n";
    } catch (const mup::ParserError& error) {
        if (error.GetPos() >= 0)
            qDebug().noquote() << QString(error.GetPos(), QLatin1Char(' ')) + QLatin1Char('^');
        qDebug().noquote() << QString::fromStdString(error.GetMsg()) << "(" << int(error.GetCode()) << ")";
        emit errorSignal(QString::fromStdString(error.GetMsg()) + QStringLiteral(" (Errc:")
                         + QString::number(int(error.GetCode())) + QLatin1Char(')'));
        return;
    }
    if (storeResult())
        emit calSucceedSignal();
}

bool PretreatDialog_Calculate::storeResult()
{
    if (!m_resultValue || m_input == nullptr)
        return false;
    const arma::Mat<double>& data = *m_input->getMat();
    arma::Mat<double> values;
    const char type = m_resultValue->GetType();
    if (type == 'm') {
        values.set_size(arma::uword(m_resultValue->GetRows()), arma::uword(m_resultValue->GetCols()));
        const mup::matrix_type& elements = m_resultValue->GetArray();
        for (arma::uword r = 0; r < values.n_rows; ++r)
            for (arma::uword c = 0; c < values.n_cols; ++c)
                values(r, c) = elements.At(int(r), int(c)).GetFloat();
    } else if (type == 'f' || type == 'i') {
        // A plain number is spread over the whole target: "5" on 10 x 4 data becomes a 10 x 1
        // column of fives, or a 1 x 4 row in sample mode.
        const double number = m_resultValue->GetFloat();
        values = m_mode == 0 ? arma::Mat<double>(data.n_rows, 1).fill(number)
                             : arma::Mat<double>(1, data.n_cols).fill(number);
    } else {
        return false;
    }
    // One column of the data's height, or one row of its width.
    const bool fits = m_mode == 0 ? values.n_cols == 1 && values.n_rows == data.n_rows
                                  : values.n_rows == 1 && values.n_cols == data.n_cols;
    // Checked before the copy is touched, since assigning a column or row of another length would
    // make Armadillo throw.
    if (!fits) {
        emit errorSignal(tr("Result does not fit the selected target."));
        return false;
    }
    // From here on a failure leaves no result rather than the one of an earlier run.
    m_result.reset();
    std::unique_ptr<NodeMatrix> copy = DataChoice::plainCopy(*m_input);
    if (!copy)
        return false;
    arma::Mat<double> d = data;
    // Index 0 is the "new" entry and -1 means no current entry; both insert in front. Index 3
    // replaces V3 or S3, which is column or row 2 counted from zero.
    const int target = m_panel->m_target->currentIndex();
    if (m_mode == 0) {
        if (target <= 0) {
            // The copy's table and the data must grow in the same place, or they would disagree
            // when setMat hands the data over.
            copy->cTableInsert(0, 1, false);
            d.insert_cols(0, values);
        } else {
            d.col(arma::uword(target - 1)) = values;
        }
    } else {
        if (target <= 0) {
            copy->cTableInsert(0, 1, true);
            d.insert_rows(0, values);
        } else {
            d.row(arma::uword(target - 1)) = values;
        }
    }
    copy->setMat(d);
    m_result = std::move(copy);
    return true;
}

void PretreatDialog_Calculate::addMatrixToProjectNode()
{
    if (formula().isEmpty() || !m_result || m_input == nullptr || m_project == nullptr)
        return;
    if (m_treeModel != nullptr)
        m_treeModel->beginResetModel();
    // The dialog gives up ownership here and the project takes the node. m_result is empty
    // afterwards, so a second call returns at the check above and adds nothing twice.
    NodeMatrix* result = m_result.release();
    result->SetName(m_project->AssignNewChildName(m_input->GetName() + QStringLiteral("_afterCal"), false));
    m_project->PushBackChildNode(result);
    if (m_treeModel != nullptr)
        m_treeModel->endResetModel();
    accept();
}

// ---- messages and the editor ----

void PretreatDialog_Calculate::showErrorMessage(const QString& message)
{
    m_panel->m_message->setText(message);
    m_panel->m_message->show();
}

void PretreatDialog_Calculate::showBuildExpressionDlg()
{
    // The editor is kept after it closes, for expressionEditor(), until the next opening replaces
    // it. Cancel leaves the typed formula alone, and an accepted one enters formulaList only with
    // OK.
    m_editor = std::make_unique<DefineExpression>(m_mode == 0 ? m_variableNames : m_sampleNames, nullptr);
    if (Prompt::exec(*m_editor) == QDialog::Accepted)
        m_panel->m_expression->setEditText(m_editor->expression());
}
