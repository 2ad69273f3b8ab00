#pragma once
// The tree of a plot's property panel. Every row carries its key in
// Qt::UserRole; the tree reports keys, never display texts.

#include <QStandardItem>
#include <QTreeView>

class QStandardItemModel;

// A row of the property trees; never editable.
class StandardItem : public QStandardItem
{
public:
    explicit StandardItem(const QString& text);
    StandardItem(const QIcon& icon, const QString& text);
};

// A tree of keyed rows over a one-column model it owns, moved by keys as a
// property list is: Escape as any tree, Return and Enter fold the current row,
// Up and Down move, Delete is reported, any other key does nothing.
class KeyedTreeView : public QTreeView
{
    Q_OBJECT
public:
    ~KeyedTreeView() override;

    QStandardItemModel* model() const { return m_model; }
    // Key of the current row; empty when there is none.
    QString currentItemKey() const;

signals:
    void mousePressSignal();
    void deleteKeyPressSignal(const QString& key);

protected:
    explicit KeyedTreeView(QWidget* parent);
    // The current row changed; key is its key. Not reported while the tree
    // goes (the rows of a dying tree select nothing).
    virtual void currentKeyChanged(const QString& key) { Q_UNUSED(key) }

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    QStandardItemModel* m_model;
};

class PropertyTreeView : public KeyedTreeView
{
    Q_OBJECT
public:
    explicit PropertyTreeView(QWidget* parent);

    // Fixed rows; the category rows are set by the panel when it makes them.
    StandardItem* m_canvasRow = nullptr;
    StandardItem* m_legendRow = nullptr;
    StandardItem* m_axisXRow = nullptr;
    StandardItem* m_axisYRow = nullptr;
    StandardItem* m_spectrogramRow = nullptr;
    StandardItem* m_titleRow = nullptr;
    StandardItem* m_lineRow = nullptr;
    StandardItem* m_areaRow = nullptr;
    StandardItem* m_dotRow = nullptr;
    StandardItem* m_stickRow = nullptr;
    StandardItem* m_barRow = nullptr;

signals:
    void selectedIndex(const QString& key);

protected:
    void currentKeyChanged(const QString& key) override { emit selectedIndex(key); }
};

// A row with a display text and its key.
StandardItem* newKeyedRow(const QString& text, const QString& key);
