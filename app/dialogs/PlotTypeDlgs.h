/*
 * Declares a shared base dialog and four choosers whose results are plain state, read once the
 * window has been hidden. Axis GUIDs, numeric flags and acceptance come from getters; row-first
 * and external choices are written through bool pointers that the caller owns. A derived
 * constructor adds its rows with the protected helpers, connects its slots and calls finish().
 * Afterwards the slots keep members and caller flags in step with the boxes.
 */
#pragma once
// The choosers of the add-plot commands: how the selected data are drawn
// (one curve per row or per column, external or internal scatter) and which
// of the matrix's name lists, X rows or Y columns give the axes.

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
namespace VLT { namespace Interfaces { class NodeMatrix; } }

// What every chooser shares: the axis maps, the OK/Cancel row and the window.
class PlotTypeDlgBase : public QDialog
{
    Q_OBJECT
public:
    // False until OK is pressed, so a window closed in some other way counts as not accepted.
    bool isAccepted() const { return m_bAccepted; }
    QString getAxisXGUID() const { return m_xAxisGUID; }
    bool axisXIsNum() const { return m_bAxisXIsNum; }
    QString getAxisYGUID() const { return m_yAxisGUID; }
    bool axisYIsNum() const { return m_bAxisYIsNum; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }

protected:
    // Passes no parent to QDialog, so whoever creates a chooser is responsible for deleting it.
    explicit PlotTypeDlgBase(VLT::Interfaces::NodeMatrix* matrix);

    // The choosers put the two name-list sources into name maps and the other two into numeric
    // maps or maps of dependent columns.
    enum Source { ColNameLists, RowNameLists, XRows, YCols };
    // Appends the titles of a source to the box and, paired by position with
    // their GUIDs, to the map.
    void appendSource(QComboBox* box, QMap<QString, QString>& map, Source source) const;
    void appendNumber(QComboBox* box, QMap<QString, QString>& numMap) const;
    // Static and working on references, so one routine serves both the x and the y members.
    static void axisChange(const QString& text, const QMap<QString, QString>& nameMap,
                           const QMap<QString, QString>& numMap, QString& guid, bool& isNum);
    QComboBox* newBox(const QStringList& items = QStringList());
    // Pass labelOut for rows that are hidden later; the dialog owns the label either way.
    void addRow(const QString& label, QComboBox* box, QLabel** labelOut = nullptr);
    // Grid, stretch, button row; size, flags, title and icon.
    void finish(int width, int height, const QString& title, const char* icon);

    // Becomes null by itself if the matrix is deleted while the dialog lives.
    QPointer<VLT::Interfaces::NodeMatrix> m_matrix;
    // Both GUIDs start as the running number, in agreement with the numeric flags below, so the
    // getters give a consistent pair before any choice is made.
    QString m_xAxisGUID;
    QString m_yAxisGUID;
    bool m_bAxisXIsNum = true;
    bool m_bAxisYIsNum = true;
    // Keyed by the title shown in the box. Which of an axis's two maps holds the title decides its
    // numeric flag.
    QMap<QString, QString> m_axisXNameMap;
    QMap<QString, QString> m_axisXNumMap;
    QMap<QString, QString> m_axisYNameMap;
    QMap<QString, QString> m_axisYNumMap;
    bool m_bAccepted = false;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};

// Line, area, stick, bar and image plots.
class PlotTypeDlg : public PlotTypeDlgBase
{
    Q_OBJECT
public:
    // rowFirst and exterior are kept as pointers and must stay valid for as long as the boxes can
    // change. Either may be null.
    PlotTypeDlg(int plotCurveType, int selectionKind, bool* rowFirst, bool* exterior,
                VLT::Interfaces::NodeMatrix* matrix, bool lockPriority);
    QComboBox* priorityBox() const { return m_priorityBox; }
    QComboBox* xBox() const { return m_xBox; }

public slots:
    void isRowChange();
    void isAxisXChange(const QString& text);
    void okBtnSlot();
    void cancelBtnSlot();

private:
    bool* m_pbRowFirst;
    bool* m_pbExterior;
    int m_plotCurveType;
    int m_selectionKind;
    bool m_bLockPriority;
    QComboBox* m_priorityBox = nullptr;
    QComboBox* m_xBox = nullptr;
};

// Scatter chooser: an external plot takes its x axis from the matrix, while an internal one drops
// the axis choice and, for Column First, offers a Y column instead.
class PlotTypeScatterDlg : public PlotTypeDlgBase
{
    Q_OBJECT
public:
    PlotTypeScatterDlg(int plotCurveType, int selectionKind, bool* rowFirst, bool* exterior,
                       VLT::Interfaces::NodeMatrix* matrix, bool lockPriority);
    // Empty until a Y column has been resolved; after that it keeps the last one, even if the
    // style is switched back.
    QString getScatterSymbolColGUID() const { return m_scatterSymbolColGUID; }
    QComboBox* styleBox() const { return m_styleBox; }
    QComboBox* priorityBox() const { return m_priorityBox; }
    QComboBox* xBox() const { return m_xBox; }
    QComboBox* symbolColBox() const { return m_symbolColBox; }

public slots:
    void isRowChange();
    void isAxisXChange(const QString& text);
    void isExteriorChange();
    void okBtnSlot();
    void cancelBtnSlot();
    void scatterSymbolColChanged(const QString& text);
    // Reads the enabled states of the boxes, so it has to run after the slots that set them.
    void reLayout();

private:
    void symbolColStep();
    bool* m_pbRowFirst;
    bool* m_pbExterior;
    int m_plotCurveType;
    int m_selectionKind;
    bool m_bLockPriority;
    QString m_scatterSymbolColGUID;
    QMap<QString, QString> m_scatterSymbolColMap;
    QComboBox* m_styleBox = nullptr;
    QComboBox* m_priorityBox = nullptr;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_symbolColBox = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_symbolColLabel = nullptr;
};

// 3D scatter chooser, which also limits style and priority by the number of selected rows and
// columns.
class PlotTypeDlg3D : public PlotTypeDlgBase
{
    Q_OBJECT
public:
    PlotTypeDlg3D(bool* rowFirst, bool* exterior, VLT::Interfaces::NodeMatrix* matrix, int selectedRows,
                  int selectedCols);
    // Reliable after OK, which resolves the shown entry; before that it is empty unless the user
    // changed the box.
    QString getRespondYGUID() const { return m_respondYGUID; }
    QComboBox* styleBox() const { return m_styleBox; }
    QComboBox* priorityBox() const { return m_priorityBox; }
    QComboBox* xBox() const { return m_xBox; }
    QComboBox* yBox() const { return m_yBox; }
    QComboBox* respondYBox() const { return m_respondYBox; }

public slots:
    void isRowChange();
    void isAxisXChange(const QString& text);
    void isAxisYChange(const QString& text);
    void isExteriorChange();
    void okBtnSlot();
    void cancelBtnSlot();
    void reframeLayout();
    void doWhenRespondYChanged(const QString& text);

private:
    void applySelectionLimits();
    bool* m_pbRowFirst;
    bool* m_pbExterior;
    int m_selectedRowCount;
    int m_selectedColCount;
    QString m_respondYGUID;
    QMap<QString, QString> m_respondYMap;
    QComboBox* m_styleBox = nullptr;
    QComboBox* m_priorityBox = nullptr;
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
    QComboBox* m_respondYBox = nullptr;
    // Set by addRow during construction; reframeLayout dereferences all three labels, so it cannot
    // be called earlier.
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLabel* m_respondYLabel = nullptr;
};

// Has neither priority nor style, so it takes no flag pointers and yields just the two axis GUIDs.
class PlotTypeDlg3DSurface : public PlotTypeDlgBase
{
    Q_OBJECT
public:
    explicit PlotTypeDlg3DSurface(VLT::Interfaces::NodeMatrix* matrix);
    QComboBox* xBox() const { return m_xBox; }
    QComboBox* yBox() const { return m_yBox; }

public slots:
    void isAxisXChange(const QString& text);
    void isAxisYChange(const QString& text);
    void okBtnSlot();
    void cancelBtnSlot();

private:
    QComboBox* m_xBox = nullptr;
    QComboBox* m_yBox = nullptr;
};
