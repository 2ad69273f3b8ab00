#pragma once
// Imports a folder of SPC files as one matrix node, one sample per subfile,
// after the user has ordered the samples and given their Y values.

#include "import/FolderSpectraDlg.h"

#include <qwt_symbol.h>

// The preview's marker: a red arrow whose tip is the marked point.
class ArrowSymbol : public QwtSymbol
{
public:
    ArrowSymbol();
};

class loadDataFromSpcDlg : public FolderSpectraDlg
{
    Q_OBJECT
public:
    loadDataFromSpcDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel);

    // Y rows on their X values x, put onto the targets t; 0 at targets
    // outside the range of x. Empty when a row cannot be interpolated.
    static arma::Mat<double> interpolateOntoAxis(const arma::Mat<double>& y, const arma::Col<double>& x,
                                                 const arma::Col<double>& t);
    // The file's X as the first row (rising, its Y rows turned with it; type 3
    // keeps the first subfile's X and puts the others onto it) and a row per
    // subfile below; type receives the file's data type. False when unreadable.
    static bool readRows(const QString& path, arma::Mat<double>& rows, int& type);

public slots:
    void slot_ok();

protected:
    bool rowValues(const QString& path, QVector<QVariant>& values) override;
    arma::Mat<double> collectCheckedData(QStringList& names) override;
    void decoratePreview(QwtPlot* plot, const arma::Mat<double>& data, const QStringList& names) override;

private:
    // Reading stops at the first checked file that cannot be read; failed
    // names it then.
    arma::Mat<double> collect(QStringList& names, QString* failed);
};
