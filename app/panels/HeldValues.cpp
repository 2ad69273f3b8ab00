/*
 * Keeps a stored value beside an input that can show it only rounded, clamped or not at all, and
 * hands it back when the panel is read. The load helpers set the input, convert what it then shows
 * back to stored units and call holdIfInexact, which starts or drops a hold. The read helpers go
 * through pick, so loading and reading an input must use the same offset or factor.
 */
#include "panels/HeldValues.h"

#include "panels/PanelLists.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

HeldValues::HeldValues(QObject* parent) : QObject(parent) {}

// The tolerance is relative with a floor of 1, so small values compare to within 1e-12 absolute.
// NaN equals nothing, itself included, so a stored NaN is held.
bool HeldValues::same(const QVariant& a, const QVariant& b)
{
    if (a.type() == QVariant::Double || b.type() == QVariant::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::abs(x - y) <= 1e-12 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    return a == b;
}

QVariant HeldValues::shownBy(const QWidget* input)
{
    // The index, not the entry's data; it is -1 when nothing is selected.
    if (const auto* list = qobject_cast<const QComboBox*>(input))
        return list->currentIndex();
    if (const auto* box = qobject_cast<const QSpinBox*>(input))
        return box->value();
    if (const auto* box = qobject_cast<const QDoubleSpinBox*>(input))
        return box->value();
    return {};
}

void HeldValues::watch(QWidget* input)
{
    // Loading an input again must not connect it a second time.
    if (m_watched.contains(input))
        return;
    m_watched.insert(input, true);
    // A hold ends once the input shows something else, whoever changed it.
    auto check = [this, input]() {
        // Erasing makes the end final: a box that goes from 33 to 34 and back to 33 does not
        // regain its hold.
        auto it = m_held.find(input);
        if (it != m_held.end() && shownBy(input) != it->shown)
            m_held.erase(it);
    };
    if (auto* list = qobject_cast<QComboBox*>(input))
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, check);
    else if (auto* box = qobject_cast<QSpinBox*>(input))
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, check);
    else if (auto* box = qobject_cast<QDoubleSpinBox*>(input))
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, check);
    // The widget part of input is already destroyed here, so the pointer serves only as a key. A
    // left-over entry could be taken for a new widget at the same address.
    connect(input, &QObject::destroyed, this, [this, input]() {
        m_held.remove(input);
        m_watched.remove(input);
    });
}

void HeldValues::holdIfInexact(QWidget* input, const QVariant& stored, const QVariant& shownAsStored)
{
    if (same(stored, shownAsStored)) {
        m_held.remove(input);
        return;
    }
    watch(input);
    m_held.insert(input, Held{stored, shownBy(input)});
}

void HeldValues::release(QWidget* input)
{
    m_held.remove(input);
}

void HeldValues::releaseAll()
{
    m_held.clear();
}

bool HeldValues::holds(QWidget* input) const
{
    const auto it = m_held.constFind(input);
    return it != m_held.constEnd() && shownBy(input) == it->shown;
}

QVariant HeldValues::pick(QWidget* input, const QVariant& fromInput) const
{
    const auto it = m_held.constFind(input);
    // Compared again because a panel's slot may run on the same signal before the check in watch
    // has erased the hold.
    if (it != m_held.constEnd() && shownBy(input) == it->shown)
        return it->stored;
    return fromInput;
}

void HeldValues::loadList(QComboBox* list, const QVariant& stored)
{
    PanelLists::selectByValue(list, stored);
    holdIfInexact(list, stored, list->currentData());
}

void HeldValues::loadSpin(QSpinBox* box, int stored, int offset)
{
    // Widened so that an offset at the ends of the int range cannot overflow.
    const qint64 shown = qint64(stored) + offset;
    // In a box from 0 to 99 a stored 150 shows as 99 and is held, so spinInt still returns 150.
    box->setValue(int(std::clamp<qint64>(shown, box->minimum(), box->maximum())));
    holdIfInexact(box, stored, box->value() - offset);
}

void HeldValues::loadReal(QDoubleSpinBox* box, double stored, double factor)
{
    // The box rounds to its decimals: with two of them 1.234 shows as 1.23 and is held. factor
    // must not be 0, since reading divides by it.
    box->setValue(stored * factor);
    holdIfInexact(box, stored, box->value() / factor);
}

int HeldValues::listInt(QComboBox* list) const
{
    return pick(list, list->currentData()).toInt();
}

bool HeldValues::listBool(QComboBox* list) const
{
    return pick(list, list->currentData()).toBool();
}

int HeldValues::spinInt(QSpinBox* box, int offset) const
{
    return pick(box, box->value() - offset).toInt();
}

double HeldValues::real(QDoubleSpinBox* box, double factor) const
{
    return pick(box, box->value() / factor).toDouble();
}
