/*
 * Stacks the checked SPA files into one matrix, with the axis in row 0 and one row per file below
 * it. collect does this both for collectCheckedData, which keeps the rows gathered before a bad
 * file, and for slot_ok, which imports nothing if one file fails.
 */
#include "import/loadDataFromSpaDlg.h"

#include "import/ImportedMatrix.h"

#include "core/NodeBase.h"

#include <QFileInfo>

namespace {

FolderSpectraDlg::Setup spaSetup()
{
    FolderSpectraDlg::Setup s;
    s.title = loadDataFromSpaDlg::tr("Load SPA File");
    s.nameFilters = QStringList{QStringLiteral("*.spa")};
    s.columns = sampleTableColumns();
    s.checkColumns = {2, 4, 5};
    s.matchColumns = {2};
    return s;
}

} // namespace

loadDataFromSpaDlg::loadDataFromSpaDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel)
    : FolderSpectraDlg(root, treeModel, spaSetup())
{
    connectOk();
}

bool loadDataFromSpaDlg::readspaFile(QString path, ReadSpa_Result& result)
{
    return SpaFile::readspaFile(path, result);
}

// Gives the sample count (one per file), the point count, a 0, and the first and last x, in the
// order the SPC dialog uses too.
bool loadDataFromSpaDlg::rowValues(const QString& path, QVector<QVariant>& values)
{
    ReadSpa_Result r;
    if (!readspaFile(path, r))
        return false;
    values = {1, int(r.xCount), 0, double(r.xFirst), double(r.xLast)};
    return true;
}

arma::Mat<double> loadDataFromSpaDlg::collect(QStringList& names, QString* failed)
{
    arma::Mat<double> m;
    int k = 0;
    for (const QString& path : checkedPaths()) {
        ReadSpa_Result r;
        const QString file = QFileInfo(path).fileName();
        if (!readspaFile(path, r)) {
            if (failed)
                *failed = file;
            break;
        }
        const arma::Mat<double> axis = r.axisValues.t();
        const arma::Mat<double> spectrum = r.spectrumValues.t();
        // The first file brings the axis row; later ones must share it and add just their
        // spectrum. Three files of 100 points make a 4 x 100 matrix.
        if (m.n_elem == 0) {
            m = arma::join_cols(axis, spectrum);
        } else if (!sharesAxis(m, axis)) {
            if (failed)
                *failed = file;
            break;
        } else {
            m = arma::join_cols(m, spectrum);
        }
        // The number runs on across the files, as in a.spa(1), b.spa(2).
        names << file + QStringLiteral("(%1)").arg(++k);
    }
    return m;
}

arma::Mat<double> loadDataFromSpaDlg::collectCheckedData(QStringList& names)
{
    return collect(names, nullptr);
}

void loadDataFromSpaDlg::slot_ok()
{
    if (checkedPaths().isEmpty())
        return;
    QStringList names;
    QString failed;
    const arma::Mat<double> m = collect(names, &failed);
    if (!failed.isEmpty()) {
        warn(tr("The file %1 cannot be read; no data were imported.").arg(failed));
        return;
    }
    // Row 0 is the axis, so a sample needs a second row; the range taken from row 1 below relies
    // on this check.
    if (m.n_rows < 2) {
        warn(tr("The checked files hold no data; no data were imported."));
        return;
    }
    ImportedMatrix parts;
    parts.axis = m.row(0);
    parts.axisTitles << QStringLiteral("X");
    parts.data = m.rows(1, m.n_rows - 1);
    parts.rowNames << names;
    parts.rowNameTitles << tr("file");
    handOver(m_root ? m_root->AssignNewChildName(firstCheckedName(), false) : firstCheckedName(), parts);
}
