#pragma once
// The table-to-database dialog: holds a block of samples (with the X axis as
// row 0 when hasX) and one GUID per sample, to be described and stored as
// records of the sample database.

#include <QDialog>
#include <QStringList>

#include <armadillo>

class loadDataFromTab : public QDialog
{
    Q_OBJECT
public:
    loadDataFromTab(const arma::Mat<double>& data, const QStringList& rowGUIDs, const QString& title,
                    const QString& name, bool hasX, QWidget* parent = nullptr);

    const arma::Mat<double>& data() const { return m_data; }
    const QStringList& rowGUIDs() const { return m_rowGUIDs; }
    QString sourceName() const { return m_name; }
    bool hasX() const { return m_hasX; }

private:
    arma::Mat<double> m_data;
    QStringList m_rowGUIDs;
    QString m_name;
    bool m_hasX;
};
