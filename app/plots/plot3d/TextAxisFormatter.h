#pragma once
// A value-axis formatter that shows given texts at the tick positions instead
// of numbers (row or column titles on an axis laid out by number).

#include <QStringList>
#include <QtDataVisualization/QValue3DAxisFormatter>

class TextAxisFormatter : public QtDataVisualization::QValue3DAxisFormatter
{
    Q_OBJECT
public:
    explicit TextAxisFormatter(const QStringList& texts = QStringList(), QObject* parent = nullptr);
    const QStringList& texts() const { return m_texts; }

protected:
    QtDataVisualization::QValue3DAxisFormatter* createNewInstance() const override;
    void recalculate() override;
    void populateCopy(QtDataVisualization::QValue3DAxisFormatter& copy) const override;

private:
    QStringList m_texts;
};
