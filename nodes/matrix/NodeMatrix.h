#pragma once
// A data set of the project: samples by variables with their name columns and rows,
// X rows, Y columns, class tables and a GUID for every row, column and band.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "matrix/ClassProperty.h"
#include "matrix/NodeMatrixInfo.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <armadillo>

#include <vector>

namespace VLT {
namespace Interfaces {

enum SpectrumType : int { SpectrumUnknown = 0 };

class VELTRANEQTNODES_EXPORT NodeMatrix : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeMatrix(const QString& name, NodeBase* parent = nullptr);
    NodeMatrix(const QString& name, const arma::Mat<double>& data, bool rowNumbers,
               bool variableNames, NodeBase* parent = nullptr);
    NodeMatrix(const QString& name, const arma::Mat<double>& data,
               const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
               NodeBase* parent = nullptr);
    NodeMatrix(const QString& name, const arma::Mat<double>& data,
               const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
               const QStringList& rowGUIDs, const QStringList& colGUIDs,
               NodeBase* parent = nullptr);
    ~NodeMatrix() override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

    // Single cells answer NaN outside the member; writes outside are ignored.
    virtual double getMat(int row, int col) const;
    virtual const arma::Mat<double>* getMat() const;
    virtual void setMat(const arma::Mat<double>& mat);
    virtual void setMat(int row, int col, double value);
    virtual double getX(int row, int col) const;
    virtual const arma::Mat<double>* getX() const;
    virtual void setX(const arma::Mat<double>& x);
    virtual void setX(int row, int col, double value);
    virtual double getY(int row, int col) const;
    virtual const arma::Mat<double>* getY() const;
    virtual void setY(int row, int col, double value);

    virtual int getFixedRowNum() const;
    virtual int getFixedColNum() const;
    virtual const QVector<QStringList>& getRowNames() const;
    virtual const QVector<QStringList>& getColNames() const;
    virtual void setRowName(int row, int nameCol, const QString& name);
    virtual void setColName(int nameRow, int col, const QString& name);
    virtual const QStringList& getColGUIDs() const;
    virtual const QStringList& getRowGUIDs() const;
    virtual const QStringList& getXrowGUIDs() const;
    virtual const QStringList& getYcolGUIDs() const;
    virtual const QStringList& getRowNamesGUIDs() const;
    virtual const QStringList& getColNamesGUIDs() const;
    virtual const QVector<QString>& getRowNamesTitles() const;
    virtual const QVector<QString>& getColNamesTitles() const;
    virtual void setRowNamesTitle(int index, const QString& title);
    virtual void setColNamesTitle(int index, const QString& title);
    virtual const QVector<QString>& getX_Title() const;
    virtual const QVector<QString>& getY_Title() const;
    virtual void setX_Title(int index, const QString& title);
    virtual void setY_Title(int index, const QString& title);
    virtual const SampleClassTableMap& getSampleClassTables() const;
    virtual void setSampleClassTables(const SampleClassTableMap& tables);

    virtual bool isMatEmpty() const;
    virtual bool isX_Empty() const;
    // X as one row; empty unless X has exactly one row.
    virtual arma::Row<double> getRowX() const;
    virtual int getMatCol() const;

    // ---- data block editing (NodeMatrix_Edit.cpp) ----
    // Per-sample entries (row GUIDs, name columns, Y rows) move with the rows of
    // the data block, per-variable entries (column GUIDs, name rows, X columns)
    // with its columns. The views below follow the rows and columns they hold.

    // Columns of the data block become Y columns, in list order.
    virtual void cTableConvertY(const QList<int>& cols);
    // Deletes the columns (cells reaching every row) or rows (cells reaching every column) of the cells.
    virtual void cTableDelete(const QModelIndexList& selection);
    // count new zero rows or columns before position (position may be the count, to append).
    virtual void cTableInsert(int position, int count, bool rows);
    // One zero column (selection spanning every row) or row (spanning every column) at the first cell.
    virtual void cTableInsert(const QModelIndexList& selection, int unused);
    virtual void cTableAppend(int count, bool rows);
    // Reorders the samples, with their GUIDs, by one data column; refused for a column holding NaN.
    virtual void cTableSortInc(int col);
    virtual void cTableSortDec(int col);
    // ---- end of data block editing ----

    // ---- fixed columns and fixed rows (NodeMatrix_Fixed.cpp) ----
    // Fixed column k: name column k below the number of name columns, else Y column k minus
    // that number. Fixed rows are numbered the same way over the name rows and the X rows.
    // Labels of the variables: which 0 numbers them, then one per name row, then one per X row.
    virtual void getFixedColNames(int which, QStringList& out) const;
    virtual void getFixedColTitles(QStringList& out) const;
    // Labels of the samples: which 0 numbers them, then one per name column, then one per Y column.
    virtual void getFixedRowNames(int which, QStringList& out) const;
    virtual void getFixedRowTitles(QStringList& out) const;
    // Moves Y columns into the data block as new leading variables.
    virtual void fixColYConvertData(const QList<int>& yCols);
    // Deletes every fixed column holding a cell; the last fixed column stays.
    virtual void fixColTableDelete(const QModelIndexList& cells);
    virtual void fixColTableInsertFixCol(const QModelIndexList& cells);
    virtual void fixColTableAppendFixCol();
    virtual void fixColTableInsertY(const QModelIndexList& cells);
    virtual void fixColTableAppendY();
    // Reorders the samples, with their GUIDs, by a name column (text) or a Y column (value).
    virtual void fixColTableSortInc(int fixedCol);
    virtual void fixColTableSortDec(int fixedCol);
    virtual void fixRowTableInsertFixRow(const QModelIndexList& cells, int unused);
    virtual void fixRowTableAppendFixRow();
    virtual void fixRowTableInsertX(const QModelIndexList& cells, int unused);
    virtual void fixRowTableAppendX();
    // Deletes every fixed row holding a cell; the last fixed row stays.
    virtual void fixRowTableDelete(const QModelIndexList& cells);
    // ---- end of fixed columns and fixed rows ----

    virtual int getRowNamesNum() const;
    virtual int getColNamesNum() const;
    // Change notice for edited cells; also ends a bulk edit (however the
    // views take the notice).
    virtual void modifyCTabValue(const QStringList& rowGUIDs, const QStringList& colGUIDs);
    virtual void setDiableEmitModifySinale();
    // A bulk edit: cells are written without a notice each (setMat) while it
    // lasts, and the edit tells the views once (modifyCTabValue). Notices
    // are on again when it ends, however it ends.
    class QuietCells
    {
    public:
        explicit QuietCells(NodeMatrix& matrix) : m_matrix(&matrix) { matrix.setDiableEmitModifySinale(); }
        ~QuietCells()
        {
            if (m_matrix)
                m_matrix->m_bEmitModifySignal = true;
        }
        QuietCells(const QuietCells&) = delete;
        QuietCells& operator=(const QuietCells&) = delete;

    private:
        QPointer<NodeMatrix> m_matrix;
    };
    // Hook called when a title changed; a fixed row when isFixRow.
    virtual void modifyTitleValue(const QString& guid, bool isFixRow);

    void ClearData(bool removeChildren);
    // Trims; ignores an empty name or one a sibling already has. Rebuilds the description.
    void SetName(const QString& name);
    void addAdditionalInfo(const QString& text, NodeMatrixInfo::AdditionalInfoType type);
    void resetDescription();
    void NameChangedSetDescription(NodeBase* node);

    NodeMatrixInfo& getInfo() { return m_nodeMatrixInfo; }
    const NodeMatrixInfo& getInfo() const { return m_nodeMatrixInfo; }
    QStringList getAdditionalInfo() const { return m_nodeMatrixInfo.additionalInfo; }
    void setAdditionalInfo(const QStringList& lines) { m_nodeMatrixInfo.additionalInfo = lines; }
    SpectrumType getSpectrumType() const { return m_spectrumType; }
    void setSpectrumType(SpectrumType type) { m_spectrumType = type; }
    bool isEmitModifySignal() const { return m_bEmitModifySignal; }

    // ---- whole-table replacement, appending, resampling (NodeMatrix_Replace.cpp) ----
    // Checks the input first: refused input (false) leaves the node as it was.
    // Keeps the given GUIDs; views below follow the rows and columns they hold.
    virtual bool resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           QStringList rowNamesGUIDs, QStringList colNamesGUIDs, const QStringList& rowGUIDs,
                           const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                           const arma::Mat<double>& y, const QVector<QString>& yTitles,
                           const QStringList& yColGUIDs, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, const QStringList& xRowGUIDs, NodeBase* parent,
                           bool removeChildren);
    // As above with a fresh GUID for every row, column and band.
    virtual bool resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           const SampleClassTableMap& classTables, const arma::Mat<double>& y,
                           const QVector<QString>& yTitles, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, NodeBase* parent, bool removeChildren);
    // Fills an empty node from imported data, with an axis or with name rows.
    virtual void setMatData(const arma::Mat<double>& data, const arma::Row<double>& axis,
                            const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames);
    // Appends samples on a possibly different axis; stored samples are resampled onto it.
    virtual void setMatDataX(const arma::Mat<double>& data, const arma::Row<double>& axis,
                             const QVector<QStringList>& rowNames);
    // Appends samples with the node's columns.
    virtual void setMatDataNoX(const arma::Mat<double>& data, const QVector<QStringList>& colNames,
                               const QVector<QStringList>& rowNames);
    // Rows resampled from the old axis onto the new one; 0 outside the old range.
    virtual arma::Mat<double> interpMatrix(const arma::Mat<double>& data, const arma::Row<double>& oldAxis,
                                           const arma::Row<double>& newAxis);
    // The same three jobs for samples that keep the GUIDs they have in the sample database.
    void setMatDataFromBase(arma::Mat<double> data, arma::Row<double> axis, QStringList sampleGUIDs);
    void setMatDataFromBaseNoX(arma::Mat<double> data, QStringList sampleGUIDs);
    void setMatDataFromBaseX(arma::Mat<double> data, arma::Row<double> axis, QStringList sampleGUIDs);
    // The views in the folders below drop these columns and recompute their positions.
    void updateSubNode(QStringList deletedColGUIDs);
    // A random demonstration data set with three groups of samples.
    void makeDemoMatrix_Rand();

protected:
    // Name-column merge for appended samples: given lists extend the name
    // columns, missing ones are padded with " ".
    void mergeRowNames(const QVector<QStringList>& given, arma::uword added);
    void appendSampleRows(const arma::Mat<double>& data, const QStringList& sampleGUIDs);
    // Resamples the stored samples onto axis, appends data; false (nothing changed) when impossible.
    bool moveOntoAxis(const arma::Row<double>& axis, const arma::Mat<double>& data, const QStringList& sampleGUIDs);
    bool axisAppendUsable(const arma::Mat<double>& data, const arma::Row<double>& axis) const;
    // ---- end of replacement block ----

signals:
    int updataModel(NodeMatrix* node);
    void signal_descriptionChanged(NodeBase* node);

protected:
    // ---- editing helpers (NodeMatrix_Edit.cpp, NodeMatrix_Fixed.cpp) ----
    // Reports a refused edit through reportMsg.
    void reportEditRefused(const QString& text);
    // Whether every label list matches the data, X and Y (a file may hold a table
    // that does not); reports and gives false otherwise. Edits that move data check it first.
    bool bookkeepingInStep();
    // Puts the samples in the given order; their GUIDs, names and Y rows go with them.
    void permuteSamples(const std::vector<arma::uword>& order);
    // Sorts the samples by one fixed column; equal texts keep their order when
    // descending and reverse it when ascending.
    void sortSamplesByFixedCol(int fixedCol, bool ascending);
    // The views in the folders below: data rows or columns were deleted.
    void notifyViewsDeleted(const QStringList& guids, bool isRow);
    // The views in the folders below: fixed columns (isRow false) or rows were deleted or inserted.
    void notifyViewsFixedDeleted(const QStringList& guids, bool isRow);
    // The plots below: fixed columns (isRow false) or rows were inserted; each notice writes debugLine.
    void notifyPlotsFixedInserted(bool isRow, const char* debugLine);
    // ---- end of editing helpers ----

    // Copies every table member from another matrix through its getters.
    void copyTablesFrom(const NodeMatrix& other);
    void finishConstruction();

    arma::Mat<double> X;
    arma::Mat<double> Y;
    QVector<QString> X_Titles;
    QVector<QString> Y_Titles;
    QStringList X_rowGUIDs;
    QStringList Y_colGUIDs;
    SampleClassTableMap SampleClassTables;
    arma::Mat<double> Mat;
    SpectrumType m_spectrumType = SpectrumUnknown;
    QStringList RowGUIDs;
    QStringList ColGUIDs;
    QVector<QStringList> RowNames;
    QVector<QStringList> ColNames;
    QVector<QString> RowNamesTitles;
    QVector<QString> ColNamesTitles;
    QStringList RowNamesGUIDs;
    QStringList ColNamesGUIDs;
    // A QObject child so that it follows the node when a run hands it to another thread.
    NodeMatrixInfo m_nodeMatrixInfo{this};
    bool m_bEmitModifySignal = true;
};

} // namespace Interfaces
} // namespace VLT
