/*
 * Gathers the checked SPC files into one matrix, with the axis in row 0 and one row per subfile
 * below it. readSamples does the reading for readRows and collect, with a branch for each of the
 * three file types; rowValues looks at the first subfile alone to describe a file. collect stacks
 * the files and stops at the first that fails or has another point count. slot_ok then lets the
 * user complete the samples in inputYdlg before they are handed over.
 */
#include "import/loadDataFromSpcDlg.h"

#include "dataedit/inputYdlg.h"
#include "import/ImportedMatrix.h"
#include "spectra/GramsSpc.h"
#include "spectra/SpectrumWarnings.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/RowResampling.h"

#include <QFile>
#include <QFileInfo>
#include <QPainterPath>
#include <QTransform>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <memory>
#include <new>

namespace {

FolderSpectraDlg::Setup spcSetup()
{
    FolderSpectraDlg::Setup s;
    s.title = loadDataFromSpcDlg::tr("Load SPC File");
    s.nameFilters = QStringList{QStringLiteral("*.spc")};
    s.columns = sampleTableColumns();
    s.checkColumns = {2, 4, 5};
    s.matchColumns = {2};
    s.compactLayout = true;
    // slot_ok calls close() itself, once handOver has succeeded.
    s.okCloses = false;
    return s;
}

// Widens count floats to a row of doubles, back to front when reversed: for three values it reads
// data[2], data[1], data[0]. A negative count gives an empty row.
arma::Row<double> toRow(const float* data, int count, bool reversed)
{
    arma::Row<double> row(arma::uword(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        row(arma::uword(i)) = double(data[reversed ? count - 1 - i : i]);
    return row;
}

// One opened SPC file's samples: the axis row in rising order (for evenly
// spaced and shared X) and one row per subfile.
struct SpcSamples
{
    arma::Mat<double> axis;
    arma::Mat<double> rows;
    int subfiles = 0;
    bool ok = false;
};

// An early return leaves ok false while axis and rows may be partly filled, so callers check ok
// before they use either.
SpcSamples readSamples(gramsspc& spc)
{
    SpcSamples out;
    const int type = spc.getFileType();
    const bool reversed = spc.xDirection != 1;
    if (type == 1 || type == 2) {
        std::unique_ptr<float[]> x;
        // Type 2 stores one x array for all subfiles, read here; type 1 stores none, and its axis
        // is computed from the first and last x.
        if (type == 2 && !(x = spc.readXData(1)))
            return out;
        std::unique_ptr<float[]> y = spc.readYData(1);
        const int n = spc.getPointCount();
        if (!y || n < 1)
            return out;
        out.subfiles = type == 1 ? std::max(1, spc.getSubfileCount()) : spc.getSubfileCount();
        // Axis and values are turned together, so each value stays with its x. With first x 4000,
        // last x 400 and three points, the axis becomes 400, 2200, 4000 and the values a, b, c
        // become c, b, a.
        if (type == 1)
            out.axis = reversed ? arma::linspace<arma::rowvec>(spc.getLastX(), spc.getFirstX(), arma::uword(n))
                                : arma::linspace<arma::rowvec>(spc.getFirstX(), spc.getLastX(), arma::uword(n));
        else
            out.axis = toRow(x.get(), n, reversed);
        out.rows.set_size(0, arma::uword(n));
        // The first subfile was already read above to learn the point count, so reading resumes at
        // the second.
        for (int k = 1; k <= out.subfiles; ++k) {
            if (k > 1)
                y = spc.readYData(k);
            // The point count is asked again after every read; a subfile of another length cannot
            // form a row of this matrix and fails the file.
            if (!y || spc.getPointCount() != n)
                return out;
            out.rows.insert_rows(out.rows.n_rows, toRow(y.get(), n, reversed));
        }
        out.ok = true;
        return out;
    }
    if (type != 3)
        return out;
    // In type 3 each subfile has its own x. The first one's becomes the axis, in stored order, and
    // the others are resampled onto it.
    out.subfiles = spc.getSubfileCount();
    spc.readSubheader(1);
    std::unique_ptr<float[]> x1 = spc.readXData(1);
    // Noted before the y values are read, and compared afterwards with the count of that reading,
    // so that x and y are known to be equally long.
    const int n1 = int(spc.subfilePointCount);
    std::unique_ptr<float[]> y1 = spc.readYDataXYXY(1);
    if (!x1 || !y1 || n1 < 1 || spc.getPointCount() != n1)
        return out;
    out.axis = toRow(x1.get(), n1, false);
    out.rows = toRow(y1.get(), n1, false);
    const arma::Col<double> target = out.axis.t();
    for (int k = 2; k <= out.subfiles; ++k) {
        spc.readSubheader(k);
        std::unique_ptr<float[]> xk = spc.readXData(k);
        const int m = int(spc.subfilePointCount);
        std::unique_ptr<float[]> yk = spc.readYDataXYXY(k);
        if (!xk || !yk || m < 1 || spc.getPointCount() != m)
            return out;
        const arma::Mat<double> put = loadDataFromSpcDlg::interpolateOntoAxis(
            toRow(yk.get(), m, false), arma::Col<double>(toRow(xk.get(), m, false).t()), target);
        // An empty result means that the subfile could not be resampled, which fails the whole
        // file.
        if (put.n_elem == 0)
            return out;
        out.rows.insert_rows(out.rows.n_rows, put);
    }
    out.ok = true;
    return out;
}

// A reading that failed for want of memory is a failed allocation, which the
// dialogs' memory guard turns into the message; any other failure is the file's.
bool unreadable(const gramsspc& spc)
{
    if (spc.outOfMemory())
        throw std::bad_alloc();
    // The result is false so that a caller can return it directly as its own failure.
    return false;
}

} // namespace

ArrowSymbol::ArrowSymbol()
{
    QPen pen(Qt::black, 0);
    pen.setJoinStyle(Qt::MiterJoin);
    setPen(pen);
    setBrush(Qt::red);
    QPainterPath path;
    path.moveTo(0, 8);
    path.lineTo(0, 5);
    path.lineTo(-3, 5);
    path.lineTo(0, 0);
    path.lineTo(3, 5);
    path.lineTo(0, 5);
    // Turning about the origin leaves the arrow's tip at (0, 0), which is also the pin point, so
    // the tip marks the data value.
    QTransform transform;
    transform.rotate(-30.0);
    path = transform.map(path);
    setPath(path);
    setPinPoint(QPointF(0, 0));
    setSize(10, 14);
}

loadDataFromSpcDlg::loadDataFromSpcDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel)
    : FolderSpectraDlg(root, treeModel, spcSetup())
{
    connectOk();
}

// With x running from 2 to 4 and t = 1, 2, 3, 4, 5, the first and last columns of the result are
// 0. x and t come as columns and are turned into the rows that resampleRows is given.
arma::Mat<double> loadDataFromSpcDlg::interpolateOntoAxis(const arma::Mat<double>& y, const arma::Col<double>& x,
                                                          const arma::Col<double>& t)
{
    // Outside the subfile's own range there is nothing to put.
    arma::Mat<double> out;
    VLT::Interfaces::resampleRows(y, x.t(), t.t(), VLT::Interfaces::BeyondRange::Zero, out);
    return out;
}

// type is set as soon as the file is open, even if reading it then fails; rows is assigned on
// success only.
bool loadDataFromSpcDlg::readRows(const QString& path, arma::Mat<double>& rows, int& type)
{
    gramsspc spc;
    if (!spc.open(QFile::encodeName(path).toStdString()))
        return false;
    type = spc.getFileType();
    const SpcSamples samples = readSamples(spc);
    if (!samples.ok)
        return unreadable(spc);
    rows = arma::join_cols(samples.axis, samples.rows);
    return true;
}

// The y values are read although they are not shown: a file whose data cannot be read fails here,
// and the point count is taken after that reading. first and last keep the stored order, so a
// falling axis shows the larger x first.
bool loadDataFromSpcDlg::rowValues(const QString& path, QVector<QVariant>& values)
{
    gramsspc spc;
    if (!spc.open(QFile::encodeName(path).toStdString()))
        return false;
    int points = 0;
    double first = 0;
    double last = 0;
    const int type = spc.getFileType();
    if (type == 1) {
        first = spc.getFirstX();
        last = spc.getLastX();
        if (!spc.readYData(1))
            return unreadable(spc);
        points = spc.getPointCount();
    } else if (type == 2) {
        std::unique_ptr<float[]> x = spc.readXData(1);
        if (!x || !spc.readYData(1))
            return unreadable(spc);
        points = spc.getPointCount();
        if (points > 0) {
            first = x[0];
            last = x[points - 1];
        }
    } else if (type == 3) {
        spc.readSubheader(1);
        points = int(spc.subfilePointCount);
        std::unique_ptr<float[]> x = spc.readXData(1);
        if (!x || !spc.readYDataXYXY(1))
            return unreadable(spc);
        if (points > 0) {
            first = x[0];
            last = x[points - 1];
        }
    }
    // A file without points (no subfiles) could form no sample.
    if (points < 1)
        return false;
    // Old-format files give no subfile count but hold one spectrum.
    const int samples = type == 1 ? std::max(1, spc.getSubfileCount()) : spc.getSubfileCount();
    values = {samples, points, 0, first, last};
    return true;
}

arma::Mat<double> loadDataFromSpcDlg::collect(QStringList& names, QString* failed)
{
    arma::Mat<double> table;
    for (const QString& path : checkedPaths()) {
        const QString file = QFileInfo(path).fileName();
        gramsspc spc;
        // ok starts out false, so a file that does not open takes the same failure path as one
        // that cannot be read.
        SpcSamples samples;
        if (spc.open(QFile::encodeName(path).toStdString()))
            samples = readSamples(spc);
        if (!samples.ok || (table.n_elem > 0 && samples.rows.n_cols != table.n_cols)) {
            // Called for its throw alone: running out of memory must not be reported as a bad
            // file.
            unreadable(spc);
            if (!spc.diagnostic().empty())
                SpectrumWarnings::warning(QString::fromStdString(spc.diagnostic()));
            if (failed)
                *failed = file;
            break;
        }
        // The first file supplies the axis row; every file, the first included, then adds its
        // sample rows.
        if (table.n_elem == 0)
            table = samples.axis;
        table = arma::join_cols(table, samples.rows);
        // A file with one subfile keeps its plain name; one with three gives a.spc(1), a.spc(2)
        // and a.spc(3).
        for (arma::uword k = 0; k < samples.rows.n_rows; ++k)
            names << (samples.subfiles == 1 ? file : file + QStringLiteral("(%1)").arg(k + 1));
    }
    return table;
}

arma::Mat<double> loadDataFromSpcDlg::collectCheckedData(QStringList& names)
{
    return collect(names, nullptr);
}

void loadDataFromSpcDlg::decoratePreview(QwtPlot* plot, const arma::Mat<double>& data, const QStringList& names)
{
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    // Labels sit at four fifths of the axis, at column 80 of 100. Without columns this is 0, and
    // the check in the loop then skips the marker.
    const arma::uword at = arma::uword(0.8 * double(data.n_cols));
    for (int i = 0; i < curves.size() && i < names.size(); ++i) {
        curves.at(i)->setTitle(names.at(i));
        if (at >= data.n_cols)
            continue;
        auto* marker = new QwtPlotMarker;
        // The marker owns its symbol, and the plot deletes attached items by default, so neither
        // is deleted here.
        marker->setSymbol(new ArrowSymbol);
        QwtText label(names.at(i));
        marker->setLabel(label);
        marker->setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
        marker->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        marker->setItemAttribute(QwtPlotItem::Legend, false);
        // Row 0 holds x, so curve i has its values in row i + 1. This relies on the plot listing
        // its curves in the order of the rows and names.
        marker->setValue(data(0, at), data(arma::uword(i) + 1, at));
        marker->attach(plot);
    }
    plot->insertLegend(new QwtLegend, QwtPlot::RightLegend);
}

void loadDataFromSpcDlg::slot_ok()
{
    if (checkedPaths().isEmpty()) {
        warn(tr("Please check one file at least."));
        return;
    }
    QStringList names;
    QString failed;
    const arma::Mat<double> table = collect(names, &failed);
    if (!failed.isEmpty()) {
        warn(tr("The file %1 cannot be read; no data were imported.").arg(failed));
        return;
    }
    // A table with just the axis row can come from files without subfiles; the range from row 1
    // below needs a second row.
    if (table.n_rows < 2) {
        warn(tr("The checked files hold no data; no data were imported."));
        return;
    }
    const QString name = m_root ? m_root->AssignNewChildName(firstCheckedName(), false) : firstCheckedName();
    ImportedMatrix parts;
    parts.axis = table.row(0);
    parts.axisTitles << QStringLiteral("Axis");
    // The prompt works on these locals through pointers, so they are declared before it and
    // outlive it, and parts takes them over only after it was accepted.
    arma::Mat<double> samples = table.rows(1, table.n_rows - 1);
    QVector<QStringList> rowNames{names};
    QStringList yTitles;
    arma::Mat<double> y;
    inputYdlg ask(QStringList{tr("Sample Name")}, &rowNames, &yTitles, &samples, &y, this);
    if (Prompt::exec(ask) != QDialog::Accepted)
        return;
    parts.data = samples;
    parts.rowNames = rowNames;
    parts.rowNameTitles << tr("file");
    parts.y = y;
    parts.yTitles = yTitles.toVector();
    if (handOver(name, parts))
        close();
}
