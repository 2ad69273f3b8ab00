/*
 * Lets the user choose how samples are divided for cross-validation and keeps the two counts, the
 * segment table and the fold vector in step. The count boxes drive each other by dividing
 * m_nSamples, and showTable then either rebuilds the table from a computed fold vector or, for a
 * custom division, only changes its number of rows. An edited segment passes through a chain of
 * the page's own signals: the cell is written, its samples leave the other rows, the unplaced
 * samples are listed, and that list's text decides the enable signal. New training data restarts
 * all this through doWhenMatChanged.
 */
#include "ValidationTabPage.h"

#include "DefineRowRangeDlg.h"
#include "SegmentTable.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "core/CVIndex.h"
#include "matrix/NodeMatrix.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// Reads method and folds from the first of Classes the step is.
template<typename... Classes>
bool readCV(QObject* step, int& type, int& folds)
{
    // The fold over || stops at the first class that matches. The comma expression ends in true,
    // so a method or fold count of 0 still counts as found. A null step or one of another class
    // gives false and leaves type and folds untouched.
    return ((qobject_cast<Classes*>(step) != nullptr
             && (type = qobject_cast<Classes*>(step)->getCVType(), folds = qobject_cast<Classes*>(step)->getFold(),
                 true))
            || ...);
}

} // namespace

ValidationTabPage::ValidationTabPage(NodeMatrix* training, QObject* step, QWidget* parent)
    : QWidget(parent), m_step(step), m_training(training),
      m_nSamples(training != nullptr ? training->getRowGUIDs().size() : 0)
{
    // The list index is cast to CV_Type and compared with its constants, so the entries must stay
    // in the order of that enum.
    const SegmentTable::PageWidgets w = SegmentTable::buildPage(
        this,
        {tr("Leave-One-Out (LOO))"), tr("Random"), tr("Systematic Selection (Mode 112233)"),
         tr("Systematic Selection (Mode 123123)"), tr("Custom")},
        tr("Select"));
    comboBox_CVMethod = w.method;
    spinBox_Segments = w.segments;
    spinBox_SamplesPerSegment = w.perSegment;
    tableWidget_Segments = w.table;
    lineEdit_CurrentSegment = w.current;
    pushButton_SelectSamples = w.select;
    lineEdit_NotFound = w.notFound;
    // Restricts typing to digits and commas after a first digit of 1 to 9. Text such as 3,,99
    // still passes; writeLineEditToCol3 drops what is not a valid sample.
    lineEdit_CurrentSegment->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")), lineEdit_CurrentSegment));

    connect(spinBox_Segments, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ValidationTabPage::setSamplesPerSegValue);
    connect(spinBox_SamplesPerSegment, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ValidationTabPage::setSegValue);
    connectShowTable(true);
    connect(tableWidget_Segments, &QTableWidget::currentCellChanged, this, &ValidationTabPage::readCol3ToLineEdit);
    connect(pushButton_SelectSamples, &QPushButton::clicked, this, &ValidationTabPage::showDefineRowRangeDlg);
    connect(lineEdit_CurrentSegment, &QLineEdit::editingFinished, this, &ValidationTabPage::writeLineEditToCol3);
    connect(this, &ValidationTabPage::updateNotFoundLineEditSignal, this, &ValidationTabPage::updateNotFoundLineEdit);
    connect(this, &ValidationTabPage::writeCol3Succ, this, &ValidationTabPage::updateWholeTableWiget);
    connect(this, &ValidationTabPage::matChanged, this, &ValidationTabPage::doWhenMatChanged);
    connect(lineEdit_NotFound, &QLineEdit::textChanged, this,
            &ValidationTabPage::doWhenSamplesNotFoundLineEditTextChanged);

    // Loaded after the wiring, so that a method or count it changes also runs the coupling and
    // showTable.
    loadFromNode();
}

// Lets doWhenMatChanged set several controls without a table rebuild for each. Only showTable is
// detached; the coupling of the two counts stays active.
void ValidationTabPage::connectShowTable(bool on)
{
    const auto spin = QOverload<int>::of(&QSpinBox::valueChanged);
    const auto combo = QOverload<int>::of(&QComboBox::currentIndexChanged);
    if (on) {
        // After the coupling of the two counts, so the table sees both settled.
        connect(comboBox_CVMethod, combo, this, &ValidationTabPage::showTable);
        connect(spinBox_Segments, spin, this, &ValidationTabPage::showTable);
        connect(spinBox_SamplesPerSegment, spin, this, &ValidationTabPage::showTable);
    } else {
        disconnect(comboBox_CVMethod, combo, this, &ValidationTabPage::showTable);
        disconnect(spinBox_Segments, spin, this, &ValidationTabPage::showTable);
        disconnect(spinBox_SamplesPerSegment, spin, this, &ValidationTabPage::showTable);
    }
}

// A step of a class not listed here leaves the controls as they are.
void ValidationTabPage::loadFromNode()
{
    int type = 0;
    int folds = 0;
    const bool known
        = readCV<NodeCommandVarSelOPLSUVE, NodeCommandVarSelOPLSDAUVE, NodeCommandVarSelPCRUVE, NodeCommandVarSelPLSUVE,
                 NodeCommandVarSelPLSDAUVE, NodeCommandVarSelCarsPLS, NodeCommandVarSelRandomfrogPLS,
                 NodeCommandVarSelRandomfrogPLSDA, NodeCommandVarSelMIA4SVC, NodeCommandVarSelMIA4SVR,
                 NodeCommandModelPCA, NodeCommandModelKNN, NodeCommandModelPCAMD, NodeCommandModelPLS2DA,
                 NodeCommandModelOPLSDA, NodeCommandModelPCR, NodeCommandModelMLR, NodeCommandModelPLS2,
                 NodeCommandModelOPLS, NodeCommandModelPLS, NodeCommandModelPLSDA, NodeCommandModelSVC,
                 NodeCommandModelSVR>(m_step, type, folds);
    if (!known)
        return;
    setCVMethod(type);
    spinBox_Segments->setValue(folds);
}

// Types outside 1 to 4 select leave-one-out, at index 0.
void ValidationTabPage::setCVMethod(int type)
{
    comboBox_CVMethod->setCurrentIndex(type >= 1 && type <= 4 ? type : 0);
}

// This slot and setSegValue call each other through valueChanged until a division yields the value
// already shown, since a spin box emits only on a change. With 10 samples, 3 segments give 10 / 3
// = 3 per segment, and 10 / 3 gives 3 segments again, which ends the exchange. The test for 0
// guards the division.
void ValidationTabPage::setSamplesPerSegValue(int segments)
{
    if (segments != 0)
        spinBox_SamplesPerSegment->setValue(m_nSamples / segments);
}

void ValidationTabPage::setSegValue(int samplesPerSegment)
{
    if (samplesPerSegment != 0)
        spinBox_Segments->setValue(m_nSamples / samplesPerSegment);
}

// The argument is ignored, which lets the method list, both count boxes and direct calls share
// this slot; the state is read from the controls.
void ValidationTabPage::showTable(int)
{
    const int method = comboBox_CVMethod->currentIndex();
    const bool custom = method == VLT::CV_Custom;
    lineEdit_CurrentSegment->setEnabled(custom);
    pushButton_SelectSamples->setEnabled(custom);
    lineEdit_CurrentSegment->clear();
    if (!custom)
        lineEdit_NotFound->clear();
    const bool leaveOneOut = method == VLT::CV_LeaveOneOut;
    // Leave-one-out fixes both counts, n segments of one sample. A change made here can re-enter
    // this slot, which ends once the boxes hold these values.
    if (leaveOneOut) {
        spinBox_Segments->setValue(m_nSamples);
        spinBox_SamplesPerSegment->setValue(1);
    }
    spinBox_Segments->setEnabled(!leaveOneOut);
    spinBox_SamplesPerSegment->setEnabled(!leaveOneOut);

    // In a custom division a changed count must not discard the samples entered by hand, so only
    // rows at the end are added or dropped. Switching to custom, or a call from doWhenMatChanged,
    // has neither box as sender and rebuilds the table.
    QObject* from = sender();
    if (custom && (from == spinBox_Segments || from == spinBox_SamplesPerSegment)) {
        const int dropped = SegmentTable::resizeRows(tableWidget_Segments, spinBox_Segments->value());
        // Dropped rows release their samples, so the unplaced ones are listed again. Added rows
        // are empty and change nothing there, so no signal is sent.
        for (int i = 0; i < dropped; ++i)
            emit updateNotFoundLineEditSignal();
        return;
    }
    rebuildTableFromCVIndex();
}

// Keeps the fold vector and the table equal: a vector of 0,0,1 fills the first row with samples
// 1,2 and the second with sample 3.
void ValidationTabPage::rebuildTableFromCVIndex()
{
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Type(comboBox_CVMethod->currentIndex()), spinBox_Segments->value(), 1, m_nSamples,
                           index);
    m_cvIndex = index;
    SegmentTable::fillFromIndex(tableWidget_Segments, index);
}

// Qt reports row -1 when no cell is current, for instance after the rows are removed. The
// remembered row then stays, which is why writeLineEditToCol3 checks it against the row count.
void ValidationTabPage::readCol3ToLineEdit(int row, int, int, int)
{
    if (row < 0)
        return;
    m_nCurrentSegRow = row;
    lineEdit_CurrentSegment->setText(SegmentTable::cellText(tableWidget_Segments, row, 2));
}

// Writes the cleaned list to both the cell and the field: with 10 samples, 3,1,3,12 becomes 1,3.
void ValidationTabPage::writeLineEditToCol3()
{
    if (m_nCurrentSegRow < 0 || m_nCurrentSegRow >= tableWidget_Segments->rowCount())
        return;
    const QString joined = SegmentTable::samplesWithin(lineEdit_CurrentSegment->text(), m_nSamples);
    SegmentTable::setCell(tableWidget_Segments, m_nCurrentSegRow, 2, joined);
    lineEdit_CurrentSegment->setText(joined);
    emit writeCol3Succ();
}

// The segment just edited wins: if row 0 holds 1,2,3 and row 1 is given 3, row 0 is left with 1,2.
void ValidationTabPage::updateWholeTableWiget()
{
    if (m_nCurrentSegRow < 0)
        return;
    SegmentTable::removeTakenAndRecount(tableWidget_Segments, m_nCurrentSegRow, spinBox_Segments->value());
    emit updateNotFoundLineEditSignal();
}

void ValidationTabPage::updateNotFoundLineEdit()
{
    const QStringList missing
        = SegmentTable::samplesInNoSegment(tableWidget_Segments, spinBox_Segments->value(), m_nSamples);
    // Emits textChanged only if the list differs, so an unchanged result sends no new enable
    // signal.
    lineEdit_NotFound->setText(missing.join(QLatin1Char(',')));
}

void ValidationTabPage::showDefineRowRangeDlg(bool)
{
    if (m_training == nullptr)
        return;
    DefineRowRangeDlg dialog(m_training, lineEdit_CurrentSegment->text(), this);
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return;
    lineEdit_CurrentSegment->setText(dialog.m_rangeLineEdit->text());
    // setText does not emit editingFinished, so the picked samples have to be written to the table
    // explicitly.
    writeLineEditToCol3();
}

void ValidationTabPage::doWhenSamplesNotFoundLineEditTextChanged()
{
    emit enableOKApplyBtnSignal(lineEdit_NotFound->text().isEmpty());
}

void ValidationTabPage::doWhenMatChanged(NodeMatrix* training)
{
    m_training = training;
    if (training == nullptr) {
        // Without training data the segments describe nothing.
        m_nSamples = 0;
        // Emptied along with the table, so that getCVIndex does not return the division of the
        // former data.
        m_cvIndex.reset();
        tableWidget_Segments->setRowCount(0);
        return;
    }
    // Set before the ranges, because a range can change a value and the coupling then divides by
    // way of this count.
    m_nSamples = training->getRowGUIDs().size();
    spinBox_Segments->setRange(2, m_nSamples);
    // Up to n, so that every division the segment box allows keeps its count.
    spinBox_SamplesPerSegment->setRange(1, std::max(1, m_nSamples));
    connectShowTable(false);
    loadFromNode();
    // The coupling does not run if the segment count stays the same. Going from 20 to 10 samples
    // with 5 segments, the box would otherwise still show 4 per segment instead of 2.
    if (spinBox_Segments->value() != 0)
        spinBox_SamplesPerSegment->setValue(m_nSamples / spinBox_Segments->value());
    connectShowTable(true);
    showTable(0);
    // showTable keeps this text for a custom division, where it would still list samples of the
    // former data.
    lineEdit_NotFound->clear();
}

// A custom division is read from the table at each call, so the latest edits count. Other methods
// return the vector of the last rebuild, so a random division is the one on display and is not
// drawn again.
arma::Col<unsigned int> ValidationTabPage::getCVIndex()
{
    if (comboBox_CVMethod->currentIndex() == VLT::CV_Custom && tableWidget_Segments->rowCount() > 0)
        m_cvIndex = SegmentTable::indexFromRows(tableWidget_Segments, m_nSamples);
    return m_cvIndex;
}

// Tells only that no row is empty, not that every sample is placed; a table without rows counts as
// complete.
bool ValidationTabPage::isSegmentTableComplete() const
{
    for (int row = 0; row < tableWidget_Segments->rowCount(); ++row)
        if (SegmentTable::cellText(tableWidget_Segments, row, 2).isEmpty())
            return false;
    return true;
}
