#pragma once
// "Properties" of the 3-D surface view inside the plot widget: its title.

#include <QDialog>

class Plot3DView;
class QLineEdit;
class Surface3DProperty;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class Surface3DPropertyWidget : public QDialog
{
    Q_OBJECT
public:
    Surface3DPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, Plot3DView* view, Surface3DProperty* record);
    ~Surface3DPropertyWidget() override;

    QLineEdit* titleEdit() const { return m_titleEdit; }

public slots:
    void plotTittleChange(const QString& title);

private:
    VLT::Interfaces::NodeMatrixSubSetPlot* m_node;
    Plot3DView* m_view;
    Surface3DProperty* m_record;
    QLineEdit* m_titleEdit;
};
