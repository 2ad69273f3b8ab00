#pragma once
// Turns numeric variables of one MAT file into a matrix node: one variable for
// the data, optional ones for the responses and the axis, each optionally
// transposed.

#include "import/MatFileReader.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace VLT {
namespace Interfaces {
class NodeBase;
}
}

class loadDataFromMatlabDlg : public QDialog
{
    Q_OBJECT
public:
    loadDataFromMatlabDlg(const QString& filePath, VLT::Interfaces::NodeBase* parentNode);

    QComboBox* xCombo() const { return m_xCombo; }
    QComboBox* yCombo() const { return m_yCombo; }
    QComboBox* axisCombo() const { return m_axisCombo; }
    QCheckBox* xTranspose() const { return m_xTranspose; }
    QCheckBox* yTranspose() const { return m_yTranspose; }
    QCheckBox* axisTranspose() const { return m_axisTranspose; }
    // False when the file is not a MAT file that can be read (its warning has been shown).
    bool isReadable() const { return m_readable; }

signals:
    void selectedNewNode(QString guid);

public slots:
    void slot_ok();

private:
    void listVariables();
    void warn(const QString& text);
    // The variable of a combo box read into m; false when the file did not open.
    bool readVariable(QComboBox* combo, QCheckBox* transpose, arma::Mat<double>& m);

    QString m_filePath;
    QList<MatVariableInfo> m_variables;
    bool m_readable = true;
    VLT::Interfaces::NodeBase* m_parentNode;
    QComboBox* m_xCombo;
    QComboBox* m_yCombo;
    QComboBox* m_axisCombo;
    QCheckBox* m_xTranspose;
    QCheckBox* m_yTranspose;
    QCheckBox* m_axisTranspose;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
