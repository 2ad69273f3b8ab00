// The cross-validation segment table of the model dialog.

#include "ModelBaseDialog.h"

#include "DefineRowRangeDlg.h"
#include "SegmentTable.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

using SegmentTable::cellText;
using SegmentTable::trimmedParts;

// The two size boxes follow each other by integer division, so leftover samples are dropped: 20
// samples in 3 segments shows 6 per segment. A zero count is skipped because it would divide by
// zero, and without training samples the box keeps its value.
void ModelBaseDialog::setSamplesPerSegValue(int segments)
{
    const int n = trainingSamples();
    if (segments != 0 && n > 0)
        spinBox_NoSampleInPerSeg->setValue(n / segments);
}

void ModelBaseDialog::setSegValue(int samplesPerSegment)
{
    const int n = trainingSamples();
    if (samplesPerSegment != 0 && n > 0)
        spinBox_NoSegmengt->setValue(n / samplesPerSegment);
}

// Brings the controls in line with the chosen method, then either resizes the table or rebuilds
// it. Without training samples nothing changes.
void ModelBaseDialog::showTable(int)
{
    const int n = trainingSamples();
    if (n <= 0)
        return;
    const int method = comboBox_CrossValidationMethod->currentIndex();
    const bool custom = method == VLT::CV_Custom;
    m_lineEdit_SamplesInCurrentSeg->setEnabled(custom);
    pushButton_SelecteSampleForCurrentSeg->setEnabled(custom);
    m_lineEdit_SamplesInCurrentSeg->clear();
    if (!custom) {
        m_lineEdit_SamplesNotFound->clear();
        // A custom table with unassigned samples turns OK off in updateNotFoundLineEdit, so
        // leaving that method has to turn it on again.
        okButton()->setEnabled(true);
    }
    const bool leaveOneOut = method == VLT::CV_LeaveOneOut;
    if (leaveOneOut) {
        spinBox_NoSegmengt->setValue(n);
        spinBox_NoSampleInPerSeg->setValue(1);
        spinBox_StartingSample->setValue(1);
    }
    for (QSpinBox* box : {spinBox_NoSegmengt, spinBox_NoSampleInPerSeg, spinBox_StartingSample})
        box->setEnabled(!leaveOneOut);

    // sender() is null when this is called directly rather than through a signal. Such a call
    // counts as not coming from a spin box and rebuilds the table.
    QObject* from = sender();
    const bool fromSpinBox
        = from == spinBox_NoSegmengt || from == spinBox_NoSampleInPerSeg || from == spinBox_StartingSample;
    if (custom && fromSpinBox) {
        // Rows typed by hand must survive a change of segment count, so the custom table is
        // resized here instead of being refilled.
        resizeCustomTable(spinBox_NoSegmengt->value());
        return;
    }
    tableWidget_CV->clearContents();
    rebuildTableFromCVIndex();
}

void ModelBaseDialog::resizeCustomTable(int rows)
{
    const int dropped = SegmentTable::resizeRows(tableWidget_CV, rows);
    for (int i = 0; i < dropped; ++i)
        emit updateNotFoundLineEditSignal();
}

void ModelBaseDialog::rebuildTableFromCVIndex()
{
    // The index goes into m_cvIndex as well as into the table, since getCVIndex returns that copy
    // for every method but the custom one.
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Type(comboBox_CrossValidationMethod->currentIndex()),
                           spinBox_NoSegmengt->value(), spinBox_StartingSample->value(), trainingSamples(), index);
    m_cvIndex = index;
    SegmentTable::fillFromIndex(tableWidget_CV, index);
    emit updateRangeOfMaxPCSignal();
}

// Blank counts are skipped and -1 means that no row holds one: cells "5", "" and "7" give 7. Text
// that is no number counts as 0.
int ModelBaseDialog::getMaxSamplesInSegment() const
{
    int result = -1;
    for (int row = 0; row < tableWidget_CV->rowCount(); ++row) {
        const QString text = cellText(tableWidget_CV, row, 1).trimmed();
        if (!text.isEmpty())
            result = std::max(result, text.toInt());
    }
    return result;
}

int ModelBaseDialog::getMinSamplesInSegment() const
{
    // Here -1 also marks "nothing found yet", so the first count replaces it instead of losing to
    // it in std::min: "5", "" and "7" give 5.
    int result = -1;
    for (int row = 0; row < tableWidget_CV->rowCount(); ++row) {
        const QString text = cellText(tableWidget_CV, row, 1).trimmed();
        if (!text.isEmpty())
            result = result < 0 ? text.toInt() : std::min(result, text.toInt());
    }
    return result;
}

void ModelBaseDialog::readCol3ToLineEdit(int row, int, int, int)
{
    if (row < 0)
        return;
    // The row is remembered because the line edit's text is later written back to it.
    m_nCurrentSegRow = row;
    m_lineEdit_SamplesInCurrentSeg->setText(cellText(tableWidget_CV, row, 2));
}

void ModelBaseDialog::writeLineEditToCol3()
{
    const int n = trainingSamples();
    if (m_nCurrentSegRow < 0 || tableWidget_CV->item(m_nCurrentSegRow, 2) == nullptr || n <= 0)
        return;
    // Cell and line edit both receive the filtered text, so they cannot differ after a write.
    const QString joined = SegmentTable::samplesWithin(m_lineEdit_SamplesInCurrentSeg->text(), n);
    tableWidget_CV->item(m_nCurrentSegRow, 2)->setText(joined);
    m_lineEdit_SamplesInCurrentSeg->setText(joined);
    emit writeCol3Succ();
}

void ModelBaseDialog::updateWholeTableWiget()
{
    if (m_nCurrentSegRow < 0)
        return;
    SegmentTable::removeTakenAndRecount(tableWidget_CV, m_nCurrentSegRow, spinBox_NoSegmengt->value());
    emit updateNotFoundLineEditSignal();
    emit updateRangeOfMaxPCSignal();
}

// Lists the samples that no segment holds, joined by commas, and allows OK only when that list is
// empty.
void ModelBaseDialog::updateNotFoundLineEdit()
{
    const int n = trainingSamples();
    if (n <= 0)
        return;
    const QStringList missing
        = SegmentTable::samplesInNoSegment(tableWidget_CV, spinBox_NoSegmengt->value(), n);
    m_lineEdit_SamplesNotFound->setText(missing.join(QLatin1Char(',')));
    okButton()->setEnabled(missing.isEmpty());
}

void ModelBaseDialog::showDefineRowRangeDlg(bool)
{
    if (!getSelectedMatrix(m_training) || m_training.matrix == nullptr)
        return;
    DefineRowRangeDlg dialog(m_training.matrix, m_lineEdit_SamplesInCurrentSeg->text(), nullptr);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    // The chosen range takes the same path as typed text, so it is filtered against the sample
    // count before it reaches the table.
    m_lineEdit_SamplesInCurrentSeg->setText(dialog.m_rangeLineEdit->text());
    writeLineEditToCol3();
}

// Custom assignments are edited in the table alone, so the index is read from its rows at each
// call. With no rows the last stored index is returned, and with no training samples an empty one.
arma::Col<unsigned int> ModelBaseDialog::getCVIndex()
{
    if (comboBox_CrossValidationMethod->currentIndex() == VLT::CV_Custom) {
        const int n = trainingSamples();
        if (n <= 0)
            return arma::Col<unsigned int>();
        if (tableWidget_CV->rowCount() > 0)
            m_cvIndex = SegmentTable::indexFromRows(tableWidget_CV, n);
    }
    return m_cvIndex;
}
