// The variable-selection dialog's cross-validation segments and its fields of
// variables included or excluded by force.

#include "VarSelectBaseDialog.h"

#include "dialogs/DefineRowRangeDlg.h"
#include "dialogs/SegmentTable.h"
#include "widgets/Prompt.h"

#include "core/CVIndex.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <set>

using VLT::Interfaces::NodeMatrix;

using SegmentTable::cellText;
using SegmentTable::trimmedParts;
using SegmentTable::setCell;

// Keeps a table of sample segments in step with two spin boxes and a method box, and turns
// comma-separated text into index vectors for a run. A change of method or size reaches showTable,
// which either generates a new index and fills the table from it or, for custom segments, only
// resizes the rows. Custom edits go from the line edit into the table's third column, and signals
// then refresh the samples left over and the component limit. The two forced fields are checked as
// text, and converted to zero-based indices only when a getter is called.
void VarSelectBaseDialog::buildCVPage()
{
    m_cvPage = new QWidget(m_tabWidget);
    const SegmentTable::PageWidgets w = SegmentTable::buildPage(
        m_cvPage,
        {tr("Leave-one-out(LOO)"), tr("Random"), tr("Systematic Selection(Mode 112233)"),
         tr("Systematic Selection(Mode 123123)"), tr("Custom")},
        tr("Select..."));
    m_cvCombo = w.method;
    m_segNumSpin = w.segments;
    m_samplesPerSegSpin = w.perSegment;
    m_segTable = w.table;
    m_curSegEdit = w.current;
    m_selectSamplesBtn = w.select;
    m_notFoundEdit = w.notFound;
    m_tabWidget->addTab(m_cvPage, tr("Cross-validation Methods"));

    // Slots run in the order they were connected, so the other spin box is adjusted before
    // showTable reads both. Swapping these connections would build the table from a stale pair.
    connect(m_segNumSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &VarSelectBaseDialog::setSamplesPerSegValue);
    connect(m_segNumSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &VarSelectBaseDialog::showTable);
    connect(m_samplesPerSegSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &VarSelectBaseDialog::setSegValue);
    connect(m_samplesPerSegSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &VarSelectBaseDialog::showTable);
    connect(m_cvCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VarSelectBaseDialog::showTable);
    connect(m_segTable, &QTableWidget::currentCellChanged, this, &VarSelectBaseDialog::readCol3ToLineEdit);
    connect(m_curSegEdit, &QLineEdit::editingFinished, this, &VarSelectBaseDialog::writeLineEditToCol3);
    connect(m_selectSamplesBtn, &QPushButton::clicked, this, &VarSelectBaseDialog::showDefineRowRangeDlg);
    connect(this, &VarSelectBaseDialog::writeCol3Succ, this, &VarSelectBaseDialog::updateWholeTableWiget);
    connect(this, &VarSelectBaseDialog::updateNotFoundLineEditSignal, this,
            &VarSelectBaseDialog::updateNotFoundLineEdit);
}

void VarSelectBaseDialog::setCVTypeIndex(int type)
{
    // The list position doubles as the VLT::CV_Type value, so the order of the entries in
    // buildCVPage must match that enum. Codes outside 1 to 4 fall back to the first entry,
    // leave-one-out.
    m_cvCombo->setCurrentIndex(type >= 1 && type <= 4 ? type : 0);
}

void VarSelectBaseDialog::setSamplesPerSegValue(int segments)
{
    const int n = samples();
    // The two spin boxes set each other, and this ends because setValue emits nothing when the
    // value stays the same: with 10 samples, 5 segments give 2 per segment, and 10 / 2 gives 5
    // again. The zero test guards the integer division.
    if (n >= 0 && segments != 0)
        m_samplesPerSegSpin->setValue(n / segments);
}

void VarSelectBaseDialog::setSegValue(int samplesPerSegment)
{
    const int n = samples();
    if (n >= 0 && samplesPerSegment != 0)
        m_segNumSpin->setValue(n / samplesPerSegment);
}

void VarSelectBaseDialog::showTable(int)
{
    const int n = samples();
    if (n < 0)
        return;
    const int method = m_cvCombo->currentIndex();
    const bool custom = method == VLT::CV_Custom;
    m_curSegEdit->setEnabled(custom);
    m_selectSamplesBtn->setEnabled(custom);
    // Clearing by code does not emit editingFinished, so no empty text is written into the current
    // row.
    m_curSegEdit->clear();
    if (!custom)
        m_notFoundEdit->clear();
    const bool leaveOneOut = method == VLT::CV_LeaveOneOut;
    // Both setValue calls can re-enter this slot through valueChanged, and the recursion stops
    // once neither value changes. The second call is still needed when the segment count already
    // equals n and so emits nothing.
    if (leaveOneOut) {
        m_segNumSpin->setValue(n);
        m_samplesPerSegSpin->setValue(1);
    }
    m_segNumSpin->setEnabled(!leaveOneOut);
    m_samplesPerSegSpin->setEnabled(!leaveOneOut);

    QObject* from = sender();
    // Segments entered by hand must survive a change of size, so rows are only added or dropped
    // here and no index is generated. m_cvIndex is left as it was, and getCVIndex reads the rows
    // later.
    if (custom && (from == m_segNumSpin || from == m_samplesPerSegSpin)) {
        const int dropped = SegmentTable::resizeRows(m_segTable, m_segNumSpin->value());
        for (int i = 0; i < dropped; ++i)
            emit updateNotFoundLineEditSignal();
        return;
    }
    findValOfThirdCol();
}

void VarSelectBaseDialog::findValOfThirdCol()
{
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Type(m_cvCombo->currentIndex()), m_segNumSpin->value(), 1,
                           std::max(0, samples()), index);
    m_cvIndex = index;
    SegmentTable::fillFromIndex(m_segTable, index);
    emit updateRangeOfMaxPCSignal();
}

void VarSelectBaseDialog::readCol3ToLineEdit(int row, int, int, int)
{
    // Qt reports row -1 when the table loses its current cell; the last real row is then kept.
    if (row < 0)
        return;
    m_curSegRow = row;
    m_curSegText = cellText(m_segTable, row, 2);
    m_curSegEdit->setText(m_curSegText);
}

void VarSelectBaseDialog::writeLineEditToCol3()
{
    const int n = samples();
    // The remembered row can outlive a table that has since shrunk, hence the check against
    // rowCount.
    if (m_curSegRow < 0 || m_curSegRow >= m_segTable->rowCount() || n < 0)
        return;
    const QString joined = SegmentTable::samplesWithin(m_curSegEdit->text(), n);
    setCell(m_segTable, m_curSegRow, 2, joined);
    m_curSegEdit->setText(joined);
    // The cell must be written before this signal, because updateWholeTableWiget works on the
    // table's contents and not on the line edit.
    emit writeCol3Succ();
}

void VarSelectBaseDialog::updateWholeTableWiget()
{
    if (m_curSegRow < 0)
        return;
    SegmentTable::removeTakenAndRecount(m_segTable, m_curSegRow, m_segNumSpin->value());
    emit updateNotFoundLineEditSignal();
    emit updateRangeOfMaxPCSignal();
}

void VarSelectBaseDialog::updateNotFoundLineEdit()
{
    const int n = samples();
    if (n < 0)
        return;
    const QStringList missing = SegmentTable::samplesInNoSegment(m_segTable, m_segNumSpin->value(), n);
    m_notFoundEdit->setText(missing.join(QLatin1Char(',')));
    // OK follows the custom segments: it is disabled while a sample belongs to no segment and
    // enabled once none is missing.
    okButton()->setEnabled(missing.isEmpty());
}

void VarSelectBaseDialog::showDefineRowRangeDlg(bool)
{
    NodeMatrix* data = getDataNode();
    if (data == nullptr)
        return;
    DefineRowRangeDlg dialog(data, m_curSegEdit->text(), this);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    m_curSegEdit->setText(dialog.m_rangeLineEdit->text());
    // setText does not emit editingFinished, so the chosen samples have to be written to the table
    // explicitly.
    writeLineEditToCol3();
}

arma::Col<unsigned int> VarSelectBaseDialog::getCVIndex()
{
    // Custom segments live in the table, so they are read back on each call. For the other methods
    // the stored index is the one the table was filled from, so a run uses the segments on
    // display.
    if (m_cvCombo->currentIndex() == VLT::CV_Custom) {
        const int n = samples();
        if (n < 0)
            return arma::Col<unsigned int>();
        if (m_segTable->rowCount() > 0)
            m_cvIndex = SegmentTable::indexFromRows(m_segTable, n);
    }
    return m_cvIndex;
}

void VarSelectBaseDialog::updateRangeOfMaxPC()
{
    // Finds the largest segment from the counts in the second column, since leaving it out leaves
    // the fewest samples. With 20 samples and a largest segment of 5, the limit is 20 - 5 - 1 =
    // 14. With no counts the range stays unchanged.
    int largest = -1;
    for (int row = 0; row < m_segTable->rowCount(); ++row) {
        const QString text = cellText(m_segTable, row, 1).trimmed();
        if (!text.isEmpty())
            largest = std::max(largest, text.toInt());
    }
    const int n = samples();
    if (largest < 0 || n < 0)
        return;
    // Never an empty range: one sample left over still allows one LV.
    m_maxLVSpin->setRange(1, std::max(1, n - largest - 1));
}

// ---- forced variables ----

void VarSelectBaseDialog::checkForcedField(QLineEdit* field, QLineEdit* clashWith)
{
    const int p = variables();
    if (p < 0)
        return;
    QStringList parts = field->text().split(QLatin1Char(','));
    const QStringList others = clashWith != nullptr ? trimmedParts(clashWith->text()) : QStringList();
    QString clash;
    QString outOfRange;
    QString repeated;
    QStringList kept;
    for (const QString& part : parts) {
        // A clash is tested before the range, so each rejected part is named under one reason
        // only. With 10 variables, 3 already included and "3,12,5,5" typed, the tip names 3 as a
        // clash, 12 as out of range and 5 as repeated, and the field keeps "5".
        if (clashWith != nullptr && !part.isEmpty() && others.contains(part)) {
            clash += part + QLatin1Char(' ');
            continue;
        }
        bool number = false;
        const double value = part.toDouble(&number);
        // Text that is not a number passes this test and stays in the field; forcedIndex drops it
        // later.
        if (number && (value > p || value < 1)) {
            outOfRange += part + QLatin1Char(' ');
            continue;
        }
        if (part.isEmpty())
            continue; // empty parts vanish unnamed
        kept << part;
    }
    QStringList unique;
    for (const QString& part : kept) {
        if (unique.contains(part))
            continue;
        if (kept.count(part) > 1)
            repeated += part + QLatin1Char(' ');
        unique << part;
    }
    QString tip;
    if (!clash.isEmpty())
        tip += clash + QStringLiteral("had been in forceInclude lineEdit. ");
    if (!outOfRange.isEmpty())
        tip += outOfRange + QStringLiteral("are out of range. ");
    if (!repeated.isEmpty())
        tip += repeated + QStringLiteral("are repetitive. ");
    // Set even when empty, so that a tip from an earlier check disappears.
    field->setToolTip(tip);
    field->setText(unique.join(QLatin1Char(',')));
}

void VarSelectBaseDialog::checkLineEditIncludeContents()
{
    checkForcedField(m_forceIncludeEdit, nullptr);
}

void VarSelectBaseDialog::checkLineEditExcludeContents()
{
    checkForcedField(m_forceExcludeEdit, m_forceIncludeEdit);
}

void VarSelectBaseDialog::selectForcedColumns(QLineEdit* field)
{
    NodeMatrix* data = getDataNode();
    if (data == nullptr)
        return;
    DefineColRangeDlg dialog(data, field->text(), this);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    field->setText(dialog.m_rangeLineEdit->text());
    if (field != m_forceIncludeEdit) {
        checkLineEditExcludeContents();
        return;
    }
    // The included text stays as chosen: its check runs when the field is
    // next edited, and the run reads only the numbers in range, once each.
    // Every part chosen must fit under the maximum number of variables.
    const QString chosen = field->text();
    // Splitting an empty string yields one empty part, so that case is counted as 0 explicitly.
    // The maximum is only ever raised here, never lowered.
    const int forced = chosen.isEmpty() ? 0 : int(chosen.split(QLatin1Char(',')).size());
    if (m_maxVarNumSpin != nullptr && m_maxVarNumSpin->value() < forced)
        m_maxVarNumSpin->setValue(forced);
}

arma::Col<unsigned int> VarSelectBaseDialog::forcedIndex(const QLineEdit* field)
{
    const int p = variables();
    // The set sorts the numbers and removes repeats. With 10 variables, "5,2,2,40" becomes the
    // zero-based indices 1 and 4. Text that toInt cannot read gives 0 and fails the lower bound,
    // and a negative variable count gives an empty vector.
    std::set<unsigned int> chosen;
    if (p >= 0)
        for (const QString& part : trimmedParts(field->text())) {
            const int value = part.toInt();
            if (value >= 1 && value <= p)
                chosen.insert(unsigned(value - 1));
        }
    arma::Col<unsigned int> index(chosen.size());
    arma::uword i = 0;
    for (unsigned int value : chosen)
        index(i++) = value;
    return index;
}

arma::Col<unsigned int> VarSelectBaseDialog::getForceIncludeIndex()
{
    m_forceIncludeIndex = forcedIndex(m_forceIncludeEdit);
    return m_forceIncludeIndex;
}

arma::Col<unsigned int> VarSelectBaseDialog::getForceExcludeIndex()
{
    m_forceExcludeIndex = forcedIndex(m_forceExcludeEdit);
    return m_forceExcludeIndex;
}
