#pragma once
// "LoadDataFromBase": copies the records checked in the database window into
// a data matrix, one record per Apply, or all of them with "Settings Used to
// all Samples". A record is taken as it is, or with a chemical coordinate (one
// of its rows, or an axis typed by the user) resampled onto a targeted axis.

#include <QDialog>
#include <QStringList>

#include <armadillo>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class dataBaseModel;

namespace VLT {
namespace Interfaces {
class NodeMatrix;
}
} // namespace VLT

// Every row of rows resampled from the coordinate x (ascending or descending)
// onto start..end with count points; targets outside x's range are 0.
// Empty when rows is empty or x cannot be interpolated (fewer than two
// values, not monotone, another length than the rows).
arma::Mat<double> interpolateRowsToCoordinate(const arma::Mat<double>& rows, const arma::Row<double>& x,
                                              double start, double end, int count);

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
    QLineEdit* locationEdit() const { return m_locationEdit; }
    // Start, end and count: 0 manual, 1 current file (the target's axis), 2 targeted.
    QLineEdit* axisEdit(int row, int field) const { return m_axisEdits[row][field]; }

public slots:
    void dataPreview();
    void btnOKRespond();
    void btnAppRespond();
    void isContainX(int mode);
    void sameChange(const QString& text);

private:
    enum class Outcome { Added, Skipped, Stop };
    void setupUi();
    void loadSelectedRecords();
    // The current record's rows: its x (when it has one) above its y.
    arma::Mat<double> currentBlock() const;
    void runRecords(Outcome (loadDataFromBase2Tab::*handle)(const arma::Mat<double>&));
    Outcome mergeIntoNewTable(const arma::Mat<double>& block);
    Outcome mergeWithoutAxis(const arma::Mat<double>& block);
    Outcome mergeOntoAxis(const arma::Mat<double>& block);
    Outcome takeAsItIs(const arma::Mat<double>& block, bool targetEmpty);
    Outcome takeWithLocatedAxis(arma::Mat<double> block, bool targetEmpty);
    Outcome takeWithManualAxis(const arma::Mat<double>& block, bool targetEmpty);
    Outcome addResampled(const arma::Mat<double>& rows, const arma::Row<double>& x);
    Outcome addRows(const arma::Mat<double>& rows);
    bool askYes(const QString& text) const;
    void showAxis(int row, double start, double end, int count);

    enum { Manual = 0, Current = 1, Targeted = 2 };
    enum { Start = 0, End = 1, Points = 2 };

    QComboBox* m_samplesCombo = nullptr;
    QComboBox* m_chemCoordCombo = nullptr;
    QCheckBox* m_ignoreFileCheck = nullptr;
    QCheckBox* m_applyToAllCheck = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
    QTableView* m_previewTable = nullptr;
    QLineEdit* m_locationEdit = nullptr;
    QLineEdit* m_axisEdits[3][3] = {};
    int m_savedCoordMode = 0;
    bool m_captureMode = true;
    // The targeted axis of the running Apply.
    double m_start = 0;
    double m_end = 0;
    int m_points = 0;
    arma::Mat<double> m_pendingRows;
    QStringList m_pendingGuids;
    VLT::Interfaces::NodeMatrix* m_target;
    dataBaseModel* m_model;
};
