/*
 * Fits the FOSS format into the general folder import of FolderSpectraDlg. The setup names the
 * file pattern and the table columns, rowValues() supplies the figures for one file, and the two
 * point-list calls receive readFossFile() as a callback that reads the data itself.
 */
#include "import/LoadDataFromFossDlg.h"

namespace {

FolderSpectraDlg::Setup fossSetup()
{
    FolderSpectraDlg::Setup s;
    s.title = LoadDataFromFossDlg::tr("Load Foss File");
    s.nameFilters = QStringList{QStringLiteral("*.dat")};
    s.columns = QStringList{LoadDataFromFossDlg::tr("File Name"), LoadDataFromFossDlg::tr("Dataset X Number"),
                            LoadDataFromFossDlg::tr("Dataset Y Number"),
                            LoadDataFromFossDlg::tr("Starting Point of Chemical Coordinate"),
                            LoadDataFromFossDlg::tr("End Point of Chemical Coordinate")};
    // Column 0 is the file name; 1 to 4 are the values that rowValues() returns, so the two must
    // keep one order.
    s.checkColumns = {1, 2, 3, 4};
    s.matchColumns = {1, 2, 3, 4};
    return s;
}

} // namespace

LoadDataFromFossDlg::LoadDataFromFossDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel)
    : FolderSpectraDlg(root, treeModel, fossSetup())
{
    connectOk();
}

bool LoadDataFromFossDlg::readFossFile(QString path, ReadFoss_Result& result)
{
    return FossFile::readFossFile(path, result);
}

bool LoadDataFromFossDlg::readFossFileDescriptionsInfo(QString path, ReadFoss_Result& result)
{
    return FossFile::readFossFileDescriptionsInfo(path, result);
}

bool LoadDataFromFossDlg::rowValues(const QString& path, QVector<QVariant>& values)
{
    // Only the description is read here, not the full data; on failure values stays as it was.
    ReadFoss_Result r;
    if (!readFossFileDescriptionsInfo(path, r))
        return false;
    values = {r.xCount, r.yCount, r.xFirst, r.xLast};
    return true;
}

arma::Mat<double> LoadDataFromFossDlg::collectCheckedData(QStringList& names)
{
    return collectPointLists([this](const QString& p, ReadFoss_Result& r) { return readFossFile(p, r); },
                             QStringLiteral("(%1)"), names);
}

void LoadDataFromFossDlg::slot_ok()
{
    // Uses the same reader and name pattern as collectCheckedData(), so both must be changed
    // together.
    okPointLists([this](const QString& p, ReadFoss_Result& r) { return readFossFile(p, r); },
                 QStringLiteral("(%1)"));
}
