#pragma once
// A trained PLS2 discriminant model in the project tree: runs the
// cross-validated PLS2-DA fit of the calibration matrix against one column of
// class labels, names the classes it found, keeps the record, saves it, and
// shows it as four folders of result tables, row and column sets and plots.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "pls2/PLS2Records.h"

namespace VLT {
namespace Interfaces {

template <class, class>
class XYModelSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLS2DA : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelPLS2DA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLS2DA() override;

    // yNames holds the one title of the class-label column. second and third are not used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // "Class <label>" for each class of the record, in its order; from the
    // record, so a prediction child read before the tree is rebuilt has them.
    QStringList classNames() const;
    const VLT::PLS2::PLS2_LDA* getPLSDAModel() const { return &m_model; }
    // Replaces the record and builds the four result folders anew.
    void setPLSDAModel(VLT::PLS2::PLS2_LDA model);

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

    QStringList m_classNames;
    VLT::PLS2::PLS2_LDA m_model;
    // Components' discriminant rows stacked (classes inner); shown by "Beta Coefficients".
    arma::Mat<double> m_regcoefLdaOriginStacked;
};

} // namespace Interfaces
} // namespace VLT
