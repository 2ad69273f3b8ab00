#pragma once
// The rules that keep a batch's method list sensible: which method may join
// it and why not, the move buttons, the interpolation check, the running
// order, what y and which data sets a batch asks for, and the parameter
// panels of listed methods (kept alive here until the editor closes).

#include "panels/ParameterPanelFactory.h"

#include <QObject>

#include "core/CVIndex.h"

#include <armadillo>

#include <vector>

class QAbstractButton;
class QLabel;
class QModelIndex;
class QWidget;

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
} // namespace Interfaces
} // namespace VLT

class CommonOPAboutBatch : public QObject
{
    Q_OBJECT
public:
    explicit CommonOPAboutBatch(QObject* parent = nullptr);
    ~CommonOPAboutBatch() override;

    // Result codes of checkMethodForBatch.
    enum AddVerdict {
        AddAllowed = 0,
        ManualOperation = 1,
        AlreadyAdded = 2,
        NotAMethod = 3,
        SameGroup = 4,
        SingleYPresent = 5,
        SeveralYPresent = 6,
    };

    static int checkMethodForBatch(VLT::Interfaces::NodeBase* candidate, VLT::Interfaces::NodeBase* batch);
    static QString addVerdictText(int code);
    static void updateAddButton(const QModelIndex& current, QAbstractButton* add, QLabel* hint,
                                VLT::Interfaces::NodeBase* batch);
    static void setMoveButtonsEnabled(const QModelIndex& current, QAbstractButton* up, QAbstractButton* down,
                                      VLT::Interfaces::NodeBase* batch);
    // False after warning that the first interpolation step has no label name.
    static bool checkInterpolationMethods(VLT::Interfaces::NodeBase* batch);
    // Puts the list into running order (pretreatments, the variable selection,
    // then the models); true when a moved method had a pretreatment after it.
    static bool arrangeRunningOrder(VLT::Interfaces::NodeBase* batch);

    // 0 no y, 1 one y column, 2 y for MLR, 3 several y columns.
    static int getMethodYType(VLT::Interfaces::NodeBase* method);
    static int getBatchYType(VLT::Interfaces::NodeBase* batch);
    static void getBatchSetNeeds(bool& validation, bool& prediction, VLT::Interfaces::NodeBase* batch);

    // Checks against the data a batch is about to run on.
    // Rows and columns of a matrix or a subset of one; -1 and -1 for any other node.
    static void getMatrixSize(int& rows, int& columns, VLT::Interfaces::NodeBase* node);
    // How many entries the most frequent value of cvIndex has; 0 when empty.
    static unsigned getLargestCVGroupSize(arma::Col<unsigned int> cvIndex);
    // Offers to drop the forced variables of the batch's selection that lie
    // beyond n variables; false when the user declined.
    static bool checkForceIncludeExclude(int n, VLT::Interfaces::NodeBase* batch);
    // The batch's first variable selection that cross-validates, or null.
    static VLT::Interfaces::NodeBase* findCVVariableSelection(VLT::Interfaces::NodeBase* batch);

    // Writes the dialog's cross-validation settings into a model step; the
    // step's other parameters stay, its weights are cleared (PCA: weights of
    // ones, NIPALS, mean centring, no scaling).
    static void resetModelCV(VLT::Interfaces::NodeMatrix* training, VLT::Interfaces::NodeBase* model,
                             VLT::CV_Type type, int folds, int start, arma::Col<unsigned int> index);

    // Writes them into a cross-validating variable selection; other nodes are left alone.
    static void resetVarSelCV(VLT::Interfaces::NodeBase* selection, VLT::CV_Type type, int folds, int start,
                              arma::Col<unsigned int> index);

    // Offers every parameter out of its range on the data for reset, one
    // prompt at a time; false when the user declined one or an interpolation
    // ends before it starts. Counts come from the data as passed.
    static bool checkParameterRanges(VLT::Interfaces::NodeMatrix* data, VLT::Interfaces::NodeBase* batch);

    // The widget that edits method inside a batch, or null when the method has
    // no parameters. The caller owns the widget; the panel behind it lives
    // until this object dies.
    QWidget* createParameterPanel(VLT::Interfaces::NodeBase* method);
    int keptPanelCount() const;

    static const QString& rearrangedText();

private:
    std::vector<ParameterPanel> m_panels;
};
