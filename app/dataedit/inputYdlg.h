#pragma once
// Puts loaded samples in order and takes their Y (reference) values, typed or
// pasted, before the matrix node is made. Reordering and averaging change the
// caller's names and spectra at once; Y and its titles are handed over on Ok.

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <armadillo>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLineEditDelegate4QVariant;

class inputYdlg : public QDialog
{
    Q_OBJECT
public:
    // X may be null: then only the table and the names change.
    inputYdlg(const QStringList& rowNameTitles, QVector<QStringList>* rowNames, QStringList* yTitles,
              arma::Mat<double>* X, arma::Mat<double>* Y, QWidget* parent = nullptr);
    ~inputYdlg() override;

    QPushButton* btn_oderAscending;
    QPushButton* btn_oderDescending;
    QPushButton* btn_Up;
    QPushButton* btn_Down;
    QPushButton* btn_Average;
    QPushButton* btn_deleteY;
    QPushButton* btn_appendY;
    QPushButton* btn_copy;
    QPushButton* btn_pasteY;
    QTableWidget* Tabwidget;
    QLineEdit* m_headerEditor = nullptr;

public slots:
    void on_Tabwidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_Tabwidget_itemSelectionChanged();
    void on_horizontalHeaderDoubleClicked(int column);
    void onHHeaderModified();
    void on_btn_appendY_clicked();
    void on_btn_deleteY_clicked();
    void on_btn_pasteY_clicked();
    void on_btn_copy_clicked();
    void on_btn_oderAscending_clicked();
    void on_btn_oderDescending_clicked();
    void on_btn_Up_clicked();
    void on_btn_Down_clicked();
    void on_btn_Average_clicked();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    void fillTable();
    int nameColumns() const { return m_rowNameTitles.size(); }
    QList<int> wholeRows() const;
    QList<int> wholeColumns() const;
    // Puts the rows in this order (new row i is old row order[i]) in the
    // table, the names and X.
    void reorder(const QVector<int>& order);
    void sortBy(bool ascending);
    void move(bool up);
    void rebuildNames();

    QString m_headerText;
    int m_headerColumn = -1;
    QLineEditDelegate4QVariant* m_delegate;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    QStringList m_rowNameTitles;
    QVector<QStringList>* m_rowNames;
    QStringList* m_yTitles;
    arma::Mat<double>* m_Y;
    arma::Mat<double>* m_X;
    int m_yCount = 2;
};
