#pragma once
// The frame of the folder import dialogs: a folder box, a checkable table of
// the folder's spectrum files with their sizes, rules that keep the checked
// files of one size, a preview of the checked files, and the hand-over of the
// new matrix node. Each format's dialog plugs in its columns, its row reader
// and how the checked files become a matrix.

#include <QDialog>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <armadillo>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QFileInfo;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTableWidget;
class QTimer;
class QVBoxLayout;
class QwtPlot;
struct ImportedMatrix;
struct ReadFoss_Result;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
}
}

class FolderSpectraDlg : public QDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        QString title;
        QStringList nameFilters;
        // Header labels, "File Name" first.
        QStringList columns;
        // Columns a checked file must agree on with the checked files; the
        // first is a count, the others axis values.
        QVector<int> checkColumns;
        QVector<int> matchColumns;
        // De-select all and the two boxes side by side, 25-pixel rows.
        bool compactLayout = false;
        // Ok also closes the dialog (the SPC dialog closes itself).
        bool okCloses = true;
    };

    FolderSpectraDlg(VLT::Interfaces::NodeBase* root, QAbstractItemModel* treeModel, const Setup& setup);
    ~FolderSpectraDlg() override;

    QComboBox* folderBox() const { return m_folderBox; }
    QPushButton* browseButton() const { return m_browse; }
    QTableWidget* fileTable() const { return m_table; }
    QPushButton* deselectButton() const { return m_deselect; }
    QCheckBox* autoMatchBox() const { return m_autoMatch; }
    QCheckBox* previewBox() const { return m_preview; }
    QGroupBox* previewFrame() const { return m_previewFrame; }
    QwtPlot* previewPlot() const { return m_plot; }
    QLabel* statusLine() const { return m_status; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    const QDir& folder() const { return m_folder; }

signals:
    void selectedNewNode(QString guid);

public slots:
    void slot_browse();
    void slot_directoryChanged(const QString& text);
    void plotPreview();
    void slot_checkChanged(int row, int column);
    void slot_deselectAll();
    void slot_plotPreview(int state);
    void slot_autoMatch(int state);

protected:
    // The values of columns 1 and up for one file: ints for counts, doubles
    // for axis values. False: the file gets no row.
    virtual bool rowValues(const QString& path, QVector<QVariant>& values) = 0;
    // The preview matrix of the checked files (row 0 the axis) and one name
    // per further row.
    virtual arma::Mat<double> collectCheckedData(QStringList& names) = 0;
    // Adds what a format shows beyond the curves.
    virtual void decoratePreview(QwtPlot* plot, const arma::Mat<double>& data, const QStringList& names);

    // Connects Ok to the dialog's slot_ok() (and to close() where Ok closes);
    // each dialog calls it last in its constructor, when its slot exists.
    void connectOk();
    void addFileRow(const QFileInfo& file);
    // Absolute paths of the checked rows in table order.
    QStringList checkedPaths() const;
    // Column 0 of the first checked row.
    QString firstCheckedName() const;
    void showStatus(const QString& text);
    // Places a row of a dialog's own between the preview and the status line.
    void insertRow(QLayout* row);
    void warn(const QString& text);
    // Stores parts in a new matrix node named name under the root (between
    // the tree model's reset brackets) and announces it; warns and gives null
    // when the node refuses the data.
    VLT::Interfaces::NodeMatrix* handOver(const QString& name, const ImportedMatrix& parts);

    // The FOSS and JCAMP-DX road from one point-list record per file.
    using PointListReader = std::function<bool(const QString& path, ReadFoss_Result& result)>;
    arma::Mat<double> collectPointLists(const PointListReader& read, const QString& namePattern,
                                        QStringList& names);
    void okPointLists(const PointListReader& read, const QString& namePattern);

    VLT::Interfaces::NodeBase* m_root;
    QAbstractItemModel* m_treeModel;

private:
    void removePlot();
    // The preview of data (axis row first), not yet shown.
    std::unique_ptr<QwtPlot> previewPlot(const arma::Mat<double>& data, const QStringList& names);
    void buildLayout();
    bool checked(int row) const;
    void setChecked(int row, bool on);
    void updateButtons();
    bool agrees(int row, int reference, const QVector<int>& columns, double tolerance) const;

    Setup m_setup;
    QDir m_folder;
    QComboBox* m_folderBox = nullptr;
    QPushButton* m_browse = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_deselect = nullptr;
    QCheckBox* m_autoMatch = nullptr;
    QCheckBox* m_preview = nullptr;
    QGroupBox* m_previewFrame = nullptr;
    QHBoxLayout* m_plotLayout = nullptr;
    QwtPlot* m_plot = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QVBoxLayout* m_main = nullptr;
    QTimer* m_timer = nullptr;
};

// One evenly spaced axis row of count values from first to last (last
// exactly; a count below 2 gives last alone).
arma::Mat<double> evenAxisRow(int count, double first, double last);

// The axis test of the collections: false when the sizes differ or when every
// point of row 0 of table exceeds the axis by more than 1e-6.
bool sharesAxis(const arma::Mat<double>& table, const arma::Mat<double>& axis);

// The columns of the SPC and SPA tables: name, samples, points, responses,
// first and last axis value.
QStringList sampleTableColumns();
