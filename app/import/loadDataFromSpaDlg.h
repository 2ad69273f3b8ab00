#pragma once
// Imports a folder of SPA files as one matrix node, one sample per file.

#include "import/FolderSpectraDlg.h"
#include "spectra/SpaFile.h"

class loadDataFromSpaDlg : public FolderSpectraDlg
{
    Q_OBJECT
public:
    loadDataFromSpaDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel);

public slots:
    bool readspaFile(QString path, ReadSpa_Result& result);
    void slot_ok();

protected:
    bool rowValues(const QString& path, QVector<QVariant>& values) override;
    arma::Mat<double> collectCheckedData(QStringList& names) override;

private:
    // Reading stops at the first file that cannot be read or does not share
    // the axis; failed names it then.
    arma::Mat<double> collect(QStringList& names, QString* failed);
};
