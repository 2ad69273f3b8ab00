// Random, manual and Y-uniform partitions.
#include "partition/SampleOrders.h"
#include "partition/SamplePartitionDialogs.h"

#include "widgets/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QSpinBox>

#include <algorithm>
#include <ctime>

using namespace VLT::Interfaces;

// ---- random ----

SamplePartition_rand_Dialog::SamplePartition_rand_Dialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                         QWidget* parent)
    : SamplePartitionBaseDialog(treeModel, root, parent)
{
    setTitleAndIcon(tr("Random Partition"), QStringLiteral("SampleSelection-KS-PCA.png"));
}

// Each sample gets a random key, and the indices that sort the keys form the permutation. Keys
// 0.7, 0.1, 0.4 give 1, 2, 0; with a calibration count of 2, samples 1 and 2 calibrate and 0
// validates.
bool SamplePartition_rand_Dialog::on_okBtn_clicked()
{
    // Armadillo's own generator is the one randu draws from.
    arma::arma_rng::set_seed(static_cast<arma::arma_rng::seed_type>(std::time(nullptr)));
    const arma::uword n = arma::uword(std::max(0, sampleNum()));
    const arma::uvec permutation = arma::stable_sort_index(arma::vec(n, arma::fill::randu));
    const int N = m_calibrationNum->value();
    QVector<int> calibration;
    QVector<int> validation;
    for (arma::uword k = 0; k < n; ++k)
        (int(k) < N ? calibration : validation) << int(permutation(k));
    // Sorting does not change which samples were drawn; it only puts both sets back into the row
    // order of the data.
    std::sort(calibration.begin(), calibration.end());
    std::sort(validation.begin(), validation.end());
    return setPartitionRows(calibration, validation);
}

// ---- manual ----

SamplePartition_Manual_Dialog::SamplePartition_Manual_Dialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                             QWidget* parent)
    : SamplePartitionBaseDialog(treeModel, root, parent)
{
    m_calibrationSetNo = new QLineEdit(m_paraGroup);
    // The validator restricts characters, not structure: "1--2" or "3-" can still be typed, so
    // parseCalibrationSetNo checks the form itself.
    m_calibrationSetNo->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9,-]+"), Qt::CaseSensitive), m_calibrationSetNo));
    m_paraGrid->addWidget(new QLabel(tr("Calibration Set No."), m_paraGroup), 2, 0);
    m_paraGrid->addWidget(m_calibrationSetNo, 2, 1, 1, 3);
    // The counts follow from the typed rows, so the user does not edit them. The spin boxes still
    // exist because on_okBtn_clicked writes the counts into them before setPartitionRows.
    for (QWidget* widget : {static_cast<QWidget*>(m_calibrationNumLabel), static_cast<QWidget*>(m_calibrationNum),
                            static_cast<QWidget*>(m_validationNumLabel), static_cast<QWidget*>(m_validationNum)})
        widget->hide();
    setWindowTitle(tr("Manual"));
}

bool SamplePartition_Manual_Dialog::addCalibrationRowNo(int r)
{
    // Typed numbers start at 1 and stored ones at 0, so with 10 samples 1 to 10 are taken and kept
    // as 0 to 9. With no data chosen every number is refused.
    if (r < 1 || r > sampleNum()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Row No. is too Large!"));
        return false;
    }
    if (m_calibrationRows.contains(r - 1)) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Some Row No. is repeated!"));
        return false;
    }
    m_calibrationRows << r - 1;
    return true;
}

bool SamplePartition_Manual_Dialog::parseCalibrationSetNo()
{
    // Empty parts are dropped, so "1,,2," reads as 1 and 2, while "," alone counts as empty.
    const QStringList parts = m_calibrationSetNo->text().trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Calibration Set No. is Empty!"));
        return false;
    }
    // Without this a second press of OK would find the rows of the first one and report them as
    // repeated. After a failure the rows accepted so far stay in the list until the next parse.
    m_calibrationRows.clear();
    for (const QString& part : parts) {
        if (part.contains(QLatin1Char('-'))) {
            // Empty ends are kept here, unlike above: "-5" gives two ends, the first of which
            // fails to convert, and "1-2-3" gives three.
            const QStringList ends = part.split(QLatin1Char('-'));
            if (ends.size() != 2) {
                Prompt::warning(nullptr, tr("Warning!"), tr("Calibration Set No. contains illegal character!"));
                return false;
            }
            bool firstOk = false;
            bool lastOk = false;
            const int a = ends.at(0).toInt(&firstOk, 10);
            const int b = ends.at(1).toInt(&lastOk, 10);
            if (!firstOk || !lastOk)
                return false;
            const int step = a <= b ? 1 : -1;
            // The test for b comes after the row is added, so both ends belong to the range and
            // "4-4" adds one row. "5-3" counts down and stores 4, 3, 2. An end far beyond the data
            // stops at the first row out of range.
            for (int r = a;; r += step) {
                if (!addCalibrationRowNo(r))
                    return false;
                if (r == b)
                    break;
            }
        } else {
            bool ok = false;
            const int r = part.toInt(&ok, 10);
            if (!ok) {
                Prompt::warning(nullptr, tr("Warning!"), tr("Calibration Set No. contains illegal character!"));
                return false;
            }
            if (!addCalibrationRowNo(r))
                return false;
        }
    }
    return true;
}

bool SamplePartition_Manual_Dialog::on_okBtn_clicked()
{
    if (!parseCalibrationSetNo())
        return false;
    QVector<int> validation;
    // Validation is whatever was not typed, in ascending order, while calibration keeps the typed
    // order. With 5 samples "4,1-2" gives calibration 3, 0, 1 and validation 2, 4.
    for (int i = 0; i < sampleNum(); ++i)
        if (!m_calibrationRows.contains(i))
            validation << i;
    // The calibration count keeps its range, so a list it cannot show is
    // refused by the length check that follows.
    m_calibrationNum->setValue(m_calibrationRows.size());
    m_validationNum->setValue(validation.size());
    return setPartitionRows(m_calibrationRows, validation);
}

// ---- Y-uniform ----

SamplePartition_YUniform_Dialog::SamplePartition_YUniform_Dialog(ProjectTreeModel* treeModel, NodeBase* root,
                                                                 QWidget* parent)
    : SamplePartitionBaseDialog(treeModel, root, parent)
{
    // Within this class the name means the chooser and hides the base's list of titles.
    m_yTitles = addResponseChooser(2);
    setTitleAndIcon(tr("Y Uniform Sample Partition"), QStringLiteral("Pretreat_GroupReduceAverage.png"));
    // Virtual calls made during the base constructor do not reach this class's override, so the
    // response rule is applied here once the dialog is built.
    enableOrDisableAddBtn();
}

void SamplePartition_YUniform_Dialog::enableOrDisableAddBtn()
{
    SamplePartitionBaseDialog::enableOrDisableAddBtn();
    refuseDataWithoutResponses();
}

void SamplePartition_YUniform_Dialog::selfDoWhenMatChanged()
{
    fillResponseTitles(m_yTitles);
}

bool SamplePartition_YUniform_Dialog::on_okBtn_clicked()
{
    arma::mat X;
    arma::vec y;
    // The chooser lists the responses in column order, so its index serves as the column number.
    // An empty chooser gives -1, which names no column.
    if (!chosenDataAndResponse(m_yTitles->currentIndex(), X, y))
        return false;
    arma::Col<unsigned int> order;
    // The ordering depends on the calibration count, and splitOrder cuts at that same count
    // afterwards.
    if (SamplePartition::yUniformOrder(order, y, m_calibrationNum->value()) != 0)
        return false;
    return splitOrder(order);
}
