#pragma once
// Imports a folder of JCAMP-DX files as one matrix node, one sample per
// spectrum (compound files give several).

#include "import/FolderSpectraDlg.h"
#include "spectra/FossFile.h"

class QComboBox;

// One layout with the FOSS record.
using ReadJcamp_Result = ReadFoss_Result;

class LoadDataFromJcampDlg : public FolderSpectraDlg
{
    Q_OBJECT
public:
    LoadDataFromJcampDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel);

    QComboBox* encodingBox() const { return m_encoding; }

public slots:
    bool readJcampFile(QString path, ReadJcamp_Result& result);
    void slot_ok();

protected:
    bool rowValues(const QString& path, QVector<QVariant>& values) override;
    arma::Mat<double> collectCheckedData(QStringList& names) override;

private:
    QString decode(const QByteArray& bytes) const;
    bool readJcamp(const QString& path, ReadJcamp_Result& result);

    QComboBox* m_encoding = nullptr;
};
