#include "loadDataFromBase2Tab.h"

#include "NumberTableModel.h"
#include "SampleTable.h"
#include "dataBaseModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

using VLT::Interfaces::NodeMatrix;

namespace {

const int xRole = Qt::UserRole;
const int yRole = Qt::UserRole + 1;
const int guidRole = Qt::UserRole + 2;

} // namespace

loadDataFromBase2Tab::loadDataFromBase2Tab(NodeMatrix* target, dataBaseModel* model, QWidget* parent)
    : QDialog(parent)
    , m_target(target)
    , m_model(model)
{
    setupUi();
    loadSelectedRecords();
    setWindowTitle(tr("LoadDataFromBase"));
    dataPreview();
    connect(m_samplesCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &loadDataFromBase2Tab::dataPreview);
    connect(m_okButton, &QPushButton::clicked, this, &loadDataFromBase2Tab::btnOKRespond);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_applyButton, &QPushButton::clicked, this, &loadDataFromBase2Tab::btnAppRespond);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    m_okButton->setIcon(QIcon(":/res/OK_Btn.png"));
    m_cancelButton->setIcon(QIcon(":/res/Cancel_Btn.png"));
    m_applyButton->setIcon(QIcon(":/res/apply_Btn.png"));
}

void loadDataFromBase2Tab::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* samples = new QGroupBox(this);
    auto* samplesRow = new QHBoxLayout(samples);
    m_samplesCombo = new QComboBox(samples);
    samplesRow->addWidget(new QLabel(tr("Samples for Processing."), samples));
    samplesRow->addWidget(m_samplesCombo);
    samplesRow->addStretch();
    layout->addWidget(samples);

    auto* axis = new QGroupBox(tr("X-axis Generation"), this);
    auto* axisRow = new QHBoxLayout(axis);
    m_chemCoordCombo = new QComboBox(axis);
    m_chemCoordCombo->addItem(tr("Add Mathmatical Coordinate automatically (without Chemical Coordinate"));
    axisRow->addWidget(m_chemCoordCombo);
    axisRow->addStretch();
    layout->addWidget(axis);

    auto* preview = new QGroupBox(tr("Data Preview"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    m_previewTable = new QTableView(preview);
    m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewLayout->addWidget(m_previewTable);
    layout->addWidget(preview);

    auto* settings = new QGroupBox(tr("Additional Settings"), this);
    auto* settingsRow = new QHBoxLayout(settings);
    m_ignoreFileCheck = new QCheckBox(tr("Ignore the Current File"), settings);
    m_applyToAllCheck = new QCheckBox(tr("Settings Used to all Samples"), settings);
    settingsRow->addWidget(m_ignoreFileCheck);
    settingsRow->addWidget(m_applyToAllCheck);
    layout->addWidget(settings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_applyButton = new QPushButton(tr("Apply"), this);
    for (QPushButton* b : {m_okButton, m_cancelButton, m_applyButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

void loadDataFromBase2Tab::loadSelectedRecords()
{
    if (m_model == nullptr)
        return;
    for (int row : m_model->checkedRows()) {
        QSqlQuery query;
        query.prepare("select Sam_RecordName, Sam_DataX, Sam_DataY, Sam_GUIDs from sample where Sam_ID = ?");
        query.addBindValue(m_model->recordId(row));
        if (!query.exec() || !query.next())
            continue;
        m_samplesCombo->addItem(query.value(0).toString());
        const int item = m_samplesCombo->count() - 1;
        m_samplesCombo->setItemData(item, query.value(1).toByteArray(), xRole);
        m_samplesCombo->setItemData(item, query.value(2).toByteArray(), yRole);
        m_samplesCombo->setItemData(item, query.value(3).toString(), guidRole);
    }
}

arma::Mat<double> loadDataFromBase2Tab::currentBlock() const
{
    const int item = m_samplesCombo->currentIndex();
    if (item < 0)
        return arma::Mat<double>();
    const arma::Row<double> x = SampleTable::decode(m_samplesCombo->itemData(item, xRole).toByteArray());
    const arma::Row<double> y = SampleTable::decode(m_samplesCombo->itemData(item, yRole).toByteArray());
    if (!x.is_empty() && x.n_elem == y.n_elem)
        return arma::join_cols(arma::Mat<double>(x), arma::Mat<double>(y));
    return arma::Mat<double>(y);
}

void loadDataFromBase2Tab::dataPreview()
{
    const arma::Mat<double> block = currentBlock();
    QAbstractItemModel* old = m_previewTable->model();
    m_previewTable->setModel(new NumberTableModel(std::make_shared<const arma::Mat<double>>(block), m_previewTable));
    delete old;
}

void loadDataFromBase2Tab::btnOKRespond()
{
    btnAppRespond();
}

loadDataFromBase2Tab::Outcome loadDataFromBase2Tab::takeCurrent(bool targetEmpty)
{
    const arma::Mat<double> block = currentBlock();
    if (block.is_empty())
        return Outcome::Skipped;
    const bool fitsPending = m_pendingRows.is_empty() || block.n_cols == m_pendingRows.n_cols;
    const bool fitsTarget = targetEmpty || int(block.n_cols) == m_target->getMatCol();
    if (!fitsPending || !fitsTarget) {
        const QString text = tr("Data Length of the Current Sample don't Match the Existing Samples in Basic Table");
        if (targetEmpty) {
            Prompt::warning(nullptr, tr("Warning!"), text);
            return Outcome::Skipped;
        }
        return Prompt::warning(nullptr, tr("Warning!"), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                   ? Outcome::Skipped
                   : Outcome::Stop;
    }
    m_pendingRows = m_pendingRows.is_empty() ? block : arma::Mat<double>(arma::join_cols(m_pendingRows, block));
    m_pendingGuids << m_samplesCombo->itemData(m_samplesCombo->currentIndex(), guidRole).toString();
    // A record with an x row adds two rows; the second gets a GUID of its own.
    for (arma::uword extra = 1; extra < block.n_rows; ++extra)
        m_pendingGuids << QUuid::createUuid().toString();
    return Outcome::Added;
}

void loadDataFromBase2Tab::btnAppRespond()
{
    if (m_target == nullptr || m_samplesCombo->count() == 0)
        return;
    if (m_ignoreFileCheck->isChecked()) {
        m_samplesCombo->removeItem(m_samplesCombo->currentIndex());
        return;
    }
    const bool targetEmpty = m_target->isMatEmpty();
    if (!targetEmpty && !m_target->isX_Empty()) {
        // Records without a coordinate cannot join a matrix with an x axis.
        Prompt::warning(nullptr, tr("Warning!"), tr("Errors Happen, Please Check the Parameters!"));
        return;
    }
    while (m_samplesCombo->count() > 0) {
        const Outcome outcome = takeCurrent(targetEmpty);
        if (outcome == Outcome::Stop)
            break;
        m_samplesCombo->removeItem(m_samplesCombo->currentIndex());
        if (!m_applyToAllCheck->isChecked())
            break;
    }
    if (targetEmpty)
        m_target->setMatDataFromBase(m_pendingRows, arma::Row<double>(), m_pendingGuids);
    else
        m_target->setMatDataFromBaseNoX(m_pendingRows, m_pendingGuids);
    m_pendingRows.reset();
    m_pendingGuids.clear();
}
