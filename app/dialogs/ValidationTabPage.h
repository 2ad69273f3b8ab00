#pragma once
// The cross-validation page of one step of a batch: method, number of
// segments and, for a hand-made division, which samples form which segment.
// The host sends the training data through matChanged and reads the division
// back; the page tells through enableOKApplyBtnSignal whether every sample
// belongs to a segment.

#include <QWidget>

#include <armadillo>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace VLT { namespace Interfaces { class NodeMatrix; } }

class ValidationTabPage : public QWidget
{
    Q_OBJECT
public:
    // The page does not own the matrix; it keeps the last one it was sent.
    ValidationTabPage(VLT::Interfaces::NodeMatrix* training, QObject* step, QWidget* parent = nullptr);

    void loadFromNode();
    void setCVMethod(int type);
    void rebuildTableFromCVIndex();
    arma::Col<unsigned int> getCVIndex();
    bool isSegmentTableComplete() const;

    QObject* step() const { return m_step; }
    int samples() const { return m_nSamples; }

    QComboBox* comboBox_CVMethod = nullptr;
    QSpinBox* spinBox_Segments = nullptr;
    QSpinBox* spinBox_SamplesPerSegment = nullptr;
    QTableWidget* tableWidget_Segments = nullptr;
    QLineEdit* lineEdit_CurrentSegment = nullptr;
    QLineEdit* lineEdit_NotFound = nullptr;
    QPushButton* pushButton_SelectSamples = nullptr;

signals:
    void writeCol3Succ();
    void updateNotFoundLineEditSignal();
    void matChanged(VLT::Interfaces::NodeMatrix* training);
    void enableOKApplyBtnSignal(bool on);

public slots:
    void showTable(int);
    void setSamplesPerSegValue(int segments);
    void setSegValue(int samplesPerSegment);
    void readCol3ToLineEdit(int row, int, int, int);
    void showDefineRowRangeDlg(bool);
    void writeLineEditToCol3();
    void updateNotFoundLineEdit();
    void updateWholeTableWiget();
    void doWhenSamplesNotFoundLineEditTextChanged();
    void doWhenMatChanged(VLT::Interfaces::NodeMatrix* training);

private:
    void connectShowTable(bool on);

    QObject* m_step;
    VLT::Interfaces::NodeMatrix* m_training;
    int m_nSamples = 0;
    int m_nCurrentSegRow = -1;
    arma::Col<unsigned int> m_cvIndex;
};
