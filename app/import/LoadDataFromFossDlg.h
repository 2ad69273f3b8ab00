/*
 * Declares a folder dialog whose reading slots pass a path on to FossFile, while the overrides
 * give the base class each file's figures and the collected matrix.
 */
#pragma once
// Imports a folder of FOSS ".dat" exports as one matrix node.

#include "import/FolderSpectraDlg.h"
#include "spectra/FossFile.h"

class LoadDataFromFossDlg : public FolderSpectraDlg
{
    Q_OBJECT
public:
    LoadDataFromFossDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel);

public slots:
    bool readFossFile(QString path, ReadFoss_Result& result);
    bool readFossFileDescriptionsInfo(QString path, ReadFoss_Result& result);
    void slot_ok();

protected:
    bool rowValues(const QString& path, QVector<QVariant>& values) override;
    arma::Mat<double> collectCheckedData(QStringList& names) override;
};
