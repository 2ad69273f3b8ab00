#pragma once
// Search of an SVM model's C and gamma on a grid of powers of ten, scored by
// the model dialog's cross-validation: a table of the scores with C across
// and gamma down, the best cell marked on request and sent back as plain C
// and gamma.

#include <QDialog>
#include <QStandardItemModel>

#include <armadillo>

class QLabel;
class QLineEdit;
class QPushButton;
class QRegExpValidator;
class QSpinBox;
class QTableView;
class SvmModelDialog;

namespace VLT { namespace SVM { struct SVM_GridSearch; } }

class GridSearchBaseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GridSearchBaseDialog(QObject* modelDialog);
    ~GridSearchBaseDialog() override;

    QLabel* label_Gamma;
    QLineEdit* lineEdit_GammaStart;
    QLineEdit* lineEdit_GammaEnd;
    QSpinBox* spinBox_GammaLevels;
    QLabel* label_C;
    QLineEdit* lineEdit_CStart;
    QLineEdit* lineEdit_CEnd;
    QSpinBox* spinBox_CLevels;
    QPushButton* pushButton_Start;
    QPushButton* pushButton_Best;
    QPushButton* pushButton_Use;
    QTableView* tableView_Grid;
    QStandardItemModel m_gridModel;

    // The validator all four exponent edits share.
    const QRegExpValidator* exponentValidator() const { return m_validator; }
    double bestC() const { return m_bestC; }
    double bestGamma() const { return m_bestGamma; }

signals:
    void setValueOfC_Signal(double);
    void setValueOfGamma_Signal(double);

public slots:
    virtual void on_pushButton_Start_clicked();
    virtual void on_pushButton_Best_clicked();
    virtual void on_pushButton_Use_clicked();

protected:
    struct Data
    {
        arma::mat x;
        arma::mat y;
    };
    // The model dialog when it is of this search's kind, else null.
    virtual SvmModelDialog* modelDialog() const = 0;
    // Runs the search with every setting but the data and the axes read from dialog.
    virtual int search(SvmModelDialog& dialog, const Data& data, double cStart, double cEnd, double gStart,
                       double gEnd, double cStep, double gStep, VLT::SVM::SVM_GridSearch& out) = 0;
    virtual QString cornerText() const = 0;

    QObject* m_modelDialog;

private:
    void fillTable(const VLT::SVM::SVM_GridSearch& result);

    QRegExpValidator* m_validator;
    double m_bestC = 0.0;
    double m_bestGamma = 0.0;
    double m_bestCIndex = 0.0;
    double m_bestGammaIndex = 0.0;
};

class GridSearchDialog_SVC : public GridSearchBaseDialog
{
    Q_OBJECT
public:
    explicit GridSearchDialog_SVC(QObject* modelDialog);

protected:
    SvmModelDialog* modelDialog() const override;
    int search(SvmModelDialog& dialog, const Data& data, double cStart, double cEnd, double gStart, double gEnd,
               double cStep, double gStep, VLT::SVM::SVM_GridSearch& out) override;
    QString cornerText() const override;
};

class GridSearchDialog_SVR : public GridSearchBaseDialog
{
    Q_OBJECT
public:
    explicit GridSearchDialog_SVR(QObject* modelDialog);

protected:
    SvmModelDialog* modelDialog() const override;
    int search(SvmModelDialog& dialog, const Data& data, double cStart, double cEnd, double gStart, double gEnd,
               double cStep, double gStep, VLT::SVM::SVM_GridSearch& out) override;
    QString cornerText() const override;
};
