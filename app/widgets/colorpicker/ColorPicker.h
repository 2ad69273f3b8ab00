#pragma once
// A button showing one colour that drops down a grid of named colours and a
// "More..." entry opening the colour dialog.

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QVector>

class QFrame;

class ColorPicker : public QPushButton
{
    Q_OBJECT
public:
    // columns -1 lays the grid out nearly square.
    explicit ColorPicker(QWidget* parent = nullptr, int columns = -1, bool enableColorDialog = true);
    ~ColorPicker() override;

    // Appends at index -1 (or beyond the end); the first colour becomes the current one.
    void insertColor(const QColor& color, const QString& name, int index = -1);
    QColor currentColor() const { return m_current; }
    int colorCount() const { return m_colors.size(); }
    QColor colorAt(int index) const { return m_colors.value(index).color; }
    QString nameAt(int index) const { return m_colors.value(index).name; }
    // The drop-down while it is open; null otherwise.
    QFrame* popup() const { return m_popup; }

public slots:
    // Ignores an invalid colour and the one shown; an unlisted colour is appended as custom.
    void setCurrentColor(const QColor& color);
    void showPopup();

signals:
    void colorChanged(const QColor& color);

private:
    struct Entry
    {
        QColor color;
        QString name;
    };
    void chooseOther();
    void refresh();

    QVector<Entry> m_colors;
    QColor m_current;
    int m_columns;
    bool m_dialogEnabled;
    QFrame* m_popup = nullptr;
};
