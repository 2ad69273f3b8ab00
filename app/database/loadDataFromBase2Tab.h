#pragma once
// "LoadDataFromBase": copies the records checked in the database window into
// a data matrix, one record per Apply, or all of them with "Settings Used to
// all Samples". Records are taken as they are (no chemical coordinate): into
// an empty matrix every row of a record becomes a sample, into a matrix
// without an x axis records of its width are appended.

#include <QDialog>
#include <QStringList>

#include <armadillo>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;
class dataBaseModel;

namespace VLT {
namespace Interfaces {
class NodeMatrix;
}
} // namespace VLT

class loadDataFromBase2Tab : public QDialog
{
    Q_OBJECT
public:
    loadDataFromBase2Tab(VLT::Interfaces::NodeMatrix* target, dataBaseModel* model, QWidget* parent = nullptr);

    QComboBox* samplesCombo() const { return m_samplesCombo; }
    QComboBox* chemCoordCombo() const { return m_chemCoordCombo; }
    QCheckBox* ignoreFileCheck() const { return m_ignoreFileCheck; }
    QCheckBox* applyToAllCheck() const { return m_applyToAllCheck; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* applyButton() const { return m_applyButton; }
    QTableView* previewTable() const { return m_previewTable; }

public slots:
    void dataPreview();
    void btnOKRespond();
    void btnAppRespond();

private:
    enum class Outcome { Added, Skipped, Stop };
    void setupUi();
    void loadSelectedRecords();
    // The current record's rows: its x (when it has one) above its y.
    arma::Mat<double> currentBlock() const;
    Outcome takeCurrent(bool targetEmpty);

    QComboBox* m_samplesCombo = nullptr;
    QComboBox* m_chemCoordCombo = nullptr;
    QCheckBox* m_ignoreFileCheck = nullptr;
    QCheckBox* m_applyToAllCheck = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
    QTableView* m_previewTable = nullptr;
    arma::Mat<double> m_pendingRows;
    QStringList m_pendingGuids;
    VLT::Interfaces::NodeMatrix* m_target;
    dataBaseModel* m_model;
};
