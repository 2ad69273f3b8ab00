#pragma once
// "Properties" of a 3-D scatter or surface view inside the plot widget: the
// title (and for the scatter the dot size). Every edit goes to the view and
// into the node's record at once; closing only hides the dialog.

#include <QDialog>

class Plot3DView;
class QLineEdit;
class QSpinBox;
class Scatter3DProperty;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class Scatter3DPropertyWidget : public QDialog
{
    Q_OBJECT
public:
    Scatter3DPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, Plot3DView* view, Scatter3DProperty* record);
    ~Scatter3DPropertyWidget() override;

    QLineEdit* titleEdit() const { return m_titleEdit; }
    QSpinBox* pointSizeBox() const { return m_pointSizeBox; }

public slots:
    void plotTittleChange(const QString& title);
    void pointSzChanged(int size);

private:
    VLT::Interfaces::NodeMatrixSubSetPlot* m_node;
    Plot3DView* m_view;
    Scatter3DProperty* m_record;
    QSpinBox* m_pointSizeBox;
    QLineEdit* m_titleEdit;
};
