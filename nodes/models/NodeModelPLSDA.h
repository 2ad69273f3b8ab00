#pragma once
// A trained PLS discriminant model of one class column in the project tree:
// runs the cross-validated PLS-DA fit on the calibration matrix with the
// parameters of its command, keeps the record, saves it, and shows it as four
// folders of result tables and plots that refer to the record.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "pls/PLSDARecords.h"

namespace VLT {
namespace Interfaces {

template <class, class>
class XYModelSteps;
class XYResultTree;

class VELTRANEQTNODES_EXPORT NodeModelPLSDA : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelPLSDA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLSDA() override;

    // yNames holds the title of the one class column, looked up among the calibration
    // matrix's Y titles. second and third are not used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS1::PLS1_LDA* getPLSDAModel() const { return &m_model; }

    // PLS-DA separates two classes: it splits the codes of the class column
    // at the mean of their distinct values. For a column of more than two
    // codes, the note that says so, names the two groups the split makes and
    // points to PLS2-DA; for a continuous column (values not all whole
    // numbers, or more distinct values than half the samples), the note that
    // it holds no class codes and points to PLS; empty otherwise. Non-finite
    // values are left out. title names the column.
    static QString classCodeNote(const arma::vec& codes, const QString& title);
    // Replaces the record and builds the four result folders anew.
    void setPLSDAModel(VLT::PLS1::PLS1_LDA model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    template <class, class>
    friend class XYModelSteps;

    // The last step of the build: the plot nodes in "Plots".
    void addPlots(const XYResultTree& tree);

    VLT::PLS1::PLS1_LDA m_model;
};

} // namespace Interfaces
} // namespace VLT
