#pragma once
// Parameter pages of the variable-selection commands. A page edits one
// command (every edit writes all of its values through setParm0 and the
// command's setParm) or, built without a node, shows the method's record of
// the default-parameter store. Building a page writes nothing, and a value
// an editor cannot show stays as it was until that editor is changed.
// Hosts place m_paraGroupBox in their own layout.

#include <QDialog>
#include <QPointer>

#include <armadillo>

#include <functional>
#include <initializer_list>

class HeldValues;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace VLT {
namespace Interfaces {
class NodeCommandVarSel;
} // namespace Interfaces
} // namespace VLT

// The threshold, the variables included and excluded by force (1-based
// numbers separated by commas) and the largest number of variables.
class basicParaDlg : public QDialog
{
    Q_OBJECT
public:
    explicit basicParaDlg(QObject* node);
    ~basicParaDlg() override;

    QPointer<QGroupBox> m_paraGroupBox;
    QLineEdit* m_forceIncludeEdit = nullptr;
    QLineEdit* m_forceExcludeEdit = nullptr;
    QDoubleSpinBox* m_thresholdSpin = nullptr;
    QSpinBox* m_maxVarNumSpin = nullptr;
    QObject* m_node = nullptr;

    // The forced-list text of 0-based indices, and back. Parts that are
    // empty, 0 or beyond a 32-bit index are dropped; order and repeats stay.
    static QString indexText(const arma::Col<unsigned int>& indices);
    static arma::Col<unsigned int> textIndices(const QString& text);

    // methodWidget (may be null) above the basic rows; thresholdOnly shows
    // the threshold row alone.
    void createBasicWidgets(QWidget* methodWidget, bool thresholdOnly);
    void setBasicValues(double threshold, int maxVarNum, arma::Col<unsigned int> include,
                        arma::Col<unsigned int> exclude);
    arma::Col<unsigned int> forceIncludeIndices() const;
    arma::Col<unsigned int> forceExcludeIndices() const;

protected:
    // Writes the four basic values to command through setParm0.
    void writeBasicValues(VLT::Interfaces::NodeCommandVarSel& command) const;
    // Every change of the basic editors, then of editors, runs write.
    void connectEditors(std::initializer_list<QObject*> editors, const std::function<void()>& write);

    HeldValues* m_held;

private:
    arma::Col<unsigned int> listIndices(const QLineEdit* edit, const QString& loadedText,
                                        const arma::Col<unsigned int>& loaded) const;

    QString m_loadedInclude;
    QString m_loadedExclude;
    arma::Col<unsigned int> m_include;
    arma::Col<unsigned int> m_exclude;
};

