#pragma once
// A matrix node that shows matrices owned by another node (normally a model's
// result tables) without copying them. It carries its own names, titles, GUIDs
// and class tables; edits of the data, X and Y are switched off.
//
// The referenced matrices must outlive the references: an owner that releases
// or replaces them re-points the node first (resetData, setMat, setX, setY) or
// empties it (ClearData). A copy of the node (Clone, CloneFrom) holds copies of
// the data it shows, so it never depends on the original's owner.

#include "matrix/NodeMatrix.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixDataRef : public NodeMatrix
{
    Q_OBJECT
public:
    explicit NodeMatrixDataRef(const QString& name, NodeBase* parent = nullptr);
    // The node refers to data, which the caller keeps alive.
    NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data, const QVector<QStringList>& rowNames,
                      const QVector<QStringList>& colNames, const QStringList& rowGUIDs,
                      const QStringList& colGUIDs, NodeBase* parent = nullptr);
    NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data, const QVector<QStringList>& rowNames,
                      const QVector<QStringList>& colNames, NodeBase* parent = nullptr);
    NodeMatrixDataRef(const QString& name, const arma::Mat<double>& data, bool rowNumbers, bool variableNames,
                      NodeBase* parent = nullptr);
    ~NodeMatrixDataRef() override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    double getMat(int row, int col) const override;
    const arma::Mat<double>* getMat() const override;
    // Re-points to m when it has the shape the node describes; copies nothing.
    void setMat(const arma::Mat<double>& m) override;
    void setMat(int row, int col, double value) override;
    double getX(int row, int col) const override;
    const arma::Mat<double>* getX() const override;
    void setX(const arma::Mat<double>& x) override;
    void setX(int row, int col, double value) override;
    double getY(int row, int col) const override;
    const arma::Mat<double>* getY() const override;
    void setY(int row, int col, double value) override;

    int getFixedRowNum() const override;
    int getFixedColNum() const override;
    bool isMatEmpty() const override;
    bool isX_Empty() const override;
    arma::Row<double> getRowX() const override;
    int getMatCol() const override;

    // The referenced data cannot be edited: these do nothing.
    void setMatData(const arma::Mat<double>& data, const arma::Row<double>& axis,
                    const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames) override;
    void setMatDataX(const arma::Mat<double>& data, const arma::Row<double>& axis,
                     const QVector<QStringList>& rowNames) override;
    void setMatDataNoX(const arma::Mat<double>& data, const QVector<QStringList>& colNames,
                       const QVector<QStringList>& rowNames) override;
    arma::Mat<double> interpMatrix(const arma::Mat<double>& data, const arma::Row<double>& oldAxis,
                                   const arma::Row<double>& newAxis) override;
    void cTableConvertY(const QList<int>& cols) override;
    void cTableDelete(const QModelIndexList& selection) override;
    void cTableInsert(int position, int count, bool rows) override;
    void cTableInsert(const QModelIndexList& selection, int unused) override;
    void cTableAppend(int count, bool rows) override;
    void cTableSortInc(int col) override;
    void cTableSortDec(int col) override;
    void fixColYConvertData(const QList<int>& yCols) override;
    void fixColTableDelete(const QModelIndexList& cells) override;
    void fixColTableInsertFixCol(const QModelIndexList& cells) override;
    void fixColTableInsertY(const QModelIndexList& cells) override;
    void fixColTableAppendY() override;
    void fixColTableSortInc(int fixedCol) override;
    void fixColTableSortDec(int fixedCol) override;
    void fixRowTableInsertX(const QModelIndexList& cells, int unused) override;
    void fixRowTableAppendX() override;
    void fixRowTableDelete(const QModelIndexList& cells) override;

    // Empties the node and lets go of the referenced matrices.
    void ClearData(bool removeChildren);

    // The plain matrix forms fill the node's own tables, which it then shows.
    using NodeMatrix::resetData;
    bool resetData(const QString& name, const arma::Mat<double>& data, const QVector<QStringList>& rowNames,
                   const QVector<QStringList>& colNames, const QVector<QString>& rowNamesTitles,
                   const QVector<QString>& colNamesTitles, QStringList rowNamesGUIDs, QStringList colNamesGUIDs,
                   const QStringList& rowGUIDs, const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                   const arma::Mat<double>& y, const QVector<QString>& yTitles, const QStringList& yColGUIDs,
                   const arma::Mat<double>& x, const QVector<QString>& xTitles, const QStringList& xRowGUIDs,
                   NodeBase* parent, bool removeChildren) override;
    // A node that has sample and variable GUIDs and is not forced is only
    // re-pointed: every given matrix with elements must have the shape the node
    // describes, else nothing changes and the result is false. Otherwise the node
    // is filled anew: names, titles, GUIDs (the given ones when they fit, fresh
    // ones else) and class tables, referring to data, Y and X.
    virtual bool resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           QStringList rowNamesGUIDs, QStringList colNamesGUIDs, const QStringList& rowGUIDs,
                           const QStringList& colGUIDs, const SampleClassTableMap& classTables,
                           const arma::Mat<double>& y, const QVector<QString>& yTitles,
                           const QStringList& yColGUIDs, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, const QStringList& xRowGUIDs, NodeBase* parent,
                           bool removeChildren, bool force);
    // As above with fresh GUIDs everywhere when the node is filled.
    virtual bool resetData(const QString& name, const arma::Mat<double>& data,
                           const QVector<QStringList>& rowNames, const QVector<QStringList>& colNames,
                           const QVector<QString>& rowNamesTitles, const QVector<QString>& colNamesTitles,
                           const SampleClassTableMap& classTables, const arma::Mat<double>& y,
                           const QVector<QString>& yTitles, const arma::Mat<double>& x,
                           const QVector<QString>& xTitles, NodeBase* parent, bool removeChildren, bool force);
    virtual void setY(const arma::Mat<double>& y);

private:
    // Re-pointing is allowed only to a matrix of the shape the node describes.
    bool fitsData(const arma::Mat<double>& m) const;
    bool fitsX(const arma::Mat<double>& m) const;
    bool fitsY(const arma::Mat<double>& m) const;
    // Points ref at target; the node's own copy is dropped unless it is the target.
    static void refer(const arma::Mat<double>*& ref, arma::Mat<double>& own, const arma::Mat<double>& target);
    // Shows the node's own tables (copies, or empty).
    void referToOwnTables();
    void initEmpty();
    // Names, GUIDs and reference of constructors 2 to 4; false leaves the node empty.
    bool fillFromConstructor(const arma::Mat<double>& data, const QVector<QStringList>& rowNames,
                             const QVector<QStringList>& colNames, const QStringList& rowGUIDs,
                             const QStringList& colGUIDs);

    const arma::Mat<double>* m_pRefX = nullptr;
    const arma::Mat<double>* m_pRefY = nullptr;
    const arma::Mat<double>* m_pRefMat = nullptr;
};

} // namespace Interfaces
} // namespace VLT
