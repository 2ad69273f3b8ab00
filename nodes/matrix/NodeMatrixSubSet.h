#pragma once
// A named view of a matrix: a selection of its rows and columns held by GUID,
// in the view's own order, with the current positions of those GUIDs in the
// matrix. Every value is read from the matrix through the positions.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrixSubSetInfo.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeMatrixSubSet : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeMatrixSubSet(const QString& name, NodeBase* parent = nullptr);
    NodeMatrixSubSet(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                     const QVector<int>& cols, NodeBase* parent = nullptr);
    NodeMatrixSubSet(const QString& name, NodeMatrix* matrix, const QStringList& rowGUIDs,
                     const QStringList& colGUIDs, NodeBase* parent = nullptr);
    ~NodeMatrixSubSet() override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Labels(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;
    void UpdateNodeGUID2NodePtr() override;
    void UpdateRefNodePtr(const NodeBase* oldNode, NodeBase* newNode) override;

    // As CloneFrom; the node part only with withBase, and the description is rebuilt.
    virtual void CloneFrom(const NodeBase& other, bool withBase);

    virtual int getFixedRowNum() const;
    virtual int getFixedColNum() const;
    virtual int getMatRowNum() const;
    virtual int getMatColNum() const;
    // Reads outside the view or without a matrix give NaN, empty matrices,
    // empty texts, or leave the min/max outputs untouched.
    virtual double getMatData(int row, int col) const;
    virtual void getMatDataMinMax(double& min, double& max) const;
    virtual void getMatDataRowMinMax(int row, double& min, double& max) const;
    virtual void getMatDataColMinMax(int col, double& min, double& max) const;
    virtual arma::Mat<double> getMatDataRow(int row);
    virtual arma::Mat<double> getMatDataCol(int col);
    virtual arma::Mat<double> getX(int xRow);
    virtual double getX(int xRow, int col) const;
    virtual arma::Mat<double> getY(int yCol);
    virtual double getY(int row, int yCol) const;
    virtual void getX_MinMax(int xRow, double& min, double& max) const;
    virtual void getY_MinMax(int yCol, double& min, double& max) const;
    // Fixed columns: the matrix's name columns, then its Y columns.
    virtual QString getFixedColHead(int row, int fixedCol);
    // Fixed rows: the matrix's name rows, then its X rows.
    virtual QString getFixedRowHead(int fixedRow, int col);
    virtual NodeMatrix* getParentMatrix() const;
    virtual const QStringList& getColGUIDs() const;
    virtual const QStringList& getRowGUIDs() const;
    virtual const arma::Col<unsigned int>& getvColIndex_in_ParentMatrix() const;
    virtual const arma::Col<unsigned int>& getvRowIndex_in_ParentMatrix() const;
    // The matrix changed values: viewers redraw.
    virtual void emitSignal_ModifyCTabValue(QStringList rowGUIDs, QStringList colGUIDs);
    virtual void resetDescription(bool withRanges);

    // Recomputes both position vectors and tells the viewers.
    void update_SubNode();
    // Positions of the GUIDs in the matrix; GUIDs the matrix no longer holds leave the view.
    void updata_vColIndex_in_ParentMatrix();
    void updata_vRowIndex_in_ParentMatrix();
    // 1-based matrix positions of the view's rows or columns, runs joined.
    QString getRowRang() const;
    QString getColRang() const;

    // Reorder the view's rows by a data column or a fixed column.
    bool cTabSortDec(int col);
    bool cTabSortInc(int col);
    bool fixColTabSortDec(int fixedCol);
    bool fixColTabSortInc(int fixedCol);

    NodeMatrixSubSetInfo& getInfo() { return info; }
    const NodeMatrixSubSetInfo& getInfo() const { return info; }
    QString getParentMatrixGUID() const { return parentMatrixGUID; }

signals:
    void signal_updateView(VLT::Interfaces::NodeMatrixSubSet* view);
    void singal_deletedFixColGUIDs(QStringList guids);
    void singal_deletedFixRowGUIDs(QStringList guids);
    void signal_deletedGUIDs(QStringList guids, bool isRow);
    void signal_descriptionChanged(VLT::Interfaces::NodeBase* node);

public slots:
    virtual void slot_deletGUIDs(QStringList guids, bool isRow);
    virtual void slot_deletFixColGUIDs(QStringList guids);
    virtual void slot_deletFixRowGUIDs(QStringList guids);

private slots:
    void on_parentMatrix_aboutToBeDeleted(QString guid);

protected:
    void initData(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                  const QVector<int>& cols, NodeBase* parent);
    void initData(const QString& name, NodeMatrix* matrix, const QStringList& rowGUIDs,
                  const QStringList& colGUIDs, NodeBase* parent);
    // Fills source and the two counts; false (nothing written) for an empty view
    // or one without matrix.
    bool fillInfoCounts();
    // Links the matrix and follows its deletion; drops the link to a former one.
    void linkParentMatrix(NodeMatrix* matrix);
    void clearSelection();

    QPointer<NodeMatrix> parentMatrix;
    QString parentMatrixGUID;
    QStringList colGUIDs;
    QStringList rowGUIDs;
    arma::Col<unsigned int> vColIndex_in_ParentMatrix;
    arma::Col<unsigned int> vRowIndex_in_ParentMatrix;
    NodeMatrixSubSetInfo info{this};

private:
    void construct();
    // Matrix row or column of view row or column i; false when there is none.
    bool parentRow(int i, arma::uword& p) const;
    bool parentCol(int j, arma::uword& q) const;
    void reorderRows(const std::vector<int>& order);
    bool sortByColumn(int col, bool descending);
    bool sortByFixedColumn(int fixedCol, bool descending);
};

} // namespace Interfaces
} // namespace VLT
