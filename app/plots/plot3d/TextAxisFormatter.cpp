/*
 * Lets the base class lay out the ticks and then overwrites its labels with the given texts, in
 * order.
 */
#include "plots/plot3d/TextAxisFormatter.h"

TextAxisFormatter::TextAxisFormatter(const QStringList& texts, QObject* parent)
    : QtDataVisualization::QValue3DAxisFormatter(parent), m_texts(texts)
{
}

QtDataVisualization::QValue3DAxisFormatter* TextAxisFormatter::createNewInstance() const
{
    return new TextAxisFormatter(m_texts);
}

void TextAxisFormatter::recalculate()
{
    // Has to run first, as it rebuilds the label list that the loop changes.
    QtDataVisualization::QValue3DAxisFormatter::recalculate();
    // Ticks beyond the given texts keep their numbers.
    QStringList& labels = labelStrings();
    for (int i = 0; i < labels.size() && i < m_texts.size(); ++i)
        labels[i] = m_texts.at(i);
}

void TextAxisFormatter::populateCopy(QtDataVisualization::QValue3DAxisFormatter& copy) const
{
    QtDataVisualization::QValue3DAxisFormatter::populateCopy(copy);
    // A copy of another formatter class has no texts to fill.
    if (auto* text = qobject_cast<TextAxisFormatter*>(&copy))
        text->m_texts = m_texts;
}
