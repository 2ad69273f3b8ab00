#pragma once
// Base of the variable-selection commands: the parameters every method shares
// (threshold, maximum, forced lists), the kept selection and the variable
// frame of the matrix it was computed on; the run frame, the threshold rule
// and the reduction of a matrix that every concrete command reuses.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"
#include "varsel/VarSelFields.h"
#include "varsel/VarSelThresholdRule.h"

#include <QStringList>
#include <QVector>
#include <armadillo>

#include <functional>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class VarSelNoiseRecord;

class VELTRANEQTNODES_EXPORT NodeCommandVarSel : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandVarSel(const QString& name, NodeBase* parent);
    ~NodeCommandVarSel() override;

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

    // Stores the four values; a maximum below 1 becomes 1. Always true.
    virtual bool setParm0(double threshold, int maxSelVarNum, const arma::Col<unsigned int>& forcInclude,
                          const arma::Col<unsigned int>& forcExclude);
    // Derives the kept selection again from the kept method result; false
    // (selection unchanged) when the method keeps no such result.
    virtual bool reSelectVar();
    // Reduces the matrix to the selection in place: bReapply false computes a
    // new selection on it, true applies the kept one. 0 on success, -1 on
    // failure. The base only records the variable frame (bReapply false) and
    // gives -1.
    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                             const VLT_VeltraneDLL_Control_Data& control);

    double getThredShold() const { return fThreShold; }
    int getMaxSelVarNum() const { return nMaxSelVarNum; }
    const arma::Col<unsigned int>& getForcInclude() const { return vForcInclude; }
    const arma::Col<unsigned int>& getForcExclude() const { return vForcExclude; }
    // 0-based data columns of the matrix the selection was computed on.
    const arma::Col<unsigned int>& getSelectedIndex() const { return vSelectedIndex; }
    void setSelectedIndex(const arma::Col<unsigned int>& index) { vSelectedIndex = index; }

    const QVector<QString>& getXTitles() const { return m_X_Titles; }
    const QStringList& getRowGuids() const { return m_X_rowGUIDs; }
    const QStringList& getColGuids() const { return m_colGUIDs; }
    const QVector<QStringList>& getColNames() const { return m_colNames; }
    const QVector<QString>& getColNamesTitles() const { return m_colNamesTitles; }
    const QStringList& getColNamesGuids() const { return m_colNamesGUIDs; }

    // What one concrete command puts into the run frame. The texts are looked
    // up in the command class's translation context; the messages append the
    // matrix name to them directly.
    struct RunTexts
    {
        const char* start = nullptr;
        const char* end = nullptr;
        const char* failure = nullptr;
        const char* suffix = nullptr;   // appended to the reduced matrix's name
        const char* history = nullptr;  // heading of the history line, before the description
        int operation = 0;              // Msg operation code
        NodeType plotType = NT_NodeBase; // "Selected Variables" node; NT_NodeBase for none
    };
    // How y is taken from the matrix: the first listed title that names a Y
    // column, or one column per listed title (a title naming none fails).
    enum class Responses { First, Every };
    // The method's preparation and algorithm call; the algorithm's result code.
    using Compute = std::function<int(const arma::Mat<double>& x, const arma::Mat<double>& y)>;
    // Derives the selection after a successful computation; false ends the run
    // with -1 and no message.
    using Select = std::function<bool()>;

protected:
    // The frame every computing command runs: messages, recording, y, the
    // computation, the selection, the reduction and the result plot node.
    // An empty select means reSelectVar().
    int runFrame(NodeMatrix* matrix, const QStringList& yNames, bool bReapply, const RunTexts& texts,
                 const Compute& compute, Responses responses = Responses::First, const Select& select = Select());
    // Reduces the matrix in place to the kept selection, records a clone of
    // this command in its history and adds the history line; false, with the
    // matrix unchanged, when the selection does not fit it.
    bool applayToMatrix(NodeMatrix* matrix, const QString& suffix, const QString& history);
    // The threshold rule on the given scores; false when there are none.
    bool selectByThreshold(const arma::rowvec& score, const VarSelThresholdRule& rule = VarSelThresholdRule());
    // The rule of the UVE-type selections: absolute reliabilities, forced-out
    // variables at 0, the noise columns of the record's run never selected.
    // False when the record holds no more reliabilities than noise columns.
    bool selectAboveNoise(const VarSelNoiseRecord& record);

    // A text of this command's class, translated in its context.
    QString text(const char* source) const;
    void recordVariableFrame(const NodeMatrix& matrix);
    // Copies the shared members; withFrame adds the six recorded lists.
    // Concrete commands extend it with their own members when src is of
    // their class; Clone and CloneFrom go through it.
    virtual void copyFrom(const NodeCommandVarSel& src, bool withFrame);
    bool sameClass(const NodeCommandVarSel& other) const;
    // The command's own element after "VarSel" (none when empty) and the
    // members it holds, in their order; reading takes them as stored, without
    // clamping, and only when the element is there.
    virtual QString classElement() const { return QString(); }
    virtual void classFields(VarSelFields&) {}

    double fThreShold = 1.0;
    int nMaxSelVarNum = 10;
    arma::Col<unsigned int> vForcInclude;
    arma::Col<unsigned int> vForcExclude;
    arma::Col<unsigned int> vSelectedIndex;
    QVector<QString> m_X_Titles;
    QStringList m_X_rowGUIDs;
    QStringList m_colGUIDs;
    QVector<QStringList> m_colNames;
    QVector<QString> m_colNamesTitles;
    QStringList m_colNamesGUIDs;

private:
    void readShared(const QDomElement& e);
    int runResult(NodeMatrix* matrix, const QString& matrixName, const RunTexts& texts);
    void report(const char* phrase, const QString& matrixName, int state, int operation);
};

// No command derives from it; kept for files that name it.
class VELTRANEQTNODES_EXPORT NodeCommandVarSelX : public NodeCommandVarSel
{
    Q_OBJECT
public:
    NodeCommandVarSelX(const QString& name, NodeBase* parent);
    ~NodeCommandVarSelX() override;

    // Computes nothing: -1.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Base of the selections computed on X and Y; the batch runs only these.
class VELTRANEQTNODES_EXPORT NodeCommandVarSelXY : public NodeCommandVarSel
{
    Q_OBJECT
public:
    NodeCommandVarSelXY(const QString& name, NodeBase* parent);
    ~NodeCommandVarSelXY() override;

    // Computes nothing: -1.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
