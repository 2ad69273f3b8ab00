#pragma once
// Right-click menus of plain plots: "Export Chart ..." writes the plot to
// plot.pdf in the save folder; the dendrogram's menu adds "Classify".

#include <qwt_picker.h>

class QMenu;
class QwtPlot;

class QwtPickerPopMenu : public QwtPicker
{
    Q_OBJECT
public:
    explicit QwtPickerPopMenu(QwtPlot* plot);
    ~QwtPickerPopMenu() override;

    // Page size in millimetres of a plot of the given pixel size.
    static QSizeF pageSizeMM(const QSize& pixels);

public slots:
    void ExportPlot();

protected:
    void widgetMouseReleaseEvent(QMouseEvent* event) override;

    QMenu* m_menu = nullptr;
};

class QwtPickerPopMenuHCA : public QwtPickerPopMenu
{
    Q_OBJECT
public:
    // The receiver must have the slot show_ClassifyDlg().
    QwtPickerPopMenuHCA(QwtPlot* plot, QObject* receiver);
    ~QwtPickerPopMenuHCA() override;
};
